// What choosing a payment kind does on each bank page with a built-in list: the bank's code
// for the kind and the columns that go with it, by the position of the chosen item.
#include <algorithm>
#include <memory>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "modality/kind_lists.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace modality {
// The handlers here turn the position picked in a bank's combo into a kind code, store it in
// MODALIDADE_PAGAMENTO of the MainTable row and then adjust the columns that depend on it. That
// row is the shared state: the code has to be stored first, because the page routines read the
// kind back from it rather than from the combo. The Bradesco Pagfor and HSBC handlers go on to a
// routine that looks the kind up in a table and shows one inner page, while the others end in
// AjustaCamposModalidade. Many defaults are written only on a row being inserted, so choosing a
// kind again on an existing row keeps those values.
void only_page(TTabSheet& page);
}

namespace {

using modality::kind_code;

// Holds a reference to the dataset and looks a field up by name on each call, so it must not
// outlive the dataset. Nothing in it puts the dataset into edit mode; the caller's row has to be
// writable already.
struct Row {
    TDataSet& d;
    TField* f(const char* name) const { return d.FieldByName(name); }
    // False for a row in dsEdit, which is what keeps the defaults guarded by it away from existing
    // rows.
    bool insert() const { return d.State() == dsInsert; }
    void set(const char* name, std::string_view text) const { f(name)->SetAsString(std::string(text)); }
    // Clear leaves the field null, which is what IsNull tests such as the one before the 399
    // default look for. Calling set with "" assigns an empty text instead, so the two are not
    // interchangeable.
    void clear(std::initializer_list<const char*> names) const {
        for (const char* n : names) f(n)->Clear();
    }
    void contributor_cleared() const { clear({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); }
    void gps_cleared() const { clear({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }
    // Nulls branch, account and their digits but leaves CODIGO_BANCO_FORNECEDOR alone. Callers
    // that must drop the bank too clear it and BANCO_CREDITO separately.
    void account_cleared() const {
        clear({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
               "DIGITO_CONTA_FORNECEDOR"});
    }
    void bank(double code) const { f("CODIGO_BANCO_FORNECEDOR")->SetValue(Variant(code)); }
    // Reads the row, not the combo, so when the chosen item yields no code this is still the kind
    // stored before.
    std::string kind() const { return f("MODALIDADE_PAGAMENTO")->AsString(); }
};

// The payee's person type that a kind chosen on a new row defaults: a company when the payee's
// document (the row's, else the supplier's) is a CNPJ, so a CNPJ never goes out as a CPF.
std::string payee_person_type(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    std::string document = e.MainTable->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString();
    // Trim serves only to decide the fallback: a document made of blanks counts as missing.
    if (Trim(document).empty()) document = e.title_row()->FieldByName("CGC_FORNECEDOR")->AsString();
    // Counting digits alone lets formatted and bare documents agree: 12.345.678/0001-95 has 14
    // digits and gives "J", 123.456.789-09 has 11 and gives "F". Any count other than 14,
    // including 0 when both documents are empty, also gives "F".
    const auto digits = std::count_if(document.begin(), document.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits == 14 ? "J" : "F";
}

}  // namespace

// Completes the row's PIX key from the supplier's record, for the kinds paid by key. The two
// columns are checked separately: one already filled is kept, and only a null or empty one is
// looked up.
void modality::supplier_key(TF_Titulo_Pagar_Detalhe_Modalidade& f) {
    const Variant supplier = f.title_row()->FieldByName("CODIGO_FORNECEDOR")->Value();
    for (const char* column : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        TField* field = f.MainTable->FieldByName(column);
        if (!field->IsNull() && !field->AsString().empty()) continue;
        const Variant v = GetValorCampo("veska_mat.fornecedor", column, "Codigo_Fornecedor", "", supplier);
        // A null lookup result leaves the field as it was.
        if (!v.IsNull()) field->SetAsString(v.AsString());
    }
}

// A zeroed key is dropped by the control, so the arrows and Delete cannot change the chosen item.
// Characters arrive through the key press event, hence the twin handler below.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComboSemTecladoKeyDown(TObject*, Word& Key, TShiftState) { Key = 0; }

void TF_Titulo_Pagar_Detalhe_Modalidade::ComboSemTecladoKeyPress(TObject*, char& Key) { Key = 0; }

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(TObject*) {
    const Row r{*MainTable};
    const std::string_view code = kind_code(modality::kKindsBradescoPagfor, DBComboBox1->ItemIndex());
    // An item without a code ends the handler before the row or the pages are touched.
    if (code.empty()) return;
    r.set("MODALIDADE_PAGAMENTO", code);
    // Must follow the store above, since it picks the page from the row's kind.
    show_bradesco_pagfor_pages_of_kind();
    // The chosen page is the only one of the five with a tab, the tracked-slip page included.
    if (code == "30") field_rules_bradesco_pagfor();
    else Control<TTabSheet>("TabDDA")->SetTabVisible(false);
}

// The inner page of 237 Pagfor for the row's kind: its tab alone, and the fields it uses.
void TF_Titulo_Pagar_Detalhe_Modalidade::show_bradesco_pagfor_pages_of_kind() {
    const Row r{*MainTable};
    const std::string kind = r.kind();
    struct Page {
        const char* kind;
        const char* page;
        const char* caption;  // nullptr: kept
        bool value_read_only;
    };
    // Several kinds share a sheet: 01 and 05 use TabSheet_cc, while 03, 07 and 08 use
    // TabSheet_doc. The caption and the controls set further down are what tell them apart, so a
    // new kind on a shared sheet must set everything its neighbours change.
    static constexpr Page kPages[] = {{"01", "TabSheet_cc", "Crédito em Conta Corrente", false},
                                      {"02", "TabSheet_ChequeOp", nullptr, true},
                                      {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", false},
                                      {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false},
                                      {"07", "TabSheet_doc", "TED CIP", true},
                                      {"08", "TabSheet_doc", "TED STR", false},
                                      {"31", "TabSheet_terceiro", nullptr, true}};
    const Page* p = nullptr;
    for (const Page& candidate : kPages)
        if (kind == candidate.kind) p = &candidate;
    // A kind outside the table, 30 for one, leaves the pages and DBEdit1 as they were.
    if (!p) return;
    PageControl2->SetVisible(true);
    TTabSheet* page = Control<TTabSheet>(p->page);
    page->SetTabVisible(true);
    // The chosen page becomes active before the others are hidden, so the loop never hides the
    // active one.
    PageControl2->SetActivePage(page);
    // Only indices 0 to 3 are covered, so the control needs at least four pages. TabDDA is hidden
    // separately, by DBComboBox1Change.
    for (int i = 0; i < 4; ++i)
        if (PageControl2->Pages(i) != page) PageControl2->Pages(i)->SetTabVisible(false);
    if (p->caption) page->Caption = p->caption;
    // Written for each kind in the table, so the read-only state left by 02 is lifted when 01 is
    // chosen next.
    DBEdit1->ReadOnly = p->value_read_only;
    // Kinds 01 and 05 set the same four controls in opposite ways because they share the sheet;
    // each branch has to undo the other. INSTRUCAO is emptied in any dataset state, TIPO_DOCUMENTO
    // is defaulted only on a new row.
    if (kind == "01") {
        r.f("INSTRUCAO")->SetAsString("");
        Control<TLabel>("Label45")->SetVisible(true);
        Control<TcxDBRadioGroup>("AdrockRadioGroup5")->SetVisible(true);
        Control<TLabel>("Label3")->SetVisible(false);
        Control<TDBEdit>("AdrockDBDateTimeEdit1")->SetVisible(false);
        if (r.insert()) r.set("TIPO_DOCUMENTO", "05");
    } else if (kind == "05") {
        Control<TLabel>("Label45")->SetVisible(false);
        Control<TcxDBRadioGroup>("AdrockRadioGroup5")->SetVisible(false);
        Control<TLabel>("Label3")->SetVisible(true);
        Control<TDBEdit>("AdrockDBDateTimeEdit1")->SetVisible(true);
    } else if (kind == "03" || kind == "07" || kind == "08") {
        for (const char* group : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4"})
            Control<TcxDBRadioGroup>(group)->SetEnabled(true);
        // Label2 and its edit show for 07 and 08 and are hidden for 03, all on the same sheet.
        Control<TLabel>("Label2")->SetVisible(kind != "03");
        Control<TDBEdit>("AdrockDBDateTimeEdit4")->SetVisible(kind != "03");
        if (kind == "07" && r.insert()) r.set("CAMPO_LIVRE", "C");
        // The holder chosen decides which purposes the page offers.
        auto* holder = Control<TcxDBRadioGroup>("AdrockRadioGroup2");
        // The click handler is run by hand so that the purposes match the holder already stored,
        // without waiting for the user to click.
        if (holder->OnClick) holder->OnClick(holder);
    } else if (kind == "31" && r.f("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0) {
        // Runs the edit's exit handler as if the user had just left the field, so the bank already
        // on the row is processed. A bank of 0 skips this.
        auto* bank = Control<TDBEdit>("edBanco");
        if (bank->OnExit) bank->OnExit(bank);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(TObject*) {
    const Row r{*MainTable};
    const int item = DBComboBox2->ItemIndex();
    const std::string_view code = kind_code(modality::kKindsHSBC, item);
    if (code.empty()) return;
    r.set("MODALIDADE_PAGAMENTO", code);
    // The kinds paid into an account of bank 399 default the payee's bank and run its exit.
    const bool banco_399 = item <= 5 && item != 2;
    if (item <= 5) {
        // The default fills only a null bank: item 0 on an empty row gets 399, a bank already
        // entered stays, and item 2 leaves the column as it is.
        if (banco_399 && r.f("CODIGO_BANCO_FORNECEDOR")->IsNull()) r.bank(399);
        // Items 0 to 4 drop the INSS payment parameters; item 5 keeps them.
        if (item <= 4) r.gps_cleared();
        // Account type 1 is only a default for a new row, whereas item 3 below forces type 2 in
        // any state.
        if (item == 0 && r.insert()) r.f("TIPO_CONTA")->SetValue(Variant(1));
        if (item == 3) r.f("TIPO_CONTA")->SetValue(Variant(2));
        if (item == 5) r.f("FINALIDADE_DOC")->SetValue(Variant(95));
    } else {
        r.f("TIPO_CONTA")->SetValue(Variant(1));
        r.f("FINALIDADE_DOC")->SetValue(Variant(1));
        TField* bank = r.f("CODIGO_BANCO_FORNECEDOR");
        if (item == 6 && bank->IsNull()) r.bank(399);
        // The opposite of item 6: a 399 on the row, perhaps defaulted by an earlier choice, is
        // removed, while a bank such as 237 stays.
        if (item == 7 && !bank->IsNull() && bank->AsFloat() == 399) bank->Clear();
    }
    // Passing true selects the wording and rules of kChosen. The call comes after the store
    // because the page is found from the row's kind.
    show_hsbc_pages_of_kind(true);
    if (banco_399) {
        auto* payee_bank = Control<TDBEdit>("DBEdit6");
        if (payee_bank->OnExit) payee_bank->OnExit(payee_bank);
    }
}

// The inner page of 399 for the row's kind: its tab alone, and which edits are writable.
void TF_Titulo_Pagar_Detalhe_Modalidade::show_hsbc_pages_of_kind(bool just_chosen) {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    struct Page {
        const char* kind;
        const char* page;
        const char* caption;
        int purpose, branch, account, gps;  // 1 writable / shown, 0 read-only / hidden, -1 untouched
        int value;                          // 1 writable, -1 untouched
    };
    // Read 05 as an example: purpose 1 makes the radio group writable, branch 0 locks DBEdit7 and
    // DBEdit9, account 1 opens DBEdit8 and DBEdit10, gps 0 hides the GPS controls and value 1
    // unlocks DBEdit3.
    static constexpr Page kPages[] = {
        {"01", "TabSheet1", "Crédito em Conta Corrente", 1, 1, 1, 0, 1},
        {"02", "TabSheet1", "Crédito Administrativo", 1, 1, 0, 0, 1},
        {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", 1, 1, 1, 0, 1},
        {"05", "TabSheet1", "Crédito em Conta Poupança", 1, 0, 1, 0, 1},
        {"07", "TabSheet1", "Emissão de Cheque Salário", 1, 0, 0, 0, -1},
        // "Federeais" is the bank page's spelling.
        {"34", "TabSheet1", "Arrecadação de Tributos Federeais", 0, 0, 0, 1, -1},
        {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", -1, -1, -1, -1, -1},
        {"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", -1, -1, -1, -1, -1},
    };
    // The kind list's own wording and rules where they differ from the show's.
    static constexpr Page kChosen[] = {
        {"02", "TabSheet1", "Crédito Administrativo", 1, 1, 0, 0, -1},
        {"31", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", -1, -1, -1, -1, -1},
    };
    // The last match wins, so an entry of kChosen replaces the whole entry of kPages. Kind 02
    // chosen from the list therefore gets value -1 and DBEdit3 is left alone; shown without a
    // choice it gets 1 and is unlocked.
    const Page* p = nullptr;
    for (const Page& candidate : kPages)
        if (kind == candidate.kind) p = &candidate;
    if (just_chosen)
        for (const Page& candidate : kChosen)
            if (kind == candidate.kind) p = &candidate;
    if (!p) return;
    PageControl3->SetVisible(true);
    TTabSheet* page = Control<TTabSheet>(p->page);
    modality::only_page(*page);
    page->Caption = p->caption;
    // The colour follows the state so that a locked edit looks locked; -1 leaves both as the
    // previous kind set them.
    auto writable = [this](const char* edit, int state) {
        if (state < 0) return;
        auto* e = Control<TDBEdit>(edit);
        e->ReadOnly = state == 0;
        e->Color = state == 0 ? clMenu : clWindow;
    };
    if (p->purpose >= 0) Control<TcxDBRadioGroup>("AdrockDBRadioGroup12")->Properties.ReadOnly = p->purpose == 0;
    writable("DBEdit7", p->branch);
    writable("DBEdit9", p->branch);
    writable("DBEdit8", p->account);
    writable("DBEdit10", p->account);
    // The table holds only 1 and -1 here, so this can unlock DBEdit3 but never lock it.
    if (p->value > 0) Control<TDBEdit>("DBEdit3")->ReadOnly = false;
    if (p->gps >= 0) {
        Control<TLabel>("Label17")->SetVisible(p->gps == 1);
        for (const char* c : {"DBEdit11", "DBText4"}) Control<TDBEdit>(c)->SetVisible(p->gps == 1);
        Control<TSpeedButton>("SpeedButton9")->SetVisible(p->gps == 1);
    }
    // The collection kinds show the slip's bank and its bar-code type; chosen in the list, only
    // the HSBC slip (its bank defaulted to 399) runs the bank's exit.
    const bool exit_runs = just_chosen ? kind == "30" : kind == "30" || kind == "31";
    if (exit_runs && MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0) {
        auto* bank = Control<TDBEdit>("DBEdit13");
        if (bank->OnExit) bank->OnExit(bank);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(TObject*) {
    // The row is updated first so that the field adjustment works on the new kind. The adjustment
    // runs even when SetaModalidadeBrasil returns early.
    SetaModalidadeBrasil();
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaModalidadeBrasil() {
    const Row r{*MainTable};
    // Rows whose bank is null or other than 1 are left untouched, so a change event on another
    // bank's row does not overwrite its columns.
    if (r.f("CODIGO_BANCO_MODALIDADE")->IsNull() || r.f("CODIGO_BANCO_MODALIDADE")->AsFloat() != 1) return;
    r.gps_cleared();
    if (r.insert()) {
        r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
        // Written before the switch so that a case can replace it: on a new row item 3 ends with
        // "30" and item 11 with "98".
        r.set("FINALIDADE_DOC", "20");
    }
    const int item = dbFormaLancamento->ItemIndex();
    const std::string_view code = kind_code(modality::kKindsBrasil, item);
    if (code.empty()) return;
    r.set("MODALIDADE_PAGAMENTO", code);
    switch (item) {
        case 0: r.bank(1); r.contributor_cleared(); break;
        // Empties only the account and its digit; the branch stays on the row, unlike in case 5.
        case 1: r.set("CONTA_CORRENTE_FORNECEDOR", ""); r.set("DIGITO_CONTA_FORNECEDOR", ""); r.contributor_cleared(); break;
        case 2: r.contributor_cleared(); break;
        case 3: r.set("FINALIDADE_DOC", "30"); r.contributor_cleared(); break;
        case 4: if (r.insert()) r.set("FINALIDADE_DOC", "20"); break;
        case 5: r.clear({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"}); r.account_cleared(); break;
        default:
            // On a new row, item 11 turns the purpose from "20" to "98" and sets revenue code 6106
            // and a gross revenue of 0. On an existing row the default branch changes nothing.
            if (r.insert()) {
                r.set("FINALIDADE_DOC", "98");
                if (item == 11) {
                    r.set("CODIGO_RECEITA_TRIBUTO", "6106");
                    r.f("VALOR_RECEITA_BRUTA_ACUMULADA")->SetValue(Variant(0.0));
                }
            }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange(TObject*) {
    const Row r{*MainTable};
    r.gps_cleared();
    if (r.insert()) {
        r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
        // Lasts only for items whose case does not clear the contributor: item 5 keeps the 2, item
        // 0 nulls it again in the switch.
        r.f("TIPO_CONTRIBUINTE")->SetValue(Variant(2));
        r.set("FINALIDADE_DOC", "20");
    }
    const int item = dbFormaLancamentoReal->ItemIndex();
    const std::string_view code = kind_code(modality::kKindsReal, item);
    // An empty code keeps the stored kind, but the handler goes on, so the switch and the field
    // adjustment still run.
    if (!code.empty()) r.set("MODALIDADE_PAGAMENTO", code);
    switch (item) {
        case 0: r.bank(356); r.contributor_cleared(); break;
        case 1: r.set("CONTA_CORRENTE_FORNECEDOR", ""); r.set("DIGITO_CONTA_FORNECEDOR", ""); r.contributor_cleared(); break;
        case 2: r.contributor_cleared(); break;
        case 3:
            r.bank(356);
            r.set("CONTA_CORRENTE_FORNECEDOR", "");
            r.set("DIGITO_CONTA_FORNECEDOR", "");
            r.contributor_cleared();
            break;
        case 4:
            if (r.insert()) {
                r.set("FINALIDADE_DOC", "22");
                // "22" stands only when PAGAMENTO_FGTS holds something other than "0"; null or "0"
                // turns it into "98".
                TField* fgts = r.f("PAGAMENTO_FGTS");
                if (fgts->IsNull() || fgts->AsString() == "0") r.set("FINALIDADE_DOC", "98");
            }
            break;
        case 5: case 6: case 9: case 10: case 11: case 12:
            if (r.insert()) r.set("FINALIDADE_DOC", "22");
            break;
        case 7:
            if (r.insert()) {
                r.set("FINALIDADE_DOC", "22");
                r.set("CODIGO_RECEITA_TRIBUTO", "6106");
                r.f("VALOR_RECEITA_BRUTA_ACUMULADA")->SetValue(Variant(0.0));
            }
            break;
        // Items 13 to 16 write the purpose in any state, where the cases above them do so only on
        // a new row.
        case 13: r.set("FINALIDADE_DOC", "22"); break;
        case 14: r.set("FINALIDADE_DOC", "22"); r.set("NUMERO_PARCELA_NOTIFICACAO", "5"); break;
        case 15: r.set("FINALIDADE_DOC", "98"); break;
        case 16: r.set("FINALIDADE_DOC", "98"); r.contributor_cleared(); break;
        case 17: case 18: r.contributor_cleared(); break;
        default: break;
    }
    // The taxes are paid for the company itself: no payee.
    if ((item >= 5 && item <= 14) || item < 0) {
        // Has to come after the person type default: item 7 on a new row first gets "J" or "F" and
        // ends empty. A combo with nothing selected, item -1, clears the payee as well.
        r.set("RAZAO_SOCIAL_FAVORECIDO", "");
        r.set("TIPO_PESSOA_FAVORECIDO", "");
    }
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange(TObject*) {
    const Row r{*MainTable};
    r.gps_cleared();
    if (r.insert()) {
        r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
        // Applies to any item chosen on a new row.
        r.set("CODIGO_COMPENSACAO", "5");
    }
    const int item = dbFormaLancamentoUnb->ItemIndex();
    const std::string_view code = kind_code(modality::kKindsUnibanco, item);
    if (!code.empty()) r.set("MODALIDADE_PAGAMENTO", code);
    switch (item) {
        case 0: r.contributor_cleared(); if (r.insert()) r.set("FINALIDADE_DOC", "2"); break;
        case 1:
            r.contributor_cleared();
            if (r.insert()) {
                r.set("FINALIDADE_DOC", "2");
                r.set("CODIGO_COMPENSACAO", "5");
            }
            r.bank(409);
            break;
        // Empties the purpose in any state, while items 0, 1 and 3 only default it on a new row.
        case 2: r.contributor_cleared(); r.set("FINALIDADE_DOC", ""); r.bank(409); break;
        case 3: r.contributor_cleared(); r.bank(409); if (r.insert()) r.set("FINALIDADE_DOC", "7"); break;
        case 4: r.contributor_cleared(); break;
        case 5: r.contributor_cleared(); r.set("FINALIDADE_DOC", "9"); break;
        case 6:
            // Items 6 to 8 set the contributor type where items 0 to 5 clear the contributor; only
            // item 6, and only on a new row, also gets a revenue code.
            r.set("TIPO_CONTRIBUINTE", "1");
            r.set("FINALIDADE_DOC", "6");
            if (r.insert()) r.set("CODIGO_RECEITA_TRIBUTO", "6106");
            break;
        case 7: case 8: r.set("TIPO_CONTRIBUINTE", "1"); r.set("FINALIDADE_DOC", "6"); break;
        default: break;
    }
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange(TObject*) {
    const Row r{*MainTable};
    r.gps_cleared();
    // Both columns are nulled on each change, even for an item that yields no code.
    r.clear({"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
    if (r.insert()) r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
    const int item = dbFormaLancamentoCtb->ItemIndex();
    const std::string_view code = kind_code(modality::kKindsCitibank, item);
    if (!code.empty()) {
        r.set("MODALIDADE_PAGAMENTO", code);
        // The branch office survives only under "073". The comparison is on text, so the leading
        // zero counts; with no code the column is left alone.
        if (code != "073") r.clear({"CODIGO_FILIAL"});
    }
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange(TObject*) {
    const Row r{*MainTable};
    if (r.insert()) {
        r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
        r.f("TIPO_CONTRIBUINTE")->SetValue(Variant(2));
        r.set("FINALIDADE_DOC", "20");
    }
    // From here the decisions go by code, not by position, so they do not depend on the order of
    // the list.
    const std::string_view code = kind_code(modality::kKindsItau, dbFormaLancamentoItau->ItemIndex());
    if (!code.empty()) r.set("MODALIDADE_PAGAMENTO", code);
    if (code == "02" || code == "10") r.account_cleared();
    // Both PIX kinds go without bank and account. 45 pays by key, so the key is completed from the
    // supplier and the QR code dropped; 47 pays by QR code, so key and key type are dropped.
    if (code == "45" || code == "47") {
        if (code == "45") modality::supplier_key(*this);
        // The tab is made visible before it is activated.
        Control<TTabSheet>("tbPIX")->SetTabVisible(true);
        Control<TPageControl>("pgFormaLancItau")->SetActivePage(Control<TTabSheet>("tbPIX"));
        r.clear({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
        r.account_cleared();
        if (code == "45") r.clear({"PIX_QRCODE"});
        else r.clear({"TIPO_CHAVE", "CHAVE_PIX"});
        Control<TcxDBRadioGroup>("cxDBRG_itau_pix")->SetItemIndex(2);
    }
    // Tests the stored kind, so an item without a code keeps the INSS parameters of a row that is
    // already "16".
    if (r.kind() != "16") r.gps_cleared();
    Control<TTabSheet>("TabCreditoCCItau")->SetTabVisible(false);
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange(TObject*) {
    const Row r{*MainTable};
    r.gps_cleared();
    const int item = dbFormaLancamentoSantander->ItemIndex();
    const bool editing = r.d.State() == dsEdit || r.insert();
    // Item 0 is left out because its own branch below settles the bank as 33.
    if (editing && r.f("CODIGO_BANCO_MODALIDADE")->AsFloat() == 33 && item != 0) {
        if (const std::optional<Variant> found = modality::payee_bank_default(r.d)) {
            // An empty optional means there is no default and the row's bank stays; a default that
            // is present but null is stored as 0.
            r.bank(found->IsNull() ? 0 : found->AsFloat());
            // Looks the name up by the code just stored, so it must follow the bank assignment. A
            // null result empties BANCO_CREDITO, so the previous bank's name does not linger.
            const Variant name = GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                               r.f("CODIGO_BANCO_FORNECEDOR")->Value());
            r.set("BANCO_CREDITO", name.IsNull() ? std::string() : name.AsString());
        }
    }
    if (r.insert()) r.set("FINALIDADE_DOC", "20");
    const std::string_view code = kind_code(modality::kKindsSantander, item);
    if (!code.empty()) r.set("MODALIDADE_PAGAMENTO", code);
    if (item == 0) {
        r.set("CODIGO_COMPENSACAO", "000");
        // Compared as the field renders the code: a number renders "33", never "033".
        if (r.f("CODIGO_BANCO_FORNECEDOR")->AsString() != "033") {
            Application()->MessageBox("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco "
                                      "Santander para efetuar o pagamento!!",
                                      ".:: Somente Transferência Bancária ::.", MB_OK | MB_ICONINFORMATION);
            r.bank(33);
        }
    } else if (item == 1) {
        r.set("CODIGO_COMPENSACAO", "700");
    } else if (item == 3) {
        r.account_cleared();
    }
    if (r.kind() != "16") r.gps_cleared();
    const bool transfer = item == 0 || item == 1 || item == 2 || item == 3 || item == 8;
    // Only warns: the kind is already stored by now and the handler carries on. Items 0 to 3 and 8
    // never raise it, the others do when the title has a PAGFOR observation.
    if (!transfer && !title_row()->FieldByName("OBSERVACAO_PAGFOR")->AsString().empty())
        MessageDlg("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                   "envio.\r\nPor Favor verificar.",
                   mtWarning, {mbOK});
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange(TObject*) {
    const Row r{*MainTable};
    if (r.insert()) {
        r.set("TIPO_PESSOA_FAVORECIDO", payee_person_type(*this));
        r.f("TIPO_CONTRIBUINTE")->SetValue(Variant(2));
        r.set("FINALIDADE_DOC", "01");
    }
    const std::string_view code = kind_code(modality::kKindsBradescoCNAB240, DBCBFormaLancamentoBradesco->ItemIndex());
    if (!code.empty()) r.set("MODALIDADE_PAGAMENTO", code);
    if (code == "02") r.account_cleared();
    // Same rules as the Itaú PIX kinds: 45 keeps the key and drops the QR code, 47 the reverse,
    // and both lose bank and account.
    if (code == "45" || code == "47") {
        if (code == "45") modality::supplier_key(*this);
        TTabSheet* pix = Control<TTabSheet>("TabPix");
        pix->SetTabVisible(true);
        // The page control is taken from the tab itself, so no control name is needed here.
        pix->PageControl()->SetActivePage(pix);
        r.clear({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
        r.account_cleared();
        if (code == "45") r.clear({"PIX_QRCODE"});
        else r.clear({"TIPO_CHAVE", "CHAVE_PIX"});
    }
    if (r.kind() != "16") r.gps_cleared();
    AjustaCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeBancoListaChange(TObject* Sender) {
    const Row r{*MainTable};
    // The description is written only while the row is being edited or inserted, so a change event
    // during browsing does not touch it. A Sender that is not a lookup combo gives a null cast and
    // is skipped; the field adjustment runs either way.
    if (r.d.State() == dsEdit || r.insert())
        if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(Sender)) r.set("DESCRICAO_MODALIDADE", lookup->Text());
    AjustaCamposModalidade();
}
