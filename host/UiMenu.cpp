#include "host/UiMenu.h"

#include "host/PluginSession.h"
#include "host/RemittanceSending.h"
#include "host/ReturnScreen.h"
#include "host/SendScreen.h"
#include "host/ui_menu_boletos.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace host {

namespace {

template <class T>
T* place(TComponent* owner, TWinControl* parent, const char* name, const std::string& caption = "") {
    T* c = new T(owner);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(parent);
    return c;
}

TLabel* label(TComponent* owner, TWinControl* parent, const char* name, const char* caption, TWinControl* for_control) {
    auto* l = place<TLabel>(owner, parent, name, caption);
    l->FocusControl = for_control;
    return l;
}

}  // namespace

TF_Veska_Menu::TF_Veska_Menu(TComponent* owner, db::Connection& connection) : TForm(owner), connection_(connection) {
    Name = "F_Veska_Menu";
    Caption = "Veska";
    B_Titulo_Pagar = place<TButton>(this, this, "B_Titulo_Pagar", "Títulos a pagar");
    B_Titulo_Pagar->OnClick = [this](TObject* s) { B_Titulo_PagarClick(s); };

    GB_Remessa = place<TGroupBox>(this, this, "GB_Remessa", "Enviar ao banco");
    E_Lote = new TEdit(this);
    label(this, GB_Remessa, "L_Lote", "Lote", E_Lote);
    E_Lote->Name = "E_Lote";
    E_Lote->SetParent(GB_Remessa);
    CB_Layout = new TComboBox(this);
    label(this, GB_Remessa, "L_Layout", "Layout", CB_Layout);
    CB_Layout->Name = "CB_Layout";
    CB_Layout->SetParent(GB_Remessa);
    CB_Layout->Style = csDropDownList;
    for (const RemittanceLayout& l : remittance_layouts()) CB_Layout->Items.Add(l.name);
    CB_Layout->SetItemIndex(0);
    B_Enviar = place<TButton>(this, GB_Remessa, "B_Enviar", "Gerar o arquivo");
    B_Enviar->OnClick = [this](TObject* s) { B_EnviarClick(s); };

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

    add_boletos_group(*this, *this, connection_);

    B_Sair = place<TButton>(this, this, "B_Sair", "Sair");
    B_Sair->ModalResult = mrCancel;
    B_Sair->Cancel = true;
}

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

void TF_Veska_Menu::B_EnviarClick(TObject*) {
    int64_t lote = 0;
    if (!TryStrToInt64(Trim(E_Lote->Text()), lote) || lote <= 0)
        throw Exception("Informe o número do lote a enviar, não \"" + E_Lote->Text() + "\"");
    const RemittanceLayout& layout = remittance_layouts().at(CB_Layout->ItemIndex() < 0 ? 0 : CB_Layout->ItemIndex());
    // A batch already sent goes to the bank twice only when the person confirms it; the run
    // records its file only while the batch is as the person was told.
    const SendingRecord before = sending_record(connection_, lote);
    if (before.situacao == "E" && !confirm_sending_again(lote, before)) return;
    SendScreen screen(connection_, lote);
    hand_over(screen.screen(), before);
    PluginSession session(connection_, "brevant", {});
    session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
        layout.operation, &screen.screen_ref, &screen.companion_ref);
    session.close();
}

void TF_Veska_Menu::B_Ler_RetornoClick(TObject*) {
    const std::string bank = Trim(E_Banco->Text());
    if (bank.empty()) throw Exception("Informe o banco do retorno (o código ou o nome, como itau)");
    if (!OD_Retorno->Execute()) return;
    const std::string file = OD_Retorno->FileName;
    if (!FileExists(file)) throw Exception("O arquivo de retorno \"" + file + "\" não existe");
    int codigo_banco = 0;
    const std::string operation = TryStrToInt(bank, codigo_banco) ? return_operation(connection_, codigo_banco)
                                                                   : "ex_processar_retorno_" + LowerCase(bank);
    ReturnScreen screen(file);
    PluginSession session(connection_, "brevant", {});
    session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
    session.close();
    // What the reading left: the return screen with its result table, until the person closes it.
    screen.screen().ShowModal();
}

}  // namespace host
