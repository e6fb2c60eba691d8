/*
 * Edits one bank row through the data source of the bank list, with tabs for payment files, cheque
 * layout, barcode types, statement mappings and financial products. The constructor builds the
 * controls unbound, bind_bank_source then ties them to the row, and FormShow reopens the dependent
 * queries for the bank's code each time the form appears. FormShow also decides whether the bank's
 * identification may be changed. Product links do not wait for the bank to be saved: posting or
 * deleting one sends it to the database straight away, which is why the bank itself is saved
 * before a link is added.
 */
#include "banking/U_Banco_Detalhe.h"

#include <cctype>

#include "banking/U_Banco_Detalhe_Extrato_Bancario.h"
#include "banking/U_Detalhe_Banco_Cheque_Ano.h"
#include "banking/U_Detalhe_Banco_Cheque_Data.h"
#include "banking/U_Detalhe_Banco_Cheque_Extenso.h"
#include "banking/U_Detalhe_Banco_Cheque_Extenso2.h"
#include "banking/U_Detalhe_Banco_Cheque_Nominal.h"
#include "banking/U_Detalhe_Banco_Cheque_Valores.h"
#include "banking/U_Detalhe_Banco_Cheque_Vencimento.h"
#include "banking/U_TipoCodBar.h"
#include "banking/screen_parts.h"
#include "forms/C_PesquisaGlobal5.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

using banking::add_db_edit;
using banking::add_label;
using banking::add_speed_button;

namespace {

// The form owns the tab, while the page control is its parent on screen and the control it is a
// page of.
TTabSheet* add_tab(TForm& form, TPageControl& pages, const char* name, const char* caption) {
    auto* tab = new TTabSheet(&form);
    tab->Name = name;
    tab->Caption = caption;
    tab->SetParent(&pages);
    tab->SetPageControl(&pages);
    return tab;
}

// Binds each query parameter CODIGO_BANCO to the bank's code, as a number, and reopens it.
void reopen_for_bank(TQuery& query, const Variant& codigo_banco) {
    // An open query keeps the rows of the code it was opened with, so it is closed before the
    // parameter changes and opened again afterwards.
    query.Close();
    TParam* param = query.ParamByName("CODIGO_BANCO");
    param->DataType = ftFloat;
    param->SetValue(codigo_banco);
    query.Open();
}

// A field set only when its value differs, so that reading back the stored values of an
// unchanged code leaves the row unchanged.
void set_if_changed(TField& field, const Variant& value) {
    // Two empty values count as equal, whatever kind of empty each one is.
    if (field.Value().IsNullOrEmpty() && value.IsNullOrEmpty()) return;
    // The new value is first brought to the field's own type, so that the same content in another
    // type does not count as a change. When just one side is empty the test fails and the field is
    // written, which also means that an empty value clears a filled field.
    if (!field.Value().IsNullOrEmpty() && !value.IsNullOrEmpty() && field.Value() == field.Coerce(value)) return;
    field.SetValue(value);
}

}  // namespace

// The order matters: the tabs have to exist before the build methods, which dereference them as
// parents, and DBEdit1 comes from build_identification before it is used as the first field.
TF_Banco_Detalhe::TF_Banco_Detalhe(TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    Name = "F_Banco_Detalhe";
    Caption = "Detalhes do Banco";
    BindGlobal(F_Banco_Detalhe);
    build_identification();
    PageControl1 = new TPageControl(this);
    PageControl1->Name = "PageControl1";
    PageControl1->SetParent(this);
    PageControl1->TabOrder = 10;
    ts_PagamentoEletronico = add_tab(*this, *PageControl1, "ts_PagamentoEletronico", "Pagamento Eletrônico");
    ts_Cheque = add_tab(*this, *PageControl1, "ts_Cheque", "Cheque");
    ts_TiposCodBar = add_tab(*this, *PageControl1, "ts_TiposCodBar", "Tipos de Códigos de Barra");
    ts_ExtratoBancario = add_tab(*this, *PageControl1, "ts_ExtratoBancario", "Extrato Bancário");
    ts_ProdutosFinanceiros = add_tab(*this, *PageControl1, "ts_ProdutosFinanceiros", "Produtos Financeiros");
    build_payment_tab();
    build_cheque_tab();
    build_barcode_tab();
    build_statement_tab();
    build_products_tab();
    // The form opens on the statement tab, although it is the fourth page added.
    PageControl1->SetActivePage(ts_ExtratoBancario);
    FirstTabField = DBEdit1;
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

// The controls get their field names here but no data source; until bind_bank_source runs they
// show nothing of the bank.
void TF_Banco_Detalhe::build_identification() {
    Panel1 = new TPanel(this);
    Panel1->Name = "Panel1";
    Panel1->SetParent(this);
    Panel1->TabOrder = 0;
    DBEdit1 = add_db_edit(*this, *Panel1, "DBEdit1", "CODIGO_BANCO", "", 0);
    Label1 = add_label(*this, *Panel1, "Label1", "Banco", DBEdit1);
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    DBEdit_Nome = add_db_edit(*this, *Panel1, "DBEdit_Nome", "NOME", "", 1);
    Label2 = add_label(*this, *Panel1, "Label2", "Nome", DBEdit_Nome);
    DBEdit_HomePage = add_db_edit(*this, *Panel1, "DBEdit_HomePage", "HOME_PAGE", "", 2);
    Label3 = add_label(*this, *Panel1, "Label3", "Página Web", DBEdit_HomePage);
    DBCheckBox1 = new TDBCheckBox(this);
    DBCheckBox1->Name = "DBCheckBox1";
    DBCheckBox1->Caption = "Banco Correspondente";
    DBCheckBox1->DataField = "BANCO_CORRESPONDENTE";
    // The texts match the 0 that a new row gets for BANCO_CORRESPONDENTE in Q_BancoAfterInsert, so
    // a new bank starts unticked.
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    DBCheckBox1->TabOrder = 3;
    DBCheckBox1->SetParent(Panel1);
}

void TF_Banco_Detalhe::build_payment_tab() {
    TTabSheet& tab = *ts_PagamentoEletronico;
    // Key comes by reference, so the helper can replace the typed character before the edit takes
    // it. The lambda captures nothing and is shared by several edits of this tab.
    auto lower = [](TObject*, char& Key) { banking::lower_case_key(Key); };
    edtRemessa = add_db_edit(*this, tab, "edtRemessa", "REMESSA_PAGAMENTO_ELETRONICO", "Gera Remessa", 0);
    edtRemessa->OnKeyPress = lower;
    edtRetorno = add_db_edit(*this, tab, "edtRetorno", "RETORNO_PAGAMENTO_ELETRONICO", "Processa Retorno", 1);
    edtRetorno->OnKeyPress = lower;
    cbLeiaute = new TDBComboBox(this);
    cbLeiaute->Name = "cbLeiaute";
    cbLeiaute->DataField = "LEIAUTE_PAGFOR";
    cbLeiaute->Style = csDropDownList;
    cbLeiaute->TabOrder = 2;
    cbLeiaute->SetParent(&tab);
    // The drop-down style allows no free text, so a layout can be picked only if it is in this
    // list. It has to keep containing "CNAB 240", the value Q_BancoAfterInsert gives a new bank.
    for (const char* layout : {"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"}) cbLeiaute->Items.Add(layout);
    add_label(*this, tab, "L_cbLeiaute", "Leiaute", cbLeiaute);
    edtCodigoISPB = add_db_edit(*this, tab, "edtCodigoISPB", "CODIGO_ISPB", "Codigo ISPB", 3);
    edtCodigoISPB->OnKeyPress = [this](TObject* s, char& Key) { edtCodigoISPBKeyPress(s, Key); };
    edtCodigoISPB->OnChange = [this](TObject* s) { edtCodigoISPBChange(s); };
    edtVersaoLeiaute = add_db_edit(*this, tab, "edtVersaoLeiaute", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
                                   "Versão Layout Arquivo", 4);
    edtVersaoLeiaute->MaxLength = 3;
    edtVersaoLeiaute->OnKeyPress = lower;
    edtDensidade = add_db_edit(*this, tab, "edtDensidade", "DENSIDADE_GRAVACAO_PAGFOR", "Densidade Gravação Remessa", 5);
    edtDensidade->MaxLength = 5;
    edtDensidade->OnKeyPress = lower;
    edtNumeroInicial = add_db_edit(*this, tab, "edtNumeroInicial", "NUMERO_INICIAL_REMESSA_PAGFOR",
                                   "Número Inícial Remessa", 6);
    // This limits the typed length only; the lower bound of 1 is enforced in Q_BancoBeforePost of
    // the list form.
    edtNumeroInicial->MaxLength = 5;
}

void TF_Banco_Detalhe::build_cheque_tab() {
    TTabSheet& tab = *ts_Cheque;
    edtQuantidadeCheques = add_db_edit(*this, tab, "edtQuantidadeCheques", "QUANTIDADE_CHEQUES", "Quantidade Cheques", 0);
    edtQuantidadeLinhas = add_db_edit(*this, tab, "edtQuantidadeLinhas", "QUANTIDADE_LINHAS", "Quantidade Linhas", 1);
    edtLargura = add_db_edit(*this, tab, "edtLargura", "LARGURA", "Largura", 2);
    edtDigitoImpressora = add_db_edit(*this, tab, "edtDigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE",
                                      "Digito Impressora", 3);
    // Makes one button whose click calls the given member function. The click lambda copies the
    // handler pointer, since it runs long after this helper has returned; the tab is used only
    // while building.
    auto button = [&](const char* name, const std::string& caption, int order, void (TF_Banco_Detalhe::*handler)(TObject*)) {
        auto* b = new TButton(this);
        b->Name = name;
        b->Caption = caption;
        b->TabOrder = order;
        b->SetParent(&tab);
        b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    // The captions form one sample cheque: 1.234,78 in figures here, then the same amount in
    // words, broken after "Setenta e" between b_extenso1 and b_extenso2. The ampersand marks each
    // button's shortcut letter.
    b_valor = button("b_valor", "&R$ 1.234,78", 4, &TF_Banco_Detalhe::b_valorClick);
    b_extenso1 = button("b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ", 5,
                        &TF_Banco_Detalhe::b_extenso1Click);
    b_extenso2 = button("b_extenso2", "&Oito Centavos)" + std::string(60, '*'), 6, &TF_Banco_Detalhe::b_extenso2Click);
    b_nominal = button("b_nominal", "No&me da Empresa", 7, &TF_Banco_Detalhe::b_nominalClick);
    b_cidade = button("b_cidade", "C&idade, Dia de Mês ", 8, &TF_Banco_Detalhe::b_cidadeClick);
    b_ano = button("b_ano", "&Ano", 9, &TF_Banco_Detalhe::b_anoClick);
    btVencimento = button("btVencimento", "&Vencimento", 10, &TF_Banco_Detalhe::btVencimentoClick);
    add_label(*this, tab, "L_PagueCheque", "Pague por este cheque");
    add_label(*this, tab, "L_NominalA", "Nominal a");
    add_label(*this, tab, "L_Assinatura", "Assinatura");
}

void TF_Banco_Detalhe::build_products_tab() {
    TTabSheet& tab = *ts_ProdutosFinanceiros;
    // The description comes from the product table through the left join, so a link still appears
    // when its product is not found, only without a description.
    const banking::CachedTable t = banking::add_cached_table(
        *this, "Q_ProdutoFinanceiro", "Upd_BancoProdutoFinanceiro", "DS_ProdutoFinanceiro",
        "SELECT BP.ID_BANCO_PRODUTO_FINANCEIRO, BP.ID_PRODUTO_FINANCEIRO, BP.CODIGO_BANCO, P.DESCRICAO"
        " FROM VESKA_FIN.BANCO_PRODUTO_FINANCEIRO BP"
        " LEFT JOIN VESKA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = BP.ID_PRODUTO_FINANCEIRO"
        " WHERE BP.CODIGO_BANCO = :CODIGO_BANCO ORDER BY BP.ID_PRODUTO_FINANCEIRO");
    Q_ProdutoFinanceiro = t.query;
    Upd_BancoProdutoFinanceiro = t.update;
    DS_ProdutoFinanceiro = t.source;
    // DESCRICAO is left out because it belongs to the product table. Only insert and delete
    // statements are set: on this tab a link is added or removed, not edited.
    Upd_BancoProdutoFinanceiro->InsertSQL.SetText(
        "INSERT INTO VESKA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO)"
        " VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)");
    // The OLD_ prefix takes the key as it was before the change, which identifies the stored row.
    Upd_BancoProdutoFinanceiro->DeleteSQL.SetText(
        "DELETE FROM VESKA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    // These events complete and store a link: AfterInsert fills its key and bank, and AfterPost
    // and AfterDelete send the change at once. The click handlers rely on them and never apply
    // updates themselves.
    Q_ProdutoFinanceiro->AfterInsert = [this](TDataSet* ds) { Q_ProdutoFinanceiroAfterInsert(ds); };
    Q_ProdutoFinanceiro->AfterPost = [this](TDataSet* ds) { Q_ProdutoFinanceiroAfterPost(ds); };
    Q_ProdutoFinanceiro->AfterDelete = [this](TDataSet* ds) { Q_ProdutoFinanceiroAfterDelete(ds); };
    DBGrid2 = banking::add_grid(*this, tab, "DBGrid2", *DS_ProdutoFinanceiro,
                                {{"Código", "ID_PRODUTO_FINANCEIRO"}, {"Descrição", "DESCRICAO"}});
    SpeedButton2 = add_speed_button(*this, tab, "SpeedButton2", "Adiciona");
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton4 = add_speed_button(*this, tab, "SpeedButton4", "Exclui");
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
}

// Must run after construction and before the form is shown, since FormShow and the handlers
// dereference bank_source_. A control added for a bank field has to be added here too, or it stays
// unbound.
void TF_Banco_Detalhe::bind_bank_source(TDataSource* source) {
    bank_source_ = source;
    for (TDBEdit* edit : {DBEdit1, DBEdit_Nome, DBEdit_HomePage, edtRemessa, edtRetorno, edtCodigoISPB,
                          edtVersaoLeiaute, edtDensidade, edtNumeroInicial, edtQuantidadeCheques,
                          edtQuantidadeLinhas, edtLargura, edtDigitoImpressora})
        edit->DataSource = source;
    DBCheckBox1->DataSource = source;
    cbLeiaute->DataSource = source;
}

// The two sub-editors are made once with this form and receive its own data sources, so they work
// on the same current rows as the tabs here.
void TF_Banco_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    F_TipoCodBar = ui::create<TF_TipoCodBar>(this);
    F_TipoCodBar->bind_type_source(DS_TipoCodBar);
    F_Banco_Detalhe_Extrato_Bancario = ui::create<TF_Banco_Detalhe_Extrato_Bancario>(this);
    F_Banco_Detalhe_Extrato_Bancario->bind_mapping_source(DS_HistConcBanco);
}

// Frees both sub-editors and resets their globals, so neither pointer is left pointing at a
// destroyed form.
void TF_Banco_Detalhe::FormDestroy(TObject*) {
    FreeAndNil(F_TipoCodBar);
    FreeAndNil(F_Banco_Detalhe_Extrato_Bancario);
}

void TF_Banco_Detalhe::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    TDataSet* bank = bank_source_->DataSet();
    // Read once on each showing, so the three dependent queries are opened for the same bank,
    // whichever row the list stood on before.
    const Variant codigo = bank->FieldByName("CODIGO_BANCO")->Value();
    reopen_for_bank(*Q_TipoCodBar, codigo);
    reopen_for_bank(*Q_ProdutoFinanceiro, codigo);
    reopen_for_bank(*Q_HistConcBanco, codigo);
    // A bank still being inserted can always be identified. For an existing one the code, name and
    // correspondent flag are locked as soon as a homologation depends on it.
    if (bank->State() == dsInsert)
        HabilitaIdentificacaoBanco(true);
    else
        HabilitaIdentificacaoBanco(!BancoPossuiHomologacaoBoleto(bank->FieldByName("CODIGO_BANCO")->AsFloat()));
}

bool TF_Banco_Detalhe::BancoPossuiHomologacaoBoleto(double CodigoBanco) {
    // The query has no owner, so the unique_ptr alone frees it, also when opening it throws.
    auto query = std::make_unique<TQuery>(nullptr);
    query->DatabaseName = "Data_Base";
    // A homologated account at an agency of the bank, or an account at an agency of the bank
    // that is the correspondent account of a homologated one.
    query->SQL.SetText(
        "SELECT COUNT(*) QTDE FROM ("
        " SELECT 1 X FROM VESKA_FIN.HOMOLOGACAO_BOLETO H"
        " JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"
        " JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO"
        " UNION ALL"
        " SELECT 1 X FROM VESKA_FIN.CONTA_CORRENTE CC"
        " JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND EXISTS (SELECT 1 FROM VESKA_FIN.CONTA_CORRENTE C2"
        " JOIN VESKA_FIN.HOMOLOGACAO_BOLETO H2 ON H2.SEQUENCIAL_CONTA_CORRENTE = C2.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE C2.SEQ_CONTA_CORRESPONDENTE = CC.SEQUENCIAL_CONTA_CORRENTE))");
    query->ParamByName("CODIGO_BANCO")->SetAsFloat(CodigoBanco);
    query->Open();
    // A count without grouping returns one row even when nothing matches, so QTDE is read without
    // an emptiness test. UNION ALL may count the same account in both halves, for example 2
    // instead of 1, which does not matter as only a count above zero is tested.
    return query->FieldByName("QTDE")->AsInteger() > 0;
}

// Locks or frees the code, the name and the correspondent flag together. The edits become
// read-only with the menu colour, so their text can still be read and copied; the home page is not
// part of the lock.
void TF_Banco_Detalhe::HabilitaIdentificacaoBanco(bool Habilita) {
    for (TDBEdit* edit : {DBEdit1, DBEdit_Nome}) {
        edit->ReadOnly = !Habilita;
        edit->Color = Habilita ? clWindow : clMenu;
    }
    DBCheckBox1->SetEnabled(Habilita);
}

// On leaving the code, takes the name and home page stored for that code into the row. Outside an
// edit there is no row to write to, so nothing happens. Through set_if_changed, merely passing
// through the field of an unchanged bank does not mark the row as modified.
void TF_Banco_Detalhe::DBEdit1Exit(TObject*) {
    TDataSet* bank = bank_source_->DataSet();
    if (!banking::editing(bank)) return;
    const Variant codigo = bank->FieldByName("CODIGO_BANCO")->Value();
    set_if_changed(*bank->FieldByName("NOME"), GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo));
    set_if_changed(*bank->FieldByName("HOME_PAGE"),
                   GetValorCampo("VESKA_FIN.BANCO", "HOME_PAGE", "CODIGO_BANCO", "", codigo));
}

void TF_Banco_Detalhe::edtCodigoISPBChange(TObject*) {
    // The limit of eight characters is set as soon as the edit holds text; an empty text leaves
    // the limit as it is.
    if (!edtCodigoISPB->Text().empty()) edtCodigoISPB->MaxLength = 8;
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(TObject*, char& Key) {
    // Setting Key to 0 discards the character: "7" and backspace pass, "a" and "-" do not. The
    // cast is needed because isdigit is undefined for negative char values, which accented letters
    // can have.
    if (!std::isdigit(static_cast<unsigned char>(Key)) && Key != '\b') Key = 0;
}

// This handler and the six after it differ only in the dialog type given to show_cheque_dialog.
// Each passes the bank source, so the dialog works on the row being edited here and not on a copy.
void TF_Banco_Detalhe::b_valorClick(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Valores>(this, bank_source_);
}
void TF_Banco_Detalhe::b_extenso1Click(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Extenso>(this, bank_source_);
}
void TF_Banco_Detalhe::b_extenso2Click(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Extenso2>(this, bank_source_);
}
void TF_Banco_Detalhe::b_nominalClick(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Nominal>(this, bank_source_);
}
void TF_Banco_Detalhe::b_cidadeClick(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Data>(this, bank_source_);
}
void TF_Banco_Detalhe::b_anoClick(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Ano>(this, bank_source_);
}
void TF_Banco_Detalhe::btVencimentoClick(TObject*) {
    banking::show_cheque_dialog<TF_Detalhe_Banco_Cheque_Vencimento>(this, bank_source_);
}

// Saves a bank being inserted or edited and then goes on editing it, so the user can continue
// after a link has been added. When saving leaves the row in a state other than browse, Edit is
// not called; when the bank was not being edited, nothing is done.
void TF_Banco_Detalhe::GravaBancoEAltera() {
    if (!banking::editing(MainTable)) return;
    Grava();
    if (MainTable->State() == dsBrowse) MainTable->Edit();
}

void TF_Banco_Detalhe::SpeedButton2Click(TObject*) {
    // Comes first because the link is stored at once and carries the bank's code, so the bank
    // should already be saved by then.
    GravaBancoEAltera();
    TDataSet* bank = bank_source_->DataSet();
    // NOT EXISTS leaves out products already linked to this bank, so the same product is not
    // offered twice.
    const std::string sql =
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\""
        " FROM VESKA_FIN.PRODUTO_FINANCEIRO P"
        " WHERE NOT EXISTS (SELECT 1 FROM VESKA_FIN.BANCO_PRODUTO_FINANCEIRO BP"
        " WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = :CODIGO_BANCO)";
    // The dialog takes a statement text; the bank's code is bound to it beforehand, and a
    // parameter keeps its value while the dialog wraps the statement.
    TQuery* search = F_PesquisaGlobal5->Query;
    // The search query is shared with other uses of the dialog, so it is closed and given this
    // text before its parameter can be found by name. The same text is then passed to Open.
    search->Close();
    search->SQL.SetText(sql);
    TParam* param = search->ParamByName("CODIGO_BANCO");
    param->DataType = ftFloat;
    param->SetValue(bank->FieldByName("CODIGO_BANCO")->Value());
    const Variant produto = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
    // An empty result means nothing was chosen; no row has been appended yet, so there is nothing
    // to undo.
    if (produto.IsNullOrEmpty()) return;
    // Append fires Q_ProdutoFinanceiroAfterInsert, which fills the link's key and bank code; only
    // the product remains to be set before Post sends the row.
    Q_ProdutoFinanceiro->Append();
    Q_ProdutoFinanceiro->FieldByName("ID_PRODUTO_FINANCEIRO")->SetValue(produto);
    // The join fills the description only when the query is opened again, so it is looked up here
    // for the grid. It is not written to the link table.
    Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->SetValue(
        GetValorCampo("VESKA_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO", "", produto));
    Q_ProdutoFinanceiro->Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(TObject*) {
    TDataSet* bank = bank_source_->DataSet();
    // This stands before the checks below, so the bank is in edit even when there is no link to
    // delete or the user answers no.
    if (bank->State() == dsBrowse) bank->Edit();
    if (!Q_ProdutoFinanceiro->Active() || Q_ProdutoFinanceiro->IsEmpty()) return;
    if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Fires Q_ProdutoFinanceiroAfterDelete, so the deletion reaches the database now and does not
    // wait for the bank to be saved.
    Q_ProdutoFinanceiro->Delete();
}

// The key is drawn before the row is posted, so the link can be deleted later in the same session
// without being read again: DeleteSQL finds it by this number.
void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")->SetAsFloat(
        GetProximaSequencia("VESKA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    DataSet->FieldByName("CODIGO_BANCO")->SetValue(bank_source_->DataSet()->FieldByName("CODIGO_BANCO")->Value());
}

namespace {

// The link is stored at once; a change the database refuses is dropped from the cache, so it is
// not sent again with the next one.
void apply_at_once(TDataSet& table) {
    try {
        table.ApplyUpdates();
    } catch (...) {
        // Cancelling also brings the grid back to what is stored: a refused insert disappears and
        // a refused delete returns. The exception then goes on to the caller, so the failure is
        // not hidden.
        table.CancelUpdates();
        throw;
    }
    // Reached only after success. It marks the cached changes as stored; without it, adding a
    // second link would send the first one again.
    table.CommitUpdates();
}

}  // namespace

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost(TDataSet* DataSet) { apply_at_once(*DataSet); }

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterDelete(TDataSet* DataSet) { apply_at_once(*DataSet); }
