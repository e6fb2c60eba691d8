/*
 * Builds the menu form and runs each operation from its button's handler. The constructor creates
 * the controls, loads the companies and the first list of waiting batches, and wires the handlers.
 * From then on the handlers share the connection and the packages' current company. Choosing a
 * company switches the session and reads the batch and boleto lists again. The plug-in handlers
 * open a PluginSession, call one export by name and close it; sending and reading a return first
 * work out which export that is.
 */
#include "host/UiMenu.h"

#include "host/BatchesToSend.h"
#include "host/PluginSession.h"
#include "host/RemittanceSending.h"
#include "host/ReturnCompany.h"
#include "host/ReturnProcessing.h"
#include "host/ReturnScreen.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "host/ui_menu_boletos.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace host {

namespace {

// The owner keeps the component and the parent shows it; they differ for controls in a group box,
// which the form owns. Caption is assigned, so T must have one; the combo box, edit and grid are
// set up by hand.
template <class T>
T* place(TComponent* owner, TWinControl* parent, const char* name, const std::string& caption = "") {
    T* c = new T(owner);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(parent);
    return c;
}

// The control must exist before its label, since the label keeps the pointer; callers therefore
// create the control first and give it a parent afterwards.
TLabel* label(TComponent* owner, TWinControl* parent, const char* name, const char* caption, TWinControl* for_control) {
    auto* l = place<TLabel>(owner, parent, name, caption);
    l->FocusControl = for_control;
    return l;
}

}  // namespace

TF_Veska_Menu::TF_Veska_Menu(TComponent* owner, db::Connection& connection, StoredPackages& packages)
    : TForm(owner), connection_(connection), packages_(packages) {
    Name = "F_Veska_Menu";
    Caption = "Veska";
    CB_Empresa = new TComboBox(this);
    label(this, this, "L_Empresa", "Empresa", CB_Empresa);
    CB_Empresa->Name = "CB_Empresa";
    CB_Empresa->SetParent(this);
    CB_Empresa->Style = csDropDownList;
    // The combo's items are added in the order of companies_, so an item's index is also its
    // company's index. CB_EmpresaChange relies on this.
    companies_ = companies(connection_);
    for (const Company& c : companies_) {
        CB_Empresa->Items.Add(company_caption(c));
        // Count() - 1 is the item just added: if the third company is the current one, Count() is
        // 3 and index 2 is selected.
        if (c.codigo == packages_.current_company()) CB_Empresa->SetItemIndex(CB_Empresa->Items.Count() - 1);
    }
    // Set after the loop, so the selection above cannot reach CB_EmpresaChange, whose ListaLotes
    // would use Q_Lotes before it exists.
    CB_Empresa->OnChange = [this](TObject* s) { CB_EmpresaChange(s); };

    B_Titulo_Pagar = place<TButton>(this, this, "B_Titulo_Pagar", "Títulos a pagar");
    B_Titulo_Pagar->OnClick = [this](TObject* s) { B_Titulo_PagarClick(s); };

    GB_Remessa = place<TGroupBox>(this, this, "GB_Remessa", "Enviar ao banco");
    Q_Lotes = new TMemTable(this);
    Q_Lotes->Name = "Q_Lotes";
    Q_Lotes->AddFieldDef("LOTE", ftInteger);
    Q_Lotes->AddFieldDef("DATA_PAGAMENTO", ftDateTime);
    Q_Lotes->AddFieldDef("BANCO", ftString, 70);
    Q_Lotes->AddFieldDef("CONTA", ftString, 80);
    Q_Lotes->AddFieldDef("ITENS", ftInteger);
    Q_Lotes->AddFieldDef("TOTAL", ftCurrency);
    DS_Lotes = new TDataSource(this);
    DS_Lotes->Name = "DS_Lotes";
    DS_Lotes->SetDataSet(Q_Lotes);
    DBG_Lotes = new TDBGrid(this);
    label(this, GB_Remessa, "L_Lotes", "Lotes aguardando envio", DBG_Lotes);
    DBG_Lotes->Name = "DBG_Lotes";
    DBG_Lotes->SetParent(GB_Remessa);
    DBG_Lotes->DataSource = DS_Lotes;
    DBG_Lotes->ReadOnly = true;
    // The first pair fixes the element type for the bare braces after it. The field names must
    // match those given to AddFieldDef.
    for (auto [field, title] : {std::pair{"LOTE", "Lote"}, {"DATA_PAGAMENTO", "Pagamento"}, {"BANCO", "Banco"},
                                {"CONTA", "Conta"}, {"ITENS", "Itens"}, {"TOTAL", "Total"}}) {
        TColumn* column = DBG_Lotes->Columns.Add();
        column->FieldName = field;
        column->Title.Caption = title;
    }
    // Q_Lotes is not yet active at this first call, so there is no chosen batch to keep.
    ListaLotes();
    B_Enviar = place<TButton>(this, GB_Remessa, "B_Enviar", "Gerar o arquivo");
    B_Enviar->OnClick = [this](TObject* s) { B_EnviarClick(s); };
    B_Atualizar_Lotes = place<TButton>(this, GB_Remessa, "B_Atualizar_Lotes", "Atualizar a lista");
    B_Atualizar_Lotes->OnClick = [this](TObject*) { ListaLotes(); };
    // Back from a screen the menu opened: what was done there (or by another user) shows.
    OnActivate = [this](TObject*) { ListaLotes(); };

    GB_Retorno = place<TGroupBox>(this, this, "GB_Retorno", "Ler um retorno");
    E_Banco = new TEdit(this);
    label(this, GB_Retorno, "L_Banco", "Banco", E_Banco);
    E_Banco->Name = "E_Banco";
    E_Banco->SetParent(GB_Retorno);
    OD_Retorno = new TOpenDialog(this);
    OD_Retorno->Name = "OD_Retorno";
    OD_Retorno->Title = "Arquivo de retorno";
    OD_Retorno->Filter = "Arquivos de retorno (*.ret)|*.ret|Todos os arquivos|*.*";
    B_Ler_Retorno = place<TButton>(this, GB_Retorno, "B_Ler_Retorno", "Escolher o arquivo e ler o retorno");
    B_Ler_Retorno->OnClick = [this](TObject* s) { B_Ler_RetornoClick(s); };

    B_Cancelamento_Pagfor = place<TButton>(this, this, "B_Cancelamento_Pagfor", "Cancelamento de títulos do PagFor");
    B_Cancelamento_Pagfor->OnClick = [this](TObject* s) { B_Cancelamento_PagforClick(s); };

    B_Impressao_Cheque = place<TButton>(this, this, "B_Impressao_Cheque", "Impressão dos cheques");
    B_Impressao_Cheque->OnClick = [this](TObject* s) { B_Impressao_ChequeClick(s); };

    // The group gets a function and not a number, so it asks for the company each time and follows
    // a change. The function it returns is kept for CB_EmpresaChange to call.
    list_boletos_ = add_boletos_group(*this, *this, connection_, [this] { return packages_.current_company(); });

    B_Sair = place<TButton>(this, this, "B_Sair", "Sair");
    // The modal result ends ShowModal without a click handler, and Cancel lets the Esc key press
    // the button.
    B_Sair->ModalResult = mrCancel;
    B_Sair->Cancel = true;
}

// Reopening the table drops the old rows before the current company's batches are appended. With
// batch 8 chosen, a list that comes back as 8 and 9 ends on 8; if 8 is gone, the cursor stays on
// the first row.
void TF_Veska_Menu::ListaLotes() {
    // Must be read before Close, while the row is still there. Null means nothing was chosen and
    // skips the Locate at the end.
    const Variant chosen = Q_Lotes->Active() && !Q_Lotes->IsEmpty() ? Q_Lotes->FieldByName("LOTE")->Value() : Variant::Null();
    Q_Lotes->Close();
    Q_Lotes->Open();
    for (const WaitingBatch& b : waiting_batches(connection_, packages_.current_company())) {
        Q_Lotes->Append();
        Q_Lotes->FieldByName("LOTE")->SetAsInteger(static_cast<int>(b.lote));
        Q_Lotes->FieldByName("DATA_PAGAMENTO")->SetAsDateTime(b.data_pagamento);
        Q_Lotes->FieldByName("BANCO")->SetAsString(IntToStr(b.codigo_banco) + " - " + b.nome_banco);
        Q_Lotes->FieldByName("CONTA")->SetAsString(b.conta);
        Q_Lotes->FieldByName("ITENS")->SetAsInteger(b.itens);
        Q_Lotes->FieldByName("TOTAL")->SetAsFloat(b.total);
        Q_Lotes->Post();
    }
    Q_Lotes->FieldByName("DATA_PAGAMENTO")->DisplayFormat = "dd/mm/yyyy";
    Q_Lotes->FieldByName("TOTAL")->DisplayFormat = "###,###,##0.00";
    Q_Lotes->First();
    if (!chosen.IsNull()) Q_Lotes->Locate("LOTE", chosen);
}

// An index outside companies_, such as -1 for no selection, changes nothing. use_company must run
// before the two lists are read, because both ask for the current company.
void TF_Veska_Menu::CB_EmpresaChange(TObject*) {
    const int index = CB_Empresa->ItemIndex();
    if (index < 0 || index >= static_cast<int>(companies_.size())) return;
    use_company(connection_, packages_, companies_[static_cast<size_t>(index)].codigo);
    ListaLotes();
    list_boletos_();
}

// The signature in the call must match the export's. If the call throws, close() is skipped and
// the session ends through its destructor.
void TF_Veska_Menu::B_Titulo_PagarClick(TObject*) {
    PluginSession session(connection_, "brevant", {});
    session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
    session.close();
}

void TF_Veska_Menu::B_Cancelamento_PagforClick(TObject*) {
    PluginSession session(connection_, "brevant_2", {});
    session.call<void(void*, bool)>("Ex_F_CancelamentoTituloPagfor", nullptr, true);
    session.close();
}

void TF_Veska_Menu::B_Impressao_ChequeClick(TObject*) {
    PluginSession session(connection_, "brevant", {});
    session.call<void(void*, bool)>("ex_impressao_cheque_dravine", nullptr, true);
    session.close();
}

// The company check, the choice of operation and the question about sending again all come before
// the plug-in session is opened, so stopping at one of them runs nothing in the plug-in.
void TF_Veska_Menu::B_EnviarClick(TObject*) {
    if (!Q_Lotes->Active() || Q_Lotes->IsEmpty())
        throw Exception("Nenhum lote de pagamento eletrônico da empresa aguarda envio");
    // Copied out at once: a dialog below may bring the menu back to the front, and OnActivate then
    // reads the list again under the cursor.
    const int64_t lote = Q_Lotes->FieldByName("LOTE")->AsInteger();
    // The list shows what waited when it was read: whatever happens now, it is read again.
    struct ListAgain {
        TF_Veska_Menu& menu;
        // Runs on a send, a declined question or an exception alike. Declared before the screen
        // and the session, it is destroyed after them. An exception leaving a destructor would end
        // the program, hence the catch.
        ~ListAgain() {
            try {
                menu.ListaLotes();
            } catch (...) {
                // the send's own outcome is what the person is told
            }
        }
    } list_again{*this};
    check_batch_company(connection_, lote, packages_.current_company());
    const std::string operation = batch_remittance_operation(connection_, lote, "");
    // A batch already sent goes to the bank twice only when the person confirms it; the run
    // records its file only while the batch is as the person was told.
    const SendingRecord before = sending_record(connection_, lote);
    if (before.situacao == "E" && !confirm_sending_again(lote, before)) return;
    SendScreen screen(connection_, lote);
    // This must be the record read before the question; a fresh reading would hide a change made
    // while the question was open.
    hand_over(screen.screen(), before);
    PluginSession session(connection_, "brevant", {});
    session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
        operation, &screen.screen_ref, &screen.companion_ref);
    session.close();
}

// bank and operation change together: when the file's proposal replaces one, the other follows and
// the field shows the new bank.
void TF_Veska_Menu::B_Ler_RetornoClick(TObject*) {
    std::string bank = Trim(E_Banco->Text());
    // A bank without a reader is told before the person looks for the file.
    std::string operation = bank.empty() ? std::string() : named_return_operation(connection_, bank);
    if (!OD_Retorno->Execute()) return;
    const std::string file = OD_Retorno->FileName;
    if (!FileExists(file)) throw Exception("O arquivo de retorno \"" + file + "\" não existe");
    // The file's header names its bank: that bank's reader reads it, whatever the field held from
    // an earlier file. The generic reader, asked by name, reads any bank's.
    if (LowerCase(bank) != "cnab240") {
        const std::string proposed = reader_named_by_file(file);
        // The banks are compared by the operation they lead to, since one bank may be given as a
        // code or a name. When both lead to the same operation, the field keeps what was typed.
        if (!proposed.empty() && (bank.empty() || named_return_operation(connection_, proposed) != operation)) {
            bank = proposed;
            operation = named_return_operation(connection_, bank);
            E_Banco->SetText(bank);
        }
    }
    // Reached when the field was empty and the file proposed nothing; operation is empty too, so
    // there would be no export to call.
    if (bank.empty())
        throw Exception("Informe o banco do retorno (o código ou o nome, como itau): o arquivo não diz de que banco é");
    int codigo_banco = 0;
    // Tells a code from a name: "341" sets codigo_banco to 341, while "itau" gives false and
    // leaves the number to bank_of_return below.
    const bool by_code = TryStrToInt(bank, codigo_banco);
    ReturnScreen screen(file);
    PluginSession session(connection_, "brevant", {});
    session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
    session.close();
    // What the reading left: the return screen with its result table, the codes' texts and the
    // button that records the answers, until the person closes it.
    // The reader's name, by which a layout of a bank's own shows its codes' own texts.
    const std::string prefix = "ex_processar_retorno_";
    // rfind from position 0 tests only the start: "ex_processar_retorno_itau" gives "itau", and a
    // name without the prefix gives an empty text.
    const std::string leitura = operation.rfind(prefix, 0) == 0 ? operation.substr(prefix.size()) : std::string();
    // Comes after the reading, which fills the screen it checks, and before take_return_on, so a
    // return it refuses by throwing is neither taken on nor shown.
    check_return_company(connection_, screen.screen(), packages_.current_company());
    take_return_on(connection_, screen.screen(), by_code ? codigo_banco : bank_of_return(bank), leitura);
    screen.screen().ShowModal();
}

}  // namespace host
