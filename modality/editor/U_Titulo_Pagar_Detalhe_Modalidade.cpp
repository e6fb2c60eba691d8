/*
 * Builds the editor of a payable title's payment modality, prepares it for each row it opens on
 * and checks the row before it is saved. The constructor creates pages, queries and events;
 * FormShow then clears what the last row left, lets MostraTabBanco bring up the page of the row's
 * bank, and fills, clears or locks the payee's bank data. Grava runs its checks, each able to
 * abort, before the base form saves. The methods share MainTable, which the data controls reach
 * through DS_Titulo_Modalidade, and leiaute_pagfor, which FormShow must read before MostraTabBanco
 * chooses between two layouts of one bank.
 */
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "modality/code_lists.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/parts.h"
#include "payables/title_list.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

// Null until the constructor hands it to BindGlobal.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The query belongs to the owner, which frees it, so callers keep a plain pointer. It is not
// opened here: statements with a :codigo_banco parameter wait for AbreListasModalidadeBanco to
// bind it.
TQuery* list_query(TComponent* owner, const std::string& name, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

// The dataset may be null, as for DS_Titulo_Modalidade, which gets its dataset when the form is
// shown.
TDataSource* source_of(TComponent* owner, const std::string& name, TDataSet* dataset) {
    auto* s = new TDataSource(owner);
    s->Name = name;
    s->SetDataSet(dataset);
    return s;
}

// Null and the empty string count alike; a field holding only blanks counts as filled.
bool field_empty(TField* f) { return f->IsNull() || f->AsString().empty(); }

}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    Name = "F_Titulo_Pagar_Detalhe_Modalidade";
    Caption = "Modalidade de Pagamento";
    BindGlobal(F_Titulo_Pagar_Detalhe_Modalidade);
    // The pages come first: the bindings further down reach their controls through members or by
    // name, and both need the controls to exist.
    build_pages();
    build_cnab240_pages();
    build_view_bank_pages();

    // Stays without a dataset until FormShow connects MainTable.
    DS_Titulo_Modalidade = source_of(this, "DS_Titulo_Modalidade", nullptr);
    Q_Grid = list_query(this, "Q_Grid", "");
    Upd_Grid = new TUpdateSQL(this);
    Upd_Grid->Name = "Upd_Grid";
    DS_Grid = source_of(this, "DS_Grid", Q_Grid);
    Q_EmpresaLocal = list_query(this, "Q_EmpresaLocal",
                                "SELECT CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM VESKA_FIS.EMPRESA"
                                " WHERE CODIGO_EMPRESA = :codigo_empresa");
    Q_ModalidadePagFor = list_query(this, "Q_ModalidadePagFor",
                                    "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO,"
                                    " EVIAR_OBSERVACAO FROM VESKA_FIN.V_DESCRICAO_MODALIDADE_PAGTO"
                                    " WHERE CODIGO_BANCO = :codigo_banco ORDER BY DESCRICAO_MODALIDADE");
    DS_ModalidadePagFor = source_of(this, "DS_ModalidadePagFor", Q_ModalidadePagFor);
    Q_FinalidadeDocPagto = list_query(this, "Q_FinalidadeDocPagto",
                                      "SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO"
                                      " FROM VESKA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    DS_FinalidadeDocPagto = source_of(this, "DS_FinalidadeDocPagto", Q_FinalidadeDocPagto);
    Q_CompTipoServicoPagto = list_query(this, "Q_CompTipoServicoPagto",
                                        "SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO"
                                        " FROM VESKA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    DS_CompTipoServicoPagto = source_of(this, "DS_CompTipoServicoPagto", Q_CompTipoServicoPagto);
    Q_FinalidadeTedPagto = list_query(this, "Q_FinalidadeTedPagto",
                                      "SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO"
                                      " FROM VESKA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :codigo_banco");
    DS_FinalidadeTedPagto = source_of(this, "DS_FinalidadeTedPagto", Q_FinalidadeTedPagto);
    // Has to follow the creation of DS_Titulo_Modalidade and of the pages, since it hands that
    // source to the controls that exist at this point.
    bind_data_controls();

    // The events this editor handles; the lookups, field exits, buttons, bar-code entry and
    // serial reader of the pages are bound by the units that handle them.
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    Q_Grid->BeforeInsert = [this](TDataSet* d) { Q_GridBeforeInsert(d); };
    DBComboBox1->OnChange = [this](TObject* s) { DBComboBox1Change(s); };
    DBComboBox2->OnChange = [this](TObject* s) { DBComboBox2Change(s); };
    for (TDBComboBox* keyless : {DBComboBox1, DBComboBox2}) {
        keyless->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { ComboSemTecladoKeyDown(s, k, sh); };
        keyless->OnKeyPress = [this](TObject* s, char& k) { ComboSemTecladoKeyPress(s, k); };
    }
    dbFormaLancamento->OnChange = [this](TObject* s) { dbFormaLancamentoChange(s); };
    dbFormaLancamentoReal->OnChange = [this](TObject* s) { dbFormaLancamentoRealChange(s); };
    dbFormaLancamentoUnb->OnChange = [this](TObject* s) { dbFormaLancamentoUnbChange(s); };
    dbFormaLancamentoCtb->OnChange = [this](TObject* s) { dbFormaLancamentoCtbChange(s); };
    dbFormaLancamentoItau->OnChange = [this](TObject* s) { dbFormaLancamentoItauChange(s); };
    dbFormaLancamentoSantander->OnChange = [this](TObject* s) { dbFormaLancamentoSantanderChange(s); };
    DBCBFormaLancamentoBradesco->OnChange = [this](TObject* s) { DBCBFormaLancamentoBradescoChange(s); };
    // The four lookups share one list, which AbreListasModalidadeBanco loads for the current bank.
    // The user sees DESCRICAO_MODALIDADE, while the row stores the MODALIDADE_PAGAMENTO code.
    for (TDBLookupComboBox* lookup : {cmbBanrisulModalidade, cmbSafraModalidade, cmbSofisaModalidade,
                                      DBLkC_ModalidadeSicoob}) {
        lookup->DataField = "MODALIDADE_PAGAMENTO";
        lookup->ListSource = DS_ModalidadePagFor;
        lookup->KeyField = "MODALIDADE_PAGAMENTO";
        lookup->ListField = "DESCRICAO_MODALIDADE";
        lookup->OnCloseUp = [this](TObject* s) { ModalidadeBancoListaChange(s); };
    }
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdit2KeyDown(s, k, sh); };
    SpeedButton6->OnClick = [this](TObject* s) { SpeedButton6Click(s); };
    Control<TDBEdit>("DBEdit19")->OnExit = [this](TObject* s) { DBEdit19Exit(s); };
    Control<TDBMemo>("DBM_chave_pix")->OnExit = [this](TObject* s) { DBM_chave_pixExit(s); };
    Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->OnClick = [this](TObject* s) {
        ckb_Banrisul_tipo_chave_pixClick(s);
    };
    modality::bind_bar_code_events(*this);
    modality::bind_bank_lookups(*this);
    modality::bind_field_exits_and_buttons(*this);
    modality::bind_page_fonts(*this);
    modality::bind_account_digits(*this);
    modality::bind_tax_periods(*this);
    modality::label_modality_editor(*this);
}

// Always throws, so no caller goes on with a null control; the message carries the name that was
// not found.
void TF_Titulo_Pagar_Detalhe_Modalidade::missing_control(const std::string& name) {
    throw EInvalidOperation("F_Titulo_Pagar_Detalhe_Modalidade: there is no control named '" + name + "'");
}

// Every data-aware control of the editor edits the row through DS_Titulo_Modalidade.
void TF_Titulo_Pagar_Detalhe_Modalidade::bind_data_controls() {
    modality::bind_tax_codes(*this);
    // With one source for all the controls, a single SetDataSet in FormShow connects the whole
    // editor. A radio group keeps its source in DataBinding and therefore has a branch of its own.
    for (TComponent* c : components()) {
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->DataSource = DS_Titulo_Modalidade;
        else if (auto* m = dynamic_cast<TDBMemo*>(c)) m->DataSource = DS_Titulo_Modalidade;
        else if (auto* k = dynamic_cast<TDBCheckBox*>(c)) k->DataSource = DS_Titulo_Modalidade;
        else if (auto* b = dynamic_cast<TDBComboBox*>(c)) b->DataSource = DS_Titulo_Modalidade;
        else if (auto* l = dynamic_cast<TDBLookupComboBox*>(c)) l->DataSource = DS_Titulo_Modalidade;
        else if (auto* r = dynamic_cast<TcxDBRadioGroup*>(c)) r->DataBinding.DataSource = DS_Titulo_Modalidade;
    }
    modality::bind_pix_keys(*this);
}

// A title set in title_row_ goes before the one of the open title list. With neither it throws, so
// callers such as FormShow use the result without a null test.
TDataSet* TF_Titulo_Pagar_Detalhe_Modalidade::title_row() const {
    if (title_row_) return title_row_;
    if (payables::ListaTitulos* lista = payables::lista_aberta()) return lista->Q_TituloPagar;
    throw EInvalidOperation("Modalidade de Pagamento: no payable title is being edited");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    SQL_TipoDocUnb = modality::sql_tipo_doc_unb();
    SQL_FilialCitiBank = modality::sql_filial_citibank();
    // One row of the parsed-fields grid; its values are bound for each row.
    SQL_Boleto = " SELECT /*PRG #6018 */ "
                 " :DESCRICAO_CAMPO AS DESCRICAO_CAMPO, "
                 " :VALOR_CAMPO AS VALOR_CAMPO, "
                 " :NOME_CAMPO AS NOME_CAMPO "
                 "   FROM DUAL ";
}

// Shows the page that fits the row's bank and layout, hides the others, then loads the bank's
// lists and adjusts the fields. Without an open table the bank is 0, which matches no page, so all
// are hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool open = MainTable && MainTable->Active();
    const double bank = open ? MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat() : 0;
    const bool cnab240 = leiaute_pagfor == "CNAB 240";
    struct Page {
        TTabSheet* tab;
        double bank;
        int layout;  // 0: any; 1: not "CNAB 240"; 2: "CNAB 240"
    };
    // Bank 237 stands here twice and is told apart by the layout; the pairs of bank and layout
    // never overlap, so at most one page is shown. A new page must keep that so, or the last match
    // would win.
    const Page pages[] = {{TabBrasil, 1, 0},   {TabSantander, 33, 0},       {tabBanrisul, 41, 0},
                          {TabBradesco, 237, 1}, {TabBradescoCNAB240, 237, 2}, {TabItau, 341, 0},
                          {TabReal, 356, 0},   {TabHSBC, 399, 0},           {TabUnibanco, 409, 0},
                          {TabCitibank, 745, 0}, {tabSofisa, 637, 0},        {TbSSicoob, 756, 0},
                          {tabSafra, 422, 0}};
    TTabSheet* shown = nullptr;
    for (const Page& p : pages) {
        // For bank 237 with "CNAB 240", TabBradesco (1) compares false with true and is hidden,
        // while TabBradescoCNAB240 (2) compares true with true and is shown. Any other layout
        // text, also an empty one, turns this round.
        const bool layout_ok = p.layout == 0 || (p.layout == 2) == cnab240;
        p.tab->SetTabVisible(open && bank == p.bank && layout_ok);
        if (p.tab->TabVisible()) shown = p.tab;
    }
    // The bank's page comes to the front, also when the page of the last row's bank was hidden
    // before it showed.
    if (shown && PageControl1->ActivePage() != shown) PageControl1->SetActivePage(shown);
    V_ModalidadePagamento.clear();
    // A bank other than 0 also means that MainTable is open, which AbreListasModalidadeBanco needs
    // because it reads the row without testing.
    if (bank == 41 || bank == 422 || bank == 637 || bank == 756) AbreListasModalidadeBanco();
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidadeBanco() {
    const double bank = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat();
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        // Closed first and opened again, because the rows already fetched belong to the bank bound
        // before; a new parameter value takes effect when the query opens.
        q->Close();
        q->ParamByName("codigo_banco")->SetValue(Variant(bank));
        q->Open();
    }
}

// Runs for each row shown, and the order matters: state of the last row is cleared first, the
// bank's page is chosen next, the row's bank data are filled or cleared after that, and the locks
// and the snapshot come last.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TObject* Sender) {
    FirstTabField = DBEdit2;
    // Counterpart of lock_closed_invoice near the end, so that a lock from the last row does not
    // hold for this one.
    unlock_closed_invoice();
    DS_Titulo_Modalidade->SetDataSet(MainTable);
    B_Novo->SetEnabled(true);
    TDataSet& row = *MainTable;
    // The row's own slip bank, before any page's exit compares against it: opening a row never
    // takes its bank for a changed one (which would write the bank's default bar-code type).
    NovoCodBanco = row.FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull()
                       ? 0
                       : row.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat();
    // Must stand before MostraTabBanco, which compares it with "CNAB 240". A row being inserted
    // keeps the layout the editor already has.
    if (row.State() == dsEdit) leiaute_pagfor = row.FieldByName("LEIAUTE_PAGFOR")->AsString();
    // The control the last row left focused (a code or key its exit refused, the editor closed)
    // is left without its exit: what that exit checks belongs to the last row, not to this one.
    if (TWinControl* left = ActiveControl()) {
        // Gives the handler back when the block ends, also when moving the focus throws; otherwise
        // the control would lose its exit check for good.
        struct GiveBack {
            TWinControl& control;
            TNotifyEvent exit;
            ~GiveBack() { control.OnExit = std::move(exit); }
        } give_back{*left, std::move(left->OnExit)};
        // Set to null explicitly, because a handler that has been moved from is not certain to be
        // empty.
        left->OnExit = nullptr;
        SetActiveControl(nullptr);
    }
    // The typed codes of the last row go too.
    for (const char* edit : {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal", "edtCodBarUnb",
                             "edtCodBarCtb", "edtCodBarItau", "edtCodBarSantander", "edtCodBarBradesco"})
        Control<TEdit>(edit)->SetText("");
    Control<TPanel>("pnlPagadorItau")->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();

    // The payee bank's name, whatever the paying bank; a PIX payment has no payee bank.
    const std::string shown_kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // Showing a row fires no exit, so the handler is called directly; a blank bank code is left
    // out.
    if (shown_kind != "45" && shown_kind != "47" && !Trim(Control<TDBEdit>("DBEdit19")->Text()).empty())
        DBEdit19Exit(this);

    // The choices of the last row do not carry over. On the collection pages index 0 is the
    // bar-code form.
    for (const char* group :
         {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
          "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco", "RdGTipoLayoutSicoob",
          "RdGTipoLayoutTributosSicoob", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
          "rgTipoLayoutBradescoCtaTriComCodigoBarra"})
        Control<TcxRadioGroup>(group)->SetItemIndex(0);

    // Relies on the visibility MostraTabBanco has just set, so it cannot move above that call.
    if (TabBradesco->TabVisible() && leiaute_pagfor != "CNAB 240")
        show_bradesco_pagfor_pages_of_kind();
    else if (TabHSBC->TabVisible())
        show_hsbc_pages_of_kind();

    Control<TTabSheet>("TabPix")->SetTabVisible(false);
    SetaModalidadeBrasil();
    AjustaCamposModalidade();

    // A new row starts from the supplier's own bank account.
    if (row.State() == dsInsert) {
        const Variant supplier = title_row()->FieldByName("CODIGO_FORNECEDOR")->Value();
        // Column of the modality row first, column of the supplier second; the names differ for
        // all but the account number.
        const std::pair<const char*, const char*> pairs[] = {{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
                                                             {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                                                             {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
                                                             {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
                                                             {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}};
        for (const auto& [column, source] : pairs) {
            try {
                TField* f = row.FieldByName(column);
                // Only gaps are filled: a value the new row already holds is kept.
                if (!field_empty(f))
                    continue;
                const Variant v = GetValorCampo("VESKA_MAT.FORNECEDOR", source, "Codigo_Fornecedor", "", supplier);
                // One lookup per column. A null at the supplier is stored as an empty string,
                // which field_empty still takes for empty.
                f->SetAsString(v.IsNull() ? std::string() : v.AsString());
            } catch (const Exception&) {
                // A column that cannot be copied stays field_empty; the others still are.
            }
        }
    }

    // A PIX payment is not paid into a bank account.
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // Comes after the supplier's data are copied, so a new row of kind "45" ends with these
    // columns empty. Kind "47" is cleared only in a row being edited.
    if (kind == "45" || (kind == "47" && row.State() == dsEdit)) {
        for (const char* column : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                   "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            row.FieldByName(column)->Clear();
        // Each PIX kind drops the data of the other: "45" keeps the key and its type and loses the
        // QR code, "47" keeps the QR code and loses the key.
        if (kind == "45") {
            row.FieldByName("PIX_QRCODE")->Clear();
        } else {
            row.FieldByName("TIPO_CHAVE")->Clear();
            row.FieldByName("CHAVE_PIX")->Clear();
        }
    }

    TField* payee = title_row()->FieldByName("CODIGO_FAVORECIDO");
    // Null and 0 both mean that the title has no payee of its own; only then can the button be
    // used.
    B_AtualizaCadForn->SetEnabled(payee->IsNull() || payee->AsFloat() == 0);
    ConectaLeitorCodBar();

    // A title with a payee of its own carries the payee's data: they are not changed here.
    if (payee->AsFloat() > 0) {
        for (const char* button : {"SpeedButton29", "SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoReal1",
                                   "psqBancoUnb1", "psqBancoCtb1", "psqBancoItau1", "psqBancoSantander1",
                                   "psqBancoBradesco"})
            Control<TSpeedButton>(button)->SetEnabled(false);
        static const char* const kPayeeFields[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                                   "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                                   "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                                   "CNPJ_CPF_FAVORECIDO"};
        // Goes through all components, not just the visible page, so the payee's fields are locked
        // on each bank's page. They are found by the column they are bound to, whatever the
        // control is called.
        for (int i = ComponentCount() - 1; i >= 0; --i) {
            TComponent* c = Components(i);
            if (auto* edit = dynamic_cast<TDBEdit*>(c)) {
                for (const char* field : kPayeeFields)
                    if (SameText(edit->DataField, field)) edit->ReadOnly = true;
                // Also greys an edit that was read-only before this loop, so all locked edits look
                // alike.
                if (edit->ReadOnly) edit->Color = clBtnFace;
            } else if (auto* group = dynamic_cast<TcxDBRadioGroup*>(c)) {
                if (SameText(group->DataBinding.DataField, "TIPO_PESSOA_FAVORECIDO")) group->Properties.ReadOnly = true;
            }
        }
    }

    // Read a second time because the steps above may have changed it: a new row starts with 0, and
    // a supplier with bank 237 makes it 237, while a PIX payment clears it. A stale value would
    // make the next comparison see a changed bank.
    TField* bank = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
    NovoCodBanco = bank->IsNull() ? 0 : bank->AsFloat();
    lock_closed_invoice();
    // Taken last, so that the values filled or cleared while opening are part of the snapshot.
    shown_row_ = row_as_shown();
}

// The values as text in field order, so a position stands for the same column as long as the
// dataset keeps its fields. The result is empty without a table or when the row is not in edit
// state, as for a new row.
std::vector<std::string> TF_Titulo_Pagar_Detalhe_Modalidade::row_as_shown() const {
    std::vector<std::string> values;
    if (!MainTable || MainTable->State() != dsEdit) return values;
    for (int i = 0; i < MainTable->FieldCount(); ++i) values.push_back(VarToStr(MainTable->Fields[i]->Value()));
    return values;
}

// Each check either passes or aborts by an exception, so the base's save at the end is reached
// only when all have passed.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // A collection code or block still being typed is checked as leaving its edit checks it, on
    // the text as typed (the base's exit run would hand its check the text its column cut). A
    // refusal keeps the focus there and saves nothing.
    if (dynamic_cast<modality::CodeEntryEdit*>(ActiveControl())) SetActiveControl(nullptr);
    modality::check_shown_tax_period(*this);
    TDataSet& row = *MainTable;
    // The PIX rules down to the bar-code check concern bank 41 alone.
    if (row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat() == 41) {
        // Shows the message and throws, so the tests after it need no else.
        auto refuse = [](const std::string& text) {
            ::Application()->MessageBox(text, ".:: Opção Não Disponível ::.", MB_OK | MB_ICONINFORMATION);
            Abort();
        };
        // PIX by key: "45" holds the kind as a part ("4" and "5" too).
        const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
        // The empty kind is excluded first because find would report it at position 0. "45", "4"
        // and "5" are found and count as PIX by key; "41" or "47" is not.
        const bool pix_by_key = !kind.empty() && std::string("45").find(kind) != std::string::npos;
        auto* clearing = Control<TcxDBRadioGroup>("rgpBanrisulCamaraCompensacao");
        // Item 2 of the clearing choice is PIX, which is refused with any other kind of payment.
        if (clearing->ItemIndex() == 2 && !pix_by_key)
            refuse("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        if (pix_by_key) {
            const int key_type = Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->ItemIndex();
            // An index below 0 means that no key type is chosen.
            if (key_type < 0)
                refuse("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                       "\"Tipo PIX\" prenchido! Por favor verifique");
            // The key is required for types 0 to 3; a higher type is saved without one. A key of
            // blanks counts as missing.
            if (key_type <= 3 && Trim(Control<TDBMemo>("edt_Banrisul_chave_pix")->Text()).empty())
                refuse("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                       "\"CHAVE PIX\" prenchido! Por favor verifique");
        }
    }
    modality::refuse_missing_bar_code(*this);
    TF_DetailGrid2::Grava();
}

// The fields are adjusted again because another page has come to the front, as MostraTabBanco does
// after choosing one.
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(TObject*) { AjustaCamposModalidade(); }

// Cancels the insert before a row exists, without a message, so the grid of parsed fields takes no
// rows from the user.
void TF_Titulo_Pagar_Detalhe_Modalidade::Q_GridBeforeInsert(TDataSet*) { Abort(); }
