// Rules bound to single controls of the bank pages: the DOC/TED page of 237 in the Pagfor
// layout, the purpose and document defaults, the payee name, the payee-bank lookups of the
// pages of 237 (Pagfor), 399 and 756 and the GPS code of 399.

#include <cmath>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

TField* column(Editor& e, const char* name) { return e.MainTable->FieldByName(name); }

void set(Editor& e, const char* name, const Variant& value) {
    TDataSet& row = *e.MainTable;
    if (!editing(row)) row.Edit();
    row.FieldByName(name)->SetValue(value);
}

// The bank's name, the empty text when there is none; the code is bound as a number.
std::string bank_name(Editor& e) {
    const Variant name = GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                       Variant(column(e, "CODIGO_BANCO_FORNECEDOR")->AsFloat()));
    return name.IsNull() ? std::string() : name.AsString();
}

constexpr const char* kBankSearch =
    "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\""
    "  FROM VESKA_FIN.BANCO"
    " WHERE NOME LIKE :WordSearch";

// ---- The DOC/TED page of 237, Pagfor layout.

// A same-holder DOC or TED offers only the purposes "1" and "12".
void doc_holder_click(Editor& e) {
    const bool same_holder = e.Control<TcxDBRadioGroup>("AdrockRadioGroup2")->ItemIndex() == 1;
    e.Control<TControl>("AdrockRadioGroup4")->SetVisible(same_holder);
    e.Control<TControl>("AdrockRadioGroup3")->SetVisible(!same_holder);
}

void doc_holder_exit(Editor& e) {
    if (!column(e, "FINALIDADE_DOC")->IsNull()) return;
    set(e, "FINALIDADE_DOC", Variant(1));
    auto* all_purposes = e.Control<TWinControl>("AdrockRadioGroup3");
    focus(all_purposes->Visible() ? all_purposes : e.Control<TWinControl>("AdrockRadioGroup4"));
}

// The credit pages' account types "1" and "2" are not this page's: they become "01".
void doc_purpose_exit(Editor& e) {
    TField* type = column(e, "TIPO_CONTA");
    if (!type->IsNull() && type->AsString() != "1" && type->AsString() != "2") return;
    set(e, "TIPO_CONTA", Variant("01"));
    focus(e.Control<TWinControl>("AdrockDBRadioGroup1"));
}

void doc_balance_time_exit(Editor& e) {
    TField* holder = column(e, "CAMPO_LIVRE");
    if (holder->IsNull() || (holder->AsString() != "C" && holder->AsString() != "D"))
        set(e, "CAMPO_LIVRE", Variant("C"));
    focus(e.Control<TWinControl>("AdrockRadioGroup2"));
}

// ---- Defaults written on leaving a control, only into an empty column.

void purpose_default(Editor& e) {
    if (column(e, "FINALIDADE_DOC")->IsNull()) set(e, "FINALIDADE_DOC", Variant(20));
}

void tracked_title_account_exit(Editor& e) {
    auto* document = e.Control<TWinControl>("cxDBRadioGroup18");
    if (!document->Visible() || !column(e, "TIPO_DOCUMENTO")->IsNull()) return;
    set(e, "TIPO_DOCUMENTO", Variant("01"));
    focus(document);
}

// A payee name makes the payee a person again; "J" is chosen after the name.
void payee_name_exit(Editor& e) {
    if (!column(e, "RAZAO_SOCIAL_FAVORECIDO")->AsString().empty()) set(e, "TIPO_PESSOA_FAVORECIDO", Variant("F"));
}

// ---- The payee-bank lookups.

// The payee's bank name is shown for convenience: a bank that cannot be read leaves it as it was.
void credit_name_ignoring_errors(Editor& e) {
    try {
        set(e, "BANCO_CREDITO", Variant(bank_name(e)));
    } catch (const Exception&) {
    }
}

void tracked_title_bank_exit(Editor& e) {
    credit_name_ignoring_errors(e);
    TField* bank = column(e, "CODIGO_BANCO_FORNECEDOR");
    e.Control<TControl>("Panel14")->SetVisible(!bank->IsNull() && bank->AsFloat() != 237);
}

void hsbc_credit_bank_exit(Editor& e) {
    TField* bank = column(e, "CODIGO_BANCO_FORNECEDOR");
    if (!bank->IsNull() && bank->AsFloat() != 0) credit_name_ignoring_errors(e);
}

// The 399 collection page, as the other collection pages: the label, then the bar-code type
// (the bank's default when the bank changed or no type is set). A bank that cannot be read
// stops here: it is never taken for an unknown one.
void hsbc_collection_bank_exit(Editor& e) {
    auto* type_edit = e.Control<TWinControl>("dbtTipoCodBarHSBC");
    TField* bank = column(e, "CODIGO_BANCO_FORNECEDOR");
    e.Control<TLabel>("Label21")->Caption = bank_name(e);
    const bool changed =
        !Trim(e.Control<TCustomEdit>("DBEdit13")->Text()).empty() && bank->AsFloat() != e.NovoCodBanco;
    TField* type = column(e, "ID_TIPO_CODBAR");
    if (!changed && !type->IsNull() && !type->AsString().empty()) {
        run_exit(type_edit);
        return;
    }
    const double defaulted = TipoCodBarPadrao(bank->AsFloat());
    e.NovoCodBanco = bank->IsNull() ? 0 : bank->AsFloat();
    if (defaulted > 0) {
        set(e, "ID_TIPO_CODBAR", Variant(defaulted));
        run_exit(type_edit);
    }
    run_exit(type_edit);
}

void sicoob_credit_bank_exit(Editor& e) {
    if (Trim(e.Control<TCustomEdit>("DBEdit156")->Text()).empty()) return;
    const std::string name = bank_name(e);
    if (name.empty()) {
        MessageDlg("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, {mbOK});
        set(e, "BANCO_CREDITO", Variant::Null());
        Abort();
    }
    set(e, "BANCO_CREDITO", Variant(name));
}

struct PayeeBank {
    const char* page;
    const char* edit;
    const char* button;
    void (*exit)(Editor&);  // nullptr: the edit has none
};

const PayeeBank kPayeeBanks[] = {
    {"TabSheet_cc", "DBEdit19", "SpeedButton2", nullptr},  // the editor's own DBEdit19Exit
    {"TabSheet_doc", "DBEdit26", "SpeedButton3", nullptr},
    {"TabDDA", "DBEdit115", "SpeedButton4", tracked_title_bank_exit},
    {"TabSheet1", "DBEdit6", "SpeedButton8", hsbc_credit_bank_exit},
    {"TabSheet2", "DBEdit13", "SpeedButton10", hsbc_collection_bank_exit},
    {"TbSCreditoCCSicoob", "DBEdit156", "SpeedButton29", sicoob_credit_bank_exit},
};

// The DOC/TED page's edit has no exit: the name is read through the credit page's edit, when
// that one shows a bank.
void bank_search(Editor& e, const PayeeBank& p) {
    focus(e.Control<TWinControl>(p.edit));
    const Variant chosen = search(kBankSearch, 2, true);
    if (chosen.IsNull()) return;
    set(e, "CODIGO_BANCO_FORNECEDOR", Variant(chosen.AsFloat()));
    if (p.exit) {
        run_exit(e.Control<TWinControl>(p.edit));
        return;
    }
    auto* credit_edit = e.Control<TCustomEdit>("DBEdit19");
    if (std::string(p.edit) == "DBEdit19" || !Trim(credit_edit->Text()).empty()) run_exit(credit_edit);
}

// ---- The GPS code of 399.

// The description and id of the typed code; a code not found leaves the description empty and
// the id as it was, with no message.
void gps_code_exit(Editor& e) {
    TField* code = column(e, "CODIGO_PARAMETRO_PAG_INSS");
    if (code->IsNull() || code->AsFloat() == 0) return;
    try {
        const Variant key = Variant::FromInt64(static_cast<int64_t>(std::llround(code->AsFloat())));
        const Variant text = GetValorCampo("VESKA_RH.PARAMETRO_PAGAMENTO_INSS", "DESCRICAO",
                                           "CODIGO", "", key);
        set(e, "DESCRICAO_PARAMETRO_PAG_INSS", Variant(text.IsNull() ? std::string() : text.AsString()));
        const Variant id = GetValorCampo("VESKA_RH.PARAMETRO_PAGAMENTO_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                                         "CODIGO", "", key);
        if (!id.IsNull()) set(e, "ID_PARAMETRO_PAGAMENTO_INSS", Variant(id.AsFloat()));
    } catch (const Exception&) {
        // The description is shown for convenience; a code that cannot be read leaves it.
    }
}

void gps_code_search(Editor& e) {
    auto* edit = e.Control<TWinControl>("DBEdit11");
    focus(edit);
    const Variant chosen = search_inss_code();
    if (chosen.IsNull()) return;
    set(e, "CODIGO_PARAMETRO_PAG_INSS", Variant(chosen.AsFloat()));
    gps_code_exit(e);
}

// ---- Controls the pages lack, under their own names.

TcxDBRadioGroup* radio(Editor& e, Builder& b, const char* page, const char* name, const char* field) {
    if (auto* existing = dynamic_cast<TcxDBRadioGroup*>(e.FindComponent(name))) return existing;
    TcxDBRadioGroup* group = b.db_radio(*e.Control<TWinControl>(page), name, field, {});
    group->DataBinding.DataSource = e.DS_Titulo_Modalidade;
    return group;
}

TWinControl* edit(Editor& e, Builder& b, const char* parent, const char* name, const char* field) {
    if (auto* existing = dynamic_cast<TWinControl*>(e.FindComponent(name))) return existing;
    TDBEdit* made = b.db_edit(*e.Control<TWinControl>(parent), name, field);
    made->DataSource = e.DS_Titulo_Modalidade;
    return made;
}

void items(TcxDBRadioGroup& group, std::initializer_list<std::pair<const char*, const char*>> list) {
    group.Properties.Items.clear();
    for (const auto& [caption, value] : list) group.Properties.Items.push_back({caption, Variant(value)});
}

// A search button right after its edit on the edit's parent, where a person looks for it.
void beside(TControl& button, TControl& edit) {
    TWinControl* parent = edit.Parent();
    std::vector<TControl*> after;
    bool past = false;
    for (TControl* c : parent->controls()) {
        if (past && c != &button) after.push_back(c);
        if (c == &edit) past = true;
    }
    button.SetParent(nullptr);
    button.SetParent(parent);
    for (TControl* c : after) {
        c->SetParent(nullptr);
        c->SetParent(parent);
    }
}

void build_field_exit_controls(Editor& e) {
    Builder b(e);
    items(*radio(e, b, "TabSheet_doc", "AdrockRadioGroup2", "CAMPO_LIVRE"),
          {{"C (Outra Titularidade)", "C"}, {"D (Mesma Titularidade)", "D"}});
    items(*radio(e, b, "TabSheet_doc", "AdrockRadioGroup3", "FINALIDADE_DOC"),
          {{"Crédito em Conta Corrente", "1"},
           {"Pagamento de Aluguel/Condomínios", "2"},
           {"Pagamento de Duplicatas/Títulos", "3"},
           {"Pagamento de Dividendos", "4"},
           {"Pagamento de Mensalidades Escolares", "5"},
           {"Pagamento de Salários", "6"},
           {"Pagamento de Fornec/Honor.", "7"},
           {"Operações de Câmbio/Fundos/Bolsa Valores", "8"},
           {"Repasse Arrec./Pagto Tributos", "9"},
           {"Transferência Internac. em Reais", "10"},
           {"DOC/TED para Poupança", "11"},
           {"DOC/TED para Depósito Judicial", "12"},
           {"Pensão Alimentícia", "13"},
           {"Restituição de Imposto de Renda", "14"},
           {"Outros", "99"}});
    items(*radio(e, b, "TabSheet_doc", "AdrockRadioGroup4", "FINALIDADE_DOC"),
          {{"Crédito em Conta Corrente", "1"}, {"DOC para Depósito Judicial", "12"}});
    items(*radio(e, b, "TabSheet_doc", "AdrockDBRadioGroup1", "TIPO_CONTA"),
          {{"Conta Corrente Individual", "01"},
           {"Conta Poupança Individual", "02"},
           {"Cota Depósito judicial/Dep. consignação Individual", "03"},
           {"Conta Corrente Conjunta", "11"},
           {"Conta Poupança Conjunta", "12"},
           {"Conta depósito judicial/Dep. consignação conjunta", "13"}});
    edit(e, b, "TabSheet_doc", "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO");

    TcxDBRadioGroup* hsbc_account = radio(e, b, "TabSheet1", "AdrockDBRadioGroup6", "TIPO_CONTA");
    if (hsbc_account->Properties.Items.empty()) items(*hsbc_account, {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}});
    edit(e, b, "TabSheet1", "DBEdit5", "CNPJ_CPF_FAVORECIDO");
    TcxDBRadioGroup* dda_account = radio(e, b, "TabDDA", "cxDBRadioGroup10", "TIPO_CONTA");
    if (dda_account->Properties.Items.empty()) items(*dda_account, {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}});
    TcxDBRadioGroup* dda_document = radio(e, b, "TabDDA", "cxDBRadioGroup18", "TIPO_DOCUMENTO");
    if (dda_document->Properties.Items.empty())
        items(*dda_document, {{"Nota Fiscal / Fatura", "01"}, {"Fatura", "02"}, {"Nota Fiscal", "03"},
                              {"Duplicata", "04"}, {"Outros", "05"}});

    edit(e, b, "TabBradesco", "DBEdit32", "RAZAO_SOCIAL_FAVORECIDO");
    edit(e, b, "pnlSofisaFavorecido", "edtSofisaFavorecido", "RAZAO_SOCIAL_FAVORECIDO");
    edit(e, b, "PnlBanrisulFavorecido", "edtBanrisulFavorecido", "RAZAO_SOCIAL_FAVORECIDO");
    edit(e, b, "PnlSafraFavorecido", "edtSafraFavorecido", "RAZAO_SOCIAL_FAVORECIDO");
    edit(e, b, "TabHSBC", "DBEdit4", "RAZAO_SOCIAL_FAVORECIDO");

    for (const PayeeBank& p : kPayeeBanks) {
        edit(e, b, p.page, p.edit, "CODIGO_BANCO_FORNECEDOR");
        if (!e.FindComponent(p.button)) b.add<TSpeedButton>(*e.Control<TWinControl>(p.page), p.button);
        beside(*e.Control<TControl>(p.button), *e.Control<TControl>(p.edit));
    }
    if (!e.FindComponent("Label21")) b.add<TLabel>(*e.Control<TWinControl>("TabSheet2"), "Label21");
}

TKeyEvent f3_clicks(Editor& e, const char* button) {
    return [&e, button](TObject*, Word& key, TShiftState) {
        // A search button the show disabled is not reached through its key either.
        if (key == VK_F3 && e.Control<TControl>(button)->Enabled()) e.Control<TControl>(button)->Click();
    };
}

}  // namespace

void bind_field_exits(Editor& e) {
    build_field_exit_controls(e);
    auto on_exit = [&e](const char* name, void (*handler)(Editor&)) {
        e.Control<TWinControl>(name)->OnExit = exit_once([&e, handler] { handler(e); });
    };
    e.Control<TControl>("AdrockRadioGroup2")->OnClick = [&e](TObject*) { doc_holder_click(e); };
    on_exit("AdrockRadioGroup2", doc_holder_exit);
    on_exit("AdrockRadioGroup3", doc_purpose_exit);
    on_exit("AdrockDBDateTimeEdit4", doc_balance_time_exit);
    on_exit("AdrockDBRadioGroup6", purpose_default);
    on_exit("DBEdit5", purpose_default);
    on_exit("cxDBRadioGroup10", tracked_title_account_exit);
    for (const char* name : {"DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido", "DBEdit4"})
        on_exit(name, payee_name_exit);

    for (const PayeeBank& p : kPayeeBanks) {
        auto* code = e.Control<TWinControl>(p.edit);
        if (p.exit) code->OnExit = exit_once([&e, &p] { p.exit(e); });
        code->OnKeyDown = f3_clicks(e, p.button);
        e.Control<TControl>(p.button)->OnClick = [&e, &p](TObject*) { bank_search(e, p); };
    }

    on_exit("DBEdit11", gps_code_exit);
    e.Control<TWinControl>("DBEdit11")->OnKeyDown = f3_clicks(e, "SpeedButton9");
    e.Control<TControl>("SpeedButton9")->OnClick = [&e](TObject*) { gps_code_search(e); };
}

void bind_field_exits_and_buttons(Editor& e) {
    bind_field_exits(e);
    bind_clear_buttons(e);
    bind_bank_registry_buttons(e);
}

}  // namespace modality
