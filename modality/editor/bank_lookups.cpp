// The bank lookups of the editor's pages, one table for both kinds of page: a credit page writes
// the payee bank's name into BANCO_CREDITO; a collection page shows the slip bank's name in its
// label and, when the bank changed, loads the bank's default bar-code type. Then the Citibank
// branch of the 745 credit page, searched in and checked against its fixed list.

#include <memory>

#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

enum class Rule {
    CreditKeepsEmpty,    // bank 1: an empty code leaves the name; bank 1 empties the clearing code
    CreditClearsEmpty,   // an empty code clears the name, an unknown bank gives an empty name
    CreditWarns,         // as above, and an unknown bank is reported (the code stays)
    CreditRefuses,       // blanks pass; an unknown bank is reported and refused
    Collection,          // the label and the bar-code type
    CollectionWarns,     // as above, and an unknown bank is reported
};

enum class F3 { Always, ButtonEnabled, EditEnabled };

struct BankLookup {
    int bank;
    const char* page;
    const char* code_edit;
    const char* label;      // collection pages: the bank's name; credit pages write BANCO_CREDITO
    const char* type_edit;  // collection pages: the bar-code type, whose exit redraws the slip
    const char* button;
    Rule rule;
    F3 f3;
};

// clang-format off
const BankLookup kLookups[] = {
    {1,   "TabCreditoCCBB",          "dbeCodBancoForn",            nullptr, nullptr, "psqBancoBB1",   Rule::CreditKeepsEmpty, F3::Always},
    {356, "TabCreditoCCReal",        "dbeCodBancoFornReal",        nullptr, nullptr, "psqBancoReal1", Rule::CreditClearsEmpty, F3::ButtonEnabled},
    {409, "TabCreditoCCUnb",         "dbeCodBancoFornUnb",         nullptr, nullptr, "psqBancoUnb1",  Rule::CreditClearsEmpty, F3::Always},
    {745, "TabCreditoCCCtb",         "dbeCodBancoFornCtb",         nullptr, nullptr, "psqBancoCtb1",  Rule::CreditClearsEmpty, F3::Always},
    {341, "TabCreditoCCItau",        "dbeCodBancoFornItau",        nullptr, nullptr, "psqBancoItau1", Rule::CreditClearsEmpty, F3::Always},
    {33,  "TabCreditoCCSantander",   "dbeCodBancoFornSantander",   nullptr, nullptr, "psqBancoSantander1", Rule::CreditClearsEmpty, F3::Always},
    {237, "TabCreditoCCBradesco",    "dbeCodBancoFornBradesco",    nullptr, nullptr, "psqBancoBradesco", Rule::CreditWarns, F3::Always},
    {41,  "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor", nullptr, nullptr, "btnBanrisulBancoFornecedor", Rule::CreditRefuses, F3::Always},
    {422, "tabSafraContaCorrente",   "edtSafraBancoFornecedor",    nullptr, nullptr, "btnSafraBancoFornecedor", Rule::CreditRefuses, F3::Always},
    {637, "tabSofisaContaCorrente",  "edtSofisaBancoFornecedor",   nullptr, nullptr, "btnSofisaBancoFornecedor", Rule::CreditRefuses, F3::Always},

    {237, "TabSheet_terceiro",       "edBanco",                    "lbbanco",  "dbtTipoCodBar",   "B_Banco_Pagfor", Rule::Collection, F3::Always},
    {1,   "TabDupBancariaBB",        "dbtCodBancoFornBB",          "lblBancoForn", "dbtTipoCodBarBB", "psqBancoBB", Rule::Collection, F3::EditEnabled},
    {356, "TabDupBancariaReal",      "dbtCodBancoFornReal",        "lblBancoFornReal", "dbtTipoCodBarReal", "psqBancoReal", Rule::Collection, F3::EditEnabled},
    {409, "TabDupBancariaUnb",       "dbtCodBancoFornUnb",         "lblBancoFornUnb", "dbtTipoCodBarUnb", "psqBancoUnb", Rule::Collection, F3::EditEnabled},
    {745, "TabDupBancariaCtb",       "dbtCodBancoFornCtb",         "lblBancoFornCtb", "dbtTipoCodBarCtb", "psqBancoCtb", Rule::Collection, F3::EditEnabled},
    {341, "TabDupBancariaItau",      "dbtCodBancoFornItau",        "lblBancoFornItau", "dbtTipoCodBarItau", "psqBancoItau", Rule::Collection, F3::EditEnabled},
    {33,  "TabDupBancariaSantander", "dbtCodBancoFornSantander",   "lblBancoFornSantander", "dbtTipoCodBarSantander", "psqBancoSantander", Rule::Collection, F3::EditEnabled},
    {237, "TabDupBancariaBradesco",  "dbtCodBancoFornBradesco",    "lblBancoFornBradesco", "dbtTipoCodBarBradesco", "psqBancoBradesco1", Rule::CollectionWarns, F3::EditEnabled},
    {756, "TbSDupBancariaSicoob",    "DBEdtCodBancoFornSicoob",    "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", "SpBBancoFornSicoob", Rule::Collection, F3::Always},
    {41,  "tabBanrisulTT",           "edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", "btnBanrisulBancoTT", Rule::Collection, F3::Always},
    {422, "tabSafraTitulo",          "edtSafraBancoFornecedorTT",  "LblBancoFornSafra", "edtSafraTipoCodBarraTT", "btnSafraBancoTT", Rule::Collection, F3::Always},
    {637, "tabSofisaTT",             "edtSofisaBancoFornecedorTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", "btnSofisaBancoTT", Rule::Collection, F3::Always},
};
// clang-format on

bool collection(const BankLookup& p) { return p.rule == Rule::Collection || p.rule == Rule::CollectionWarns; }

TField* bank_field(Editor& e) { return e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR"); }

// The bank's name, the empty text when there is none. The code is bound as a number, so "033"
// and "33" are the same bank; a database error reaches the caller.
std::string bank_name(TField& code) {
    const Variant name = GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", Variant(code.AsFloat()));
    return name.IsNull() ? std::string() : name.AsString();
}

void credit_exit(Editor& e, const BankLookup& p) {
    TDataSet& row = *e.MainTable;
    TField* code = bank_field(e);
    auto* edit = e.Control<TCustomEdit>(p.code_edit);
    switch (p.rule) {
    case Rule::CreditKeepsEmpty:
        if (code->IsNull()) return;
        set_column(row, "BANCO_CREDITO", bank_name(*code));
        if (code->AsFloat() == 1) set_column(row, "CODIGO_COMPENSACAO", "");
        return;
    case Rule::CreditClearsEmpty:
    case Rule::CreditWarns:
        set_column(row, "BANCO_CREDITO", code->IsNull() ? std::string() : bank_name(*code));
        if (p.rule == Rule::CreditWarns && row.FieldByName("BANCO_CREDITO")->AsString().empty()) {
            MessageDlg("Banco não encontrado. Verifique!", mtError, {mbOK});
            focus(edit);
        }
        return;
    case Rule::CreditRefuses: {
        if (Trim(edit->Text()).empty()) return;
        const std::string name = bank_name(*code);
        if (name.empty()) {
            MessageDlg("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, {mbOK});
            set_column(row, "BANCO_CREDITO", "");
            Abort();
        }
        set_column(row, "BANCO_CREDITO", name);
        return;
    }
    default:
        return;
    }
}

// The label, then the bar-code type: a bank typed anew brings its default type; the same bank
// keeps the present type. A database error of the name's lookup stops here, as on the credit
// pages: a bank that could not be read is never taken for an unknown one.
void collection_exit(Editor& e, const BankLookup& p) {
    TDataSet& row = *e.MainTable;
    TField* code = bank_field(e);
    auto* edit = e.Control<TCustomEdit>(p.code_edit);
    auto* label = e.Control<TLabel>(p.label);
    auto* type_edit = e.Control<TWinControl>(p.type_edit);
    label->Caption = bank_name(*code);
    if (p.rule == Rule::CollectionWarns && label->Caption.empty() && !code->IsNull()) {
        MessageDlg("Banco não encontrado. Verifique!", mtError, {mbOK});
        focus(edit);
    }
    const bool changed = !Trim(edit->Text()).empty() && code->AsFloat() != e.NovoCodBanco;
    TField* type = row.FieldByName("ID_TIPO_CODBAR");
    if (!changed && !type->IsNull() && !type->AsString().empty()) {
        run_exit(type_edit);
        return;
    }
    const double defaulted = TipoCodBarPadrao(code->AsFloat());
    e.NovoCodBanco = code->IsNull() ? 0 : code->AsFloat();
    if (defaulted > 0) {
        if (!editing(row)) row.Edit();
        type->SetAsFloat(defaulted);
        run_exit(type_edit);
    }
    run_exit(type_edit);
}

void bank_search(Editor& e, const BankLookup& p) {
    auto* edit = e.Control<TWinControl>(p.code_edit);
    focus(edit);
    const Variant chosen = search(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\""
        "  FROM VESKA_FIN.BANCO"
        " WHERE NOME LIKE :WordSearch",
        2, true);
    if (chosen.IsNull()) return;
    TDataSet& row = *e.MainTable;
    if (!editing(row)) row.Edit();
    bank_field(e)->SetAsFloat(chosen.AsFloat());
    run_exit(edit);
}

bool f3_acts(Editor& e, const BankLookup& p) {
    // F3 is the search button's key: a button the show disabled is not reached through it.
    if (!e.Control<TControl>(p.button)->Enabled()) return false;
    switch (p.f3) {
    case F3::ButtonEnabled: return e.Control<TControl>(p.button)->Enabled();
    case F3::EditEnabled: return e.Control<TControl>(p.code_edit)->Enabled();
    default: return true;
    }
}

// The Citibank branch: the search offers the whole list and writes the chosen code; leaving
// the edit shows the branch's name, the code compared as text.
void branch_search(Editor& e) {
    focus(e.Control<TWinControl>("dbeFilialCitiBank"));
    const Variant chosen = search(e.filial_citibank_sql(), 1, false);
    if (chosen.IsNull()) return;
    set_column(*e.MainTable, "CODIGO_FILIAL", chosen.AsString());
}

void branch_exit(Editor& e) {
    auto* label = e.Control<TLabel>("lblFilialCitiBank");
    if (!e.MainTable || e.MainTable->FieldByName("CODIGO_FILIAL")->AsString().empty()) {
        label->Caption = "";
        return;
    }
    std::unique_ptr<TQuery> q(new TQuery(nullptr));
    q->DatabaseName = "Data_Base";
    q->SQL.SetText("SELECT /*PRG #6018 */ * FROM (" + e.filial_citibank_sql() + ") WHERE \"Código\" = :codigo_filial");
    q->ParamByName("codigo_filial")->SetValue(Variant(e.MainTable->FieldByName("CODIGO_FILIAL")->AsString()));
    q->Open();
    label->Caption = q->IsEmpty() ? std::string() : q->FieldByName("Filial")->AsString();
}

// Controls the page builders did not make, under their own names.
void build_controls(Editor& e) {
    Builder b(e);
    auto add_edit = [&](const char* page, const char* name) {
        if (e.FindComponent(name)) return;
        b.db_edit(*e.Control<TWinControl>(page), name, "CODIGO_BANCO_FORNECEDOR")->DataSource = e.DS_Titulo_Modalidade;
    };
    for (const BankLookup& p : kLookups) {
        add_edit(p.page, p.code_edit);
        if (!e.FindComponent(p.button)) b.add<TSpeedButton>(*e.Control<TWinControl>(p.page), p.button);
        if (p.label && !e.FindComponent(p.label)) b.add<TLabel>(*e.Control<TWinControl>(p.page), p.label);
    }
    auto* panel = e.Control<TWinControl>("pnlFilialCCCtb");
    if (!e.FindComponent("psqFilialCitiBank")) b.add<TSpeedButton>(*panel, "psqFilialCitiBank");
    if (!e.FindComponent("lblFilialCitiBank")) b.add<TLabel>(*panel, "lblFilialCitiBank");
}

}  // namespace

void bind_bank_lookups(Editor& e) {
    build_controls(e);
    for (const BankLookup& p : kLookups) {
        auto* edit = e.Control<TWinControl>(p.code_edit);
        if (collection(p))
            edit->OnExit = exit_once([&e, &p] { collection_exit(e, p); });
        else
            edit->OnExit = exit_once([&e, &p] { credit_exit(e, p); });
        edit->OnKeyDown = [&e, &p](TObject*, Word& key, TShiftState) {
            if (key == VK_F3 && f3_acts(e, p)) e.Control<TControl>(p.button)->Click();
        };
        e.Control<TControl>(p.button)->OnClick = [&e, &p](TObject*) { bank_search(e, p); };
    }
    auto* branch = e.Control<TWinControl>("dbeFilialCitiBank");
    branch->OnExit = [&e](TObject*) { branch_exit(e); };
    branch->OnKeyDown = [&e](TObject*, Word& key, TShiftState) {
        if (key == VK_F3 && e.Control<TControl>("psqFilialCitiBank")->Enabled())
            e.Control<TControl>("psqFilialCitiBank")->Click();
    };
    e.Control<TControl>("psqFilialCitiBank")->OnClick = [&e](TObject*) { branch_search(e); };
}

}  // namespace modality
