// The field rules of the modality editor: for the row's paying bank and kind, which inner page
// of the bank page is active, which tabs, panels and options show or are enabled, a few
// defaults; then the common tail that fills the payee, payer and drawer of every row.
#include <algorithm>
#include <span>
#include <vector>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/SysUtils.h"

namespace {

// Whether the kind is one of the codes of a list written "01 05 10" (exact comparison).
bool one_of(const std::string& kind, std::string_view codes) {
    // Walks the list blank by blank and compares whole codes, so "01" does not match inside "101".
    // With "071 072 073 083" and kind "073" the starts are 0, 4 and 8, and the third comparison
    // returns true. An empty kind matches nothing while the lists keep single blanks between codes
    // and none in front.
    size_t start = 0;
    while (start < codes.size()) {
        size_t end = codes.find(' ', start);
        if (end == std::string_view::npos) end = codes.size();
        if (codes.substr(start, end - start) == kind) return true;
        start = end + 1;
    }
    return false;
}

// NULL and an empty string count alike as not filled; the tail relies on this to decide which
// columns may take a default.
bool empty(TField* f) { return f->IsNull() || f->AsString().empty(); }

// One row of a bank's table: the kinds, the inner page made active with the only tab shown,
// the payee and CPF/CNPJ panels, the tax panels shown (the others of the family hidden;
// nullptr: unchanged), the panels hidden with the others unchanged, and the caption of the
// fiscal-period label (nullptr: unchanged).
struct FieldRow {
    // The first row listing a kind wins, so a kind belongs in one row of a table; a second mention
    // further down would have no effect.
    std::string_view kinds;
    // Component name of the tab sheet. The Santander rules build a string_view from it without a
    // null test, so rows of that table must name a page.
    const char* page;
    bool payee;
    bool cpf;
    // Letters from Family::panels, in no particular order. A non-null list decides every panel of
    // the family: those named are shown, the rest hidden. A letter the family lacks has no effect.
    const char* shown;
    // Applied after the shown letters, so it would win if a row gave both; with no shown list it
    // hides the named panels and leaves the others alone.
    const char* hidden;
    // A row may carry a caption only when its Family names a label, because the label is looked up
    // without a null test.
    const char* label;
};

// The controls of one bank's family.
struct Family {
    const char* pages;  // the inner page control
    const char* payee;
    const char* cpf;
    // The letter is the key the rows use in their shown and hidden lists, so it must be unique
    // within a family.
    std::vector<std::pair<char, std::string>> panels;  // letter, panel
    const char* label;
};

// Panel names are built by appending the bank's suffix: "Santander" gives "pnlFGTSSantander" for
// F. The exercise panel is passed whole because bank 356 uses "pnlDataExercicio" without a suffix.
// The callers take just the panels from the result and set payee, CPF and label names themselves.
Family family(const std::string& suffix, const std::string& exercise_panel, const char* label, bool document_panel) {
    Family f{nullptr, nullptr, nullptr, {}, label};
    f.panels = {{'F', "pnlFGTS" + suffix},          {'E', exercise_panel},
                {'P', "pnlParcelaTributo" + suffix}, {'R', "pnlReceitaTributo" + suffix},
                {'O', "pnlValorOutrasEntidades" + suffix}, {'I', "pnlIeTributo" + suffix},
                {'D', "pnlDividaAtivaTributo" + suffix}, {'S', "pnlTipoServicoTributo" + suffix},
                {'K', "pnlContribuinte" + suffix}};
    // N exists for this suffix alone; kind "16" of kBrasil shows it and the other tax rows, which
    // leave it out, hide it.
    if (suffix == "BB") f.panels.push_back({'N', "pnlNumReferenciaBB"});
    // T is asked for by Unibanco, where kind "07" shows it and kinds "05" and "06" hide it by
    // omission.
    if (document_panel) f.panels.push_back({'T', "pnlTipoDocumentoTribUnb"});
    return f;
}

}  // namespace

namespace modality {

// Makes `page` the active page of its control and the only one whose tab shows.
void only_page(TTabSheet& page) {
    // The page is shown and activated before the loop hides the others, so the tab sheets being
    // hidden no longer include the active one. Calling it again for the same page gives the same
    // result.
    TPageControl* control = page.PageControl();
    page.SetTabVisible(true);
    control->SetActivePage(&page);
    for (int i = 0; i < control->PageCount(); ++i)
        if (control->Pages(i) != &page) control->Pages(i)->SetTabVisible(false);
}

}  // namespace modality

namespace {

// Applies the row of the table that lists the kind; returns it (nullptr: no row lists it).
const FieldRow* apply_table(TF_Titulo_Pagar_Detalhe_Modalidade& f, const std::string& kind, const Family& fam,
                            std::span<const FieldRow> table, const char* payee, const char* cpf) {
    // A kind that no row lists returns here before any control is touched, so the page keeps
    // whatever the previous row left on it. Callers with kinds of their own, such as PIX, handle
    // them separately.
    const auto it = std::find_if(table.begin(), table.end(), [&](const FieldRow& r) { return one_of(kind, r.kinds); });
    if (it == table.end()) return nullptr;
    if (it->page) modality::only_page(*f.Control<TTabSheet>(it->page));
    // Unlike the tax panels, these two have no "unchanged" value: a matching row sets both each
    // time.
    f.Control<TPanel>(payee)->SetVisible(it->payee);
    f.Control<TPanel>(cpf)->SetVisible(it->cpf);
    for (const auto& [letter, panel] : fam.panels) {
        // Both directions are set, so panels left visible by an earlier kind disappear. For bank
        // 356 kind "19" the list "S" shows the service panel and hides the other eight.
        if (it->shown) f.Control<TPanel>(panel)->SetVisible(std::string_view(it->shown).find(letter) != std::string_view::npos);
        if (it->hidden && std::string_view(it->hidden).find(letter) != std::string_view::npos)
            f.Control<TPanel>(panel)->SetVisible(false);
    }
    if (it->label) f.Control<TLabel>(fam.label)->Caption = it->label;
    // The pointer leads into the caller's table, not into a copy, so the table has to outlive its
    // use; the tables passed here are constants of this file.
    return &*it;
}

// Kind "11" of banks 1 and 356: the collection page, and the tax page with the FGTS panel
// only for an FGTS payment; otherwise the purpose is collection ("98").
void fgts_bill(TF_Titulo_Pagar_Detalhe_Modalidade& f, const Family& fam, const std::string& sfx,
               std::initializer_list<const char*> hidden_pages) {
    // Besides arranging controls this can write to the row, so running the rules again may change
    // data as well as the display.
    TDataSet& row = *f.MainTable;
    // The flag must be exactly "1"; NULL or other text is treated as an ordinary collection bill.
    const bool fgts = row.FieldByName("PAGAMENTO_FGTS")->AsString() == "1";
    TTabSheet* dup = f.Control<TTabSheet>("TabDupBancaria" + sfx);
    dup->SetTabVisible(true);
    dup->PageControl()->SetActivePage(dup);
    // The pages to hide are named one by one because the banks differ: bank 1 hides its credit
    // page, bank 356 its credit and IPVA pages. The tax page is decided separately by the FGTS
    // flag.
    for (const char* page : hidden_pages) f.Control<TTabSheet>(page)->SetTabVisible(false);
    f.Control<TTabSheet>("TabTributo" + sfx)->SetTabVisible(fgts);
    f.Control<TPanel>(fam.payee)->SetVisible(true);
    f.Control<TPanel>(fam.cpf)->SetVisible(false);
    // Each panel of the family is set, so with the flag on F alone is visible, and with it off
    // none is.
    for (const auto& [letter, panel] : fam.panels) f.Control<TPanel>(panel)->SetVisible(fgts && letter == 'F');
    if (!fgts) row.FieldByName("FINALIDADE_DOC")->SetAsString("98");
}

// Kind "11" is missing because fgts_bill handles it. The credit and slip rows leave the tax panels
// unchanged, since the page that holds the tax fields has lost its tab by then.
constexpr FieldRow kBrasil[] = {
    {"01 02 03 04 05 10", "TabCreditoCCBB", true, true, nullptr, nullptr, nullptr},
    {"30 31", "TabDupBancariaBB", true, true, nullptr, nullptr, nullptr},
    {"16", "TabTributoBB", false, false, "EOKN", nullptr, "Exercício (DDMMAAAA)"},
    {"17", "TabTributoBB", false, false, "EOK", nullptr, "Exercício (MMAAAA)"},
    {"18", "TabTributoBB", false, false, "EROK", nullptr, "Exercício (DDMMAAAA)"},  // the date the file writes
    {"21", "TabTributoBB", false, false, "EIK", nullptr, "Exercício (MMAAAA) / N° Parcela"},
    {"22 23 24", "TabTributoBB", false, false, "EPOIDK", nullptr, "Exercício (MMAAAA)"},
};

// Kinds "16" and "17" show the same panels and differ in the date format of the caption. Kind "11"
// has its own page here, so this bank does not go through fgts_bill.
constexpr FieldRow kSantander[] = {
    {"01 05 10", "TabCreditoCCSantander", true, true, nullptr, "F", nullptr},
    {"03", "TabCreditoCCSantander", true, true, nullptr, "F", nullptr},
    {"20 35", "TabCreditoCCSantander", true, true, nullptr, nullptr, nullptr},
    {"11", "TabContasTributosComCodigoBarrasSantander", true, true, nullptr, nullptr, nullptr},
    {"16", "TabTributoSantander", false, false, "EOSK", nullptr, "Exercício (\"DDMMAAAA\")"},
    {"17", "TabTributoSantander", false, false, "EOSK", nullptr, "Exercício (\"MMAAAA\")"},
    {"18", "TabTributoSantander", false, false, "EROSK", nullptr, "Exercício (\"DDMMAAAA\")"},
    {"22 23 24", "TabTributoSantander", false, false, "EPIDSK", nullptr, "Exercício (\"MMAAAA\")"},
    {"25 26 27", "TabIpvaSantander", false, false, nullptr, nullptr, nullptr},
    {"30 31", "TabDupBancariaSantander", true, true, nullptr, nullptr, nullptr},
};

// Kind "19" leaves the period caption alone because its only panel is S, with no period to
// describe. Kind "11" is absent, as it goes to fgts_bill.
constexpr FieldRow kReal[] = {
    {"01 02 03 10", "TabCreditoCCReal", true, true, nullptr, "EF", nullptr},
    {"20 41 43", "TabCreditoCCReal", true, true, nullptr, nullptr, nullptr},
    {"16", "TabTributoReal", false, false, "EOSK", nullptr, "Exercício (\"DDMMAAAA\")"},
    {"17", "TabTributoReal", false, false, "EOSK", nullptr, "Exercício (\"MMAAAA\")"},
    {"18", "TabTributoReal", false, false, "EROSK", nullptr, "Exercício (\"DDMMAAAA\")"},
    {"19", "TabTributoReal", false, false, "S", nullptr, nullptr},
    {"22 23 24", "TabTributoReal", false, false, "EPIDSK", nullptr, "Exercício (\"MMAAAA\")"},
    {"25 26 27", "TabIpvaReal", false, false, nullptr, nullptr, nullptr},
    {"30 31", "TabDupBancariaReal", true, true, nullptr, nullptr, nullptr},
};

// The tax kinds show the payee but hide the CPF/CNPJ panel, so on a new row field_rules_tail keeps
// the name and empties the document number.
constexpr FieldRow kUnibanco[] = {
    {"01 02 03 04", "TabCreditoCCUnb", true, true, nullptr, nullptr, nullptr},
    {"30 31", "TabDupBancariaUnb", true, true, nullptr, nullptr, nullptr},
    {"05", "TabTributoUnb", true, false, "EROSK", nullptr, "Exercício (AAAAMMDD)"},
    {"06", "TabTributoUnb", true, false, "EOSK", nullptr, "Exercício (AAAAMMDD)"},
    {"07", "TabTributoUnb", true, false, "EOSTK", nullptr, "Exercício (AAAAMM)"},
};

// This bank's kinds have three digits, which the whole-code comparison of one_of takes as they
// are. No letters or captions appear because its family has no panels and no label.
constexpr FieldRow kCitibank[] = {
    {"071 072 073 083", "TabCreditoCCCtb", true, true, nullptr, nullptr, nullptr},
    {"081", "TabDupBancariaCtb", true, true, nullptr, nullptr, nullptr},
};

// Banks 341 and 237 "CNAB 240": the tax panels of both pages add H (fee), C (GPS payment code)
// and N (reference number) to the family; F is left as it is.
constexpr FieldRow kItau[] = {
    {"01 02 03 05 06 07 10 41 43 60", "TabCreditoCCItau", true, true, nullptr, nullptr, nullptr},
    {"13 19 28 30 31", "TabDupBancariaItau", true, true, nullptr, nullptr, nullptr},
    {"16", "TabTributoItau", true, false, "EOSCNK", nullptr, "Exercício (DDMMAAAA)"},
    {"17", "TabTributoItau", true, false, "EOSK", nullptr, "Exercício (MMAAAA)"},
    {"18", "TabTributoItau", true, false, "EROSK", nullptr, "Exercício (DDMMAAAA)"},
    {"22", "TabTributoItau", true, false, "EPIDHSK", nullptr, "Exercício (MMAAAA)"},
    {"25 27", "TabIpvaItau", true, false, nullptr, nullptr, nullptr},
};

// Kinds "45" and "47" are left out on purpose of the lookup: apply_table then changes nothing and
// pix_page arranges the tabs. The tax rows use the same letters as kItau, so a panel letter must
// mean the same in both families.
constexpr FieldRow kBradescoCnab240[] = {
    {"01 02 03 04 05 10 41 43", "TabCreditoCCBradesco", true, true, nullptr, nullptr, nullptr},
    {"11", "TabContasTributosComCodigoBarras", true, true, nullptr, nullptr, nullptr},
    {"19 30 31", "TabDupBancariaBradesco", true, true, nullptr, nullptr, nullptr},
    {"16", "TabTributoBradesco", true, false, "EOSCNK", nullptr, "Exercício (DDMMAAAA)"},
    {"17", "TabTributoBradesco", true, false, "EOSK", nullptr, "Exercício (MMAAAA)"},
    {"18", "TabTributoBradesco", true, false, "EROSK", nullptr, "Exercício (DDMMAAAA)"},
    {"22", "TabTributoBradesco", true, false, "EPIDHSK", nullptr, "Exercício (MMAAAA)"},
    {"25 27", "TabIpvaBradeco", true, false, nullptr, nullptr, nullptr},
};

// The kinds that enable each option of a purpose group, by position; options past the list
// keep the state the form was built with. Option 9 of the credit groups takes the second,
// wider list the bank's rules set it by.
constexpr std::string_view kPurposeItauCodes[] = {
    "01 02 03 05 10 41",
    "01 02 03 10 41",
    "01 02 03 05 06 07 10 13 30 31 41 43",
    "16 17 18 19 21 22 25 27 28 29",
    "01 02 03 10 41 60",
    "01 02 03 05 10 41",
    "01 02 03 10 41",
    "01 02 03 10 41",
    "01 02 03 05 06 07 10 13 30 31 41 43",
};
// The position in the array is the option's index, so inserting a list shifts all that follow.
// Kind "04" occurs only in the fifth list and therefore enables option index 4 alone.
constexpr std::string_view kPurposeBradescoCodes[] = {
    "01 02 03 05 10 41",
    "01 02 03 10 41",
    "01 02 03 05 10 30 31 41 43",
    "16 17 18 19 21 22 25 27",
    "01 02 03 10 41 04",
    "01 02 03 05 10 41",
    "01 02 03 10 41",
    "01 02 03 10 41",
    "01 02 03 05 06 10 30 31 41 43",
};
// Kinds "13", "30" and "31" enable options 0 and 1; "19" and "28" enable option 2 alone.
constexpr std::string_view kPurposeDupItau[] = {"13 30 31", "13 30 31", "19 28"};
// Kind "13" is missing from the first list here, so it enables option 1 only, while "30" and "31"
// enable options 0 and 1.
constexpr std::string_view kPurposeDupBradesco[] = {"30 31", "13 30 31", "19 28"};

// Each listed option is switched on or off, which undoes the state of the kind handled before. A
// kind found in no list disables all options the lists cover.
void enable_options(TcxDBRadioGroup& group, const std::string& kind, std::span<const std::string_view> lists) {
    for (size_t i = 0; i < lists.size(); ++i) group.SetButtonEnabled(static_cast<int>(i), one_of(kind, lists[i]));
}

// The tax panels of a CNAB 240 page, F left out (unchanged by these rules).
std::vector<std::pair<char, std::string>> cnab240_tax_panels(const std::string& s, const char* payment_code) {
    // The payment-code panel is passed whole because its name does not follow the suffix rule for
    // both banks: "pnlCodigoPagamento" for Itau, "pnlCodigoPagamentoBradesco" for Bradesco. With
    // no F pair, an F in a row's list would do nothing.
    return {{'E', "pnlDataExercicio" + s},         {'P', "pnlParcelaTributo" + s},
            {'R', "pnlReceitaTributo" + s},        {'O', "pnlValorOutrasEntidades" + s},
            {'I', "pnlIeTributo" + s},             {'D', "pnlDividaAtivaTributo" + s},
            {'S', "pnlTipoServicoTributo" + s},    {'H', "pnlHonorario" + s},
            {'C', payment_code},                   {'N', "pnlNumReferencia" + s},
            {'K', "pnlContribuinte" + s}};
}

// A PIX kind: the PIX page's tab is the only inner tab shown, without activating the page; the
// key or the QR code is enabled, and the PIX purpose takes the bank's option.
void pix_page(TF_Titulo_Pagar_Detalhe_Modalidade& f, const char* page, const std::string& kind, const char* key_type,
              const char* key, const char* qr_code, const char* purpose, int option) {
    TTabSheet* pix = f.Control<TTabSheet>(page);
    TPageControl* control = pix->PageControl();
    // One pass both shows the PIX tab and hides its siblings, so tabs left by an earlier kind go
    // too. The active page is not set here, unlike in only_page.
    for (int i = 0; i < control->PageCount(); ++i) control->Pages(i)->SetTabVisible(control->Pages(i) == pix);
    // Callers pass "45" or "47" only, so "not by key" means "47": the QR code memo is enabled and
    // the key type and key are disabled.
    const bool by_key = kind == "45";
    f.Control<TcxDBRadioGroup>(key_type)->SetEnabled(by_key);
    f.Control<TDBMemo>(key)->SetEnabled(by_key);
    f.Control<TDBMemo>(qr_code)->SetEnabled(!by_key);
    // Runs on every pass of the rules, so a different option chosen earlier for a PIX row is
    // replaced. The index counts from 0: Itau passes 2, Bradesco 0.
    f.Control<TcxDBRadioGroup>(purpose)->SetItemIndex(option);
}

// Branch and account edits with their labels: locked for kinds "02" and "10".
void account_controls(TF_Titulo_Pagar_Detalhe_Modalidade& f, const std::string& kind, const std::string& s) {
    // An empty or unlisted kind leaves the edits enabled. They are set both ways, so moving from a
    // "10" row to a "01" row unlocks them again.
    const bool enabled = kind != "02" && kind != "10";
    for (const char* edit : {"dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn"})
        f.Control<TDBEdit>(edit + s)->SetEnabled(enabled);
    for (const char* label : {"lblAgForn", "lblDigAgForn", "lblContaForn", "lblDigContaForn"})
        f.Control<TLabel>(label + s)->SetEnabled(enabled);
}

}  // namespace

// Control runs from the shared resets to the rules of the paying bank, then to the bar-code rules
// and the tail. The order matters at the end: the tail reads which payee panels are visible, so
// the bank's rules must have set them first.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidade() {
    // Reset before the table is tested, so a closed table also leaves them hidden. The rules that
    // need them show them again: CNAB 240 Bradesco the PIX tab for kinds "45" and "47", Santander
    // the observation panel.
    Control<TTabSheet>("TabPix")->SetTabVisible(false);
    Control<TPanel>("pnlObservacao")->SetVisible(false);
    if (!MainTable || !MainTable->Active()) return;
    const double bank = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat();
    // Bank 237 appears twice in this chain. The first test takes every layout other than "CNAB
    // 240", so the later plain test for 237 is reached with that layout alone; swapping them would
    // cut off the Pagfor rules.
    if (bank == 1) field_rules_brasil();
    else if (bank == 33) field_rules_santander();
    else if (bank == 356) field_rules_real();
    else if (bank == 409) field_rules_unibanco();
    else if (bank == 237 && leiaute_pagfor != "CNAB 240") field_rules_bradesco_pagfor();
    else if (bank == 745) field_rules_citibank();
    else if (bank == 341) field_rules_itau();
    else if (bank == 237) field_rules_bradesco_cnab240();
    else if (bank == 41) {
        // Banks 41, 422, 637 and 756 run a pair of routines instead of a table, in the same order
        // each time and still ahead of the tail.
        AjustaCamposBanrisul();
        LimpaCamposBanrisul();
    } else if (bank == 422) {
        AjustaCamposSafra();
        LimpaCamposSafra();
    } else if (bank == 637) {
        AjustaCamposSofisa();
        LimpaCamposSofisa();
    } else if (bank == 756) {
        AjustaCamposSicoob();
        LimpaCamposSicoob();
    }
    // 399 and the banks outside the table have no rules of their own.
    modality::bar_code_field_rules(*this);
    // Reached for all banks, including those without a branch above, so payer and drawer are
    // filled for them too.
    field_rules_tail();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_brasil() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const Family fam{nullptr, "pnlFavorecidoBB", "pnlDadosFavorecidoBB",
                     family("BB", "pnlDataExercicioBB", nullptr, false).panels, "lblExercicioBB"};
    // The settings below this choice do not depend on the tables and are made for kinds no row
    // lists as well.
    if (kind == "11") fgts_bill(*this, fam, "BB", {"TabCreditoCCBB"});
    else apply_table(*this, kind, fam, kBrasil, fam.payee, fam.cpf);
    Control<TDBEdit>("dbeCodBancoForn")->SetEnabled(kind != "10");
    // Same lock as account_controls, written out here; the bank code edit above is locked for "10"
    // but stays open for "02".
    for (const char* edit : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        Control<TDBEdit>(edit)->SetEnabled(kind != "02" && kind != "10");
    Control<TcxDBRadioGroup>("rgTipoServicoBB")->SetButtonEnabled(0, kind != "05");
    Control<TcxDBRadioGroup>("rgTipoServicoDupBB")->SetEnabled(kind != "30" && kind != "31");
    Control<TPanel>("pnlTipoServPagBB")->SetVisible(kind != "04");
    Control<TDBCheckBox>("ckPagFGTSBB")->SetVisible(kind == "11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_santander() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // The text shown in the launch-form control comes first; the row's own description stands in
    // when that control is empty.
    std::string caption = dbFormaLancamentoSantander->Text();
    if (caption.empty()) caption = row.FieldByName("DESCRICAO_MODALIDADE")->AsString();
    // The bank page itself is activated here, before apply_table picks the inner page.
    PageControl1->SetActivePage(TabSantander);
    const Family fam{nullptr, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander",
                     family("Santander", "pnlDataExercicioSantander", nullptr, false).panels, "lblExercicioSantander"};
    if (const FieldRow* r = apply_table(*this, kind, fam, kSantander, fam.payee, fam.cpf)) {
        // Wrapping the name in a string_view compares the characters; comparing the two char
        // pointers directly would test addresses.
        const bool tax = std::string_view(r->page) == "TabTributoSantander" ||
                         std::string_view(r->page) == "TabIpvaSantander";
        // The caption is rebuilt from the constant and the kind's text, not appended to the old
        // caption, so repeated passes do not lengthen it. It is skipped when no row listed the
        // kind.
        Control<TTabSheet>(r->page)->Caption =
            tax ? "Tributos e Impostos SEM código de barras - " + caption : caption;
    }
    // Kinds outside these branches keep the three panels as they were. For the credit kinds the
    // service panel is shown while account type and clearing house are hidden; "03" needs all
    // three.
    if (one_of(kind, "01 05 10 20 35")) {
        Control<TPanel>("pnlTipoContaSantander")->SetVisible(false);
        Control<TPanel>("pnlCamaraCompensacaoSantander")->SetVisible(false);
        Control<TPanel>("pnlTipoServicoSantander")->SetVisible(true);
    } else if (kind == "03") {
        for (const char* p : {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander", "pnlTipoServicoSantander"})
            Control<TPanel>(p)->SetVisible(true);
    } else if (kind == "11") {
        // Written without looking at the FGTS flag, unlike the kind "11" handling of banks 1 and
        // 356.
        row.FieldByName("FINALIDADE_DOC")->SetAsString("98");
    } else if (kind == "16" || kind == "17") {
        // Only "16" and "17" decide the reference field, since they share a page and panels: "16"
        // enables it and "17" disables it.
        Control<TLabel>("lblReferenciaTributoSantander")->SetEnabled(kind == "16");
        Control<TDBEdit>("dbeReferenciaTributoSantander")->SetEnabled(kind == "16");
    }
    // NULL and 0 both mean that the title names no payee of its own. When it does, the tail copies
    // that payee's bank into a new row, so the bank edit and its search button are locked here.
    TField* payee = title_row()->FieldByName("CODIGO_FAVORECIDO");
    const bool own_payee = !payee->IsNull() && payee->AsFloat() != 0;
    const bool bank_free = kind != "01" && !own_payee;
    Control<TDBEdit>("dbeCodBancoFornSantander")->SetEnabled(bank_free);
    Control<TSpeedButton>("psqBancoSantander1")->SetEnabled(bank_free);
    Control<TPanel>("pnlObservacao")->SetVisible(true);
    // This is a plain edit, not one bound to a column, so its text has to be loaded from the title
    // row on each pass.
    Control<TEdit>("edtObservacaoPagFor")->SetText(title_row()->FieldByName("OBSERVACAO_PAGFOR")->AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_real() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // The exercise panel and the label carry no bank suffix for this bank, so both names are given
    // in full.
    const Family fam{nullptr, "pnlFavorecidoReal", "pnlDadosFavorecidoReal",
                     family("Real", "pnlDataExercicio", nullptr, false).panels, "lblExercicio"};
    if (kind == "11") fgts_bill(*this, fam, "Real", {"TabCreditoCCReal", "TabIpvaReal"});
    else apply_table(*this, kind, fam, kReal, fam.payee, fam.cpf);
    if (kind == "16" || kind == "17") {
        Control<TLabel>("lblReferenciaTributo")->SetEnabled(kind == "16");
        Control<TDBEdit>("dbeReferenciaTributo")->SetEnabled(kind == "16");
    }
    Control<TPanel>("pnlParcelaIpvaReal")->SetVisible(kind != "27");
    Control<TDBEdit>("dbeCodBancoFornReal")->SetEnabled(kind != "01");
    Control<TSpeedButton>("psqBancoReal1")->SetEnabled(kind != "01");
    // Only the account edits are locked for "02" and "10" here; the branch edits are not touched,
    // unlike for banks 1, 341 and 237 CNAB 240.
    for (const char* edit : {"dbCcFornReal", "dbDigCcFornReal"})
        Control<TDBEdit>(edit)->SetEnabled(kind != "02" && kind != "10");
    Control<TcxDBRadioGroup>("rgTipoServicoDupReal")->SetEnabled(kind != "30" && kind != "31");
    Control<TDBCheckBox>("ckPagFGTSReal")->SetVisible(kind == "11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_unibanco() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const Family fam{nullptr, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb",
                     family("Unb", "pnlDataExercicioUnb", nullptr, true).panels, "lblExercicioUnb"};
    apply_table(*this, kind, fam, kUnibanco, fam.payee, fam.cpf);
    if (one_of(kind, "05 06 07")) {
        // Tested only for the tax kinds: "06" and "07" take a reference number, "05" does not.
        // Other kinds leave the two controls alone.
        Control<TLabel>("lblReferenciaTributoUnb")->SetEnabled(kind != "05");
        Control<TDBEdit>("dbeReferenciaTributoUnb")->SetEnabled(kind != "05");
    }
    // For the tax kinds this agrees with the table. It matters for the rest: the credit and slip
    // rows leave tax panels unchanged, and this hides the panel a previous "05" row left visible.
    Control<TPanel>("pnlReceitaTributoUnb")->SetVisible(kind == "05");
    Control<TSpeedButton>("psqCodPagGPSUnb")->SetVisible(kind == "07");
    Control<TcxDBRadioGroup>("rgCamaraCompensacaoUnb")->SetButtonEnabled(2, kind == "01");
    auto* purpose = Control<TcxDBRadioGroup>("rgTipoServicoUnb");
    // Options 0 to 3 belong to kinds "01" and "02", options 4 and 5 to "04" or a kind not yet
    // chosen. Kind "03" therefore has all six disabled.
    for (int i = 0; i < 4; ++i) purpose->SetButtonEnabled(i, kind == "01" || kind == "02");
    for (int i = 4; i < 6; ++i) purpose->SetButtonEnabled(i, kind == "04" || kind.empty());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_citibank() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // With no panels the loop in apply_table has nothing to do, and the null label is harmless
    // because no row of kCitibank carries a caption.
    const Family fam{nullptr, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", {}, nullptr};
    apply_table(*this, kind, fam, kCitibank, fam.payee, fam.cpf);
    Control<TPanel>("pnlFilialCCCtb")->SetVisible(kind == "073");
    // The credit page names the row's branch, not the one of the last row shown.
    if (Control<TTabSheet>("TabCreditoCCCtb")->TabVisible())
        modality::run_exit(Control<TWinControl>("dbeFilialCitiBank"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_bradesco_pagfor() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    struct Row {
        const char* kind;
        const char* page;
        const char* caption;  // nullptr: kept
    };
    // Several kinds share a page: "01" and "05" use TabSheet_cc, and "03", "07" and "08" use
    // TabSheet_doc. Those rows must give a caption, or the page would keep the title of the kind
    // shown before.
    static constexpr Row kRows[] = {{"01", "TabSheet_cc", "Crédito em Conta Corrente"},
                                    {"02", "TabSheet_ChequeOp", nullptr},
                                    {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
                                    {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time"},
                                    {"07", "TabSheet_doc", "TED CIP"},
                                    {"08", "TabSheet_doc", "TED STR"},
                                    {"31", "TabSheet_terceiro", nullptr},
                                    // Written without the accent, as the bank's list has it.
                                    {"30", "TabDDA", "Rastreamento de Titulos (DDA)"}};
    const auto it = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return kind == r.kind; });
    // An unlisted kind leaves pages, captions and row defaults untouched.
    if (it == std::end(kRows)) return;
    TTabSheet* page = Control<TTabSheet>(it->page);
    page->SetTabVisible(true);
    // The exception for "31" is why only_page is not used here: that function would activate the
    // page as well.
    if (kind != "31") PageControl2->SetActivePage(page);  // the show activates the third-party page
    for (int i = 0; i < PageControl2->PageCount(); ++i)
        if (PageControl2->Pages(i) != page) PageControl2->Pages(i)->SetTabVisible(false);
    if (it->caption) page->Caption = it->caption;
    // For "01" the control's visibility is left as it was, neither shown nor hidden here.
    if (kind != "01") PageControl2->SetVisible(true);
    // These two defaults apply to rows being inserted, so a stored row keeps its values. They do
    // not test for an empty column: each pass during the insert writes them again.
    if (kind == "01" && row.State() == dsInsert) row.FieldByName("TIPO_DOCUMENTO")->SetAsString("05");
    if (kind == "07" && row.State() == dsInsert) row.FieldByName("CAMPO_LIVRE")->SetAsString("C");
    if (kind == "30") {
        TField* bank = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
        // Shown just when a payee bank is given and it is not 237 itself; a NULL bank hides the
        // panel.
        Control<TPanel>("Panel14")->SetVisible(!bank->IsNull() && bank->AsFloat() != 237);
    }
}

// The steps build on each other: payee from the supplier, drawer from the payee, then the title's
// own payee over the first, and last the blanking of what the page hides. Moving a step changes
// what later ones copy.
void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_tail() {
    if (!MainTable || !MainTable->Active()) return;
    TDataSet& row = *MainTable;
    TDataSet& title = *title_row();
    // Payee columns are filled or blanked on new rows only. Payer and drawer are completed on
    // stored rows too, where still empty.
    const bool insert = row.State() == dsInsert;
    auto f = [&](const char* name) { return row.FieldByName(name); };
    auto t = [&](const char* name) { return title.FieldByName(name); };

    if (insert && empty(f("RAZAO_SOCIAL_FAVORECIDO")))
        f("RAZAO_SOCIAL_FAVORECIDO")->SetValue(t("RAZAO_SOCIAL_FORNECEDOR")->Value());
    // The query must be closed and opened again for the new company code to take effect; the payer
    // fields below read its result.
    Q_EmpresaLocal->Close();
    Q_EmpresaLocal->ParamByName("codigo_empresa")->SetValue(t("CODIGO_EMPRESA_LOCAL")->Value());
    Q_EmpresaLocal->Open();
    // Placed before the title's own payee is copied. If the supplier is A and the own payee B, a
    // new row gets A as payee, A as drawer here, and then B as payee; the drawer stays A.
    if (empty(f("RAZAO_SOCIAL_SACADOR"))) f("RAZAO_SOCIAL_SACADOR")->SetValue(f("RAZAO_SOCIAL_FAVORECIDO")->Value());
    // The empty name decides for all three payer columns, so they come from the same company
    // record. A payer name already present keeps its type and number untouched, and so does a
    // company that is not found.
    if (!Q_EmpresaLocal->IsEmpty() && empty(f("RAZAO_SOCIAL_PAGADOR"))) {
        f("RAZAO_SOCIAL_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName("RAZAO_SOCIAL")->Value());
        f("TIPO_PESSOA_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName("TIPO_PESSOA")->Value());
        f("CNPJ_CPF_PAGADOR")->SetValue(Q_EmpresaLocal->FieldByName("CGC")->Value());
    }
    if (insert && empty(f("CNPJ_CPF_FAVORECIDO"))) {
        f("TIPO_PESSOA_FAVORECIDO")->SetValue(t("TIPO_PESSOA_FORNECEDOR")->Value());
        f("CNPJ_CPF_FAVORECIDO")->SetValue(t("CGC_FORNECEDOR")->Value());
    }
    // The person type follows the number: both are copied together when the drawer's number is
    // empty, so the pair describes the same party.
    if (empty(f("CNPJ_CPF_SACADOR"))) {
        f("TIPO_PESSOA_SACADOR")->SetValue(f("TIPO_PESSOA_FAVORECIDO")->Value());
        f("CNPJ_CPF_SACADOR")->SetValue(f("CNPJ_CPF_FAVORECIDO")->Value());
    }
    TField* own_payee = t("CODIGO_FAVORECIDO");
    // There is no test for empty columns: on a new row the title's own payee replaces the
    // supplier's data and anything already entered in these columns, on each pass.
    if (insert && !own_payee->IsNull() && own_payee->AsFloat() != 0) {
        f("TIPO_PESSOA_FAVORECIDO")->SetValue(t("TIPO_PESSOA_FAVORECIDO_CCE")->Value());
        f("CNPJ_CPF_FAVORECIDO")->SetAsString(t("CGC_FAVORECIDO")->AsString());
        f("CODIGO_BANCO_FORNECEDOR")->SetValue(t("CODIGO_BANCO_FAVORECIDO_CCE")->Value());
        f("CODIGO_AGENCIA_FORNECEDOR")->SetValue(t("AGENCIA_FAVORECIDO_CCE")->Value());
        f("CONTA_CORRENTE_FORNECEDOR")->SetValue(t("CONTA_FAVORECIDO_CCE")->Value());
        f("DIGITO_AGENCIA_FORNECEDOR")->SetValue(t("DIGITO_AGENCIA_CCE")->Value());
        f("DIGITO_CONTA_FORNECEDOR")->SetValue(t("DIGITO_CONTA_FAVORECIDO_CCE")->Value());
        f("RAZAO_SOCIAL_FAVORECIDO")->SetValue(t("RAZAO_FAVORECIDO")->Value());
    }
    // Stored rows stop here, so the blanking below cannot erase their payee data.
    if (!insert) return;

    // The paying bank's payee and CPF/CNPJ panels (a bank page's own tab where it has none).
    const double bank = f("CODIGO_BANCO_MODALIDADE")->AsFloat();
    struct Panels {
        double bank;
        int layout;  // 0: any; 1: not "CNAB 240"; 2: "CNAB 240"
        // May name a panel or a tab sheet; the lambda below asks each in its own way. Where both
        // columns hold the same name, payee name and number are kept or emptied together.
        const char* payee;
        const char* cpf;
    };
    static constexpr Panels kPanels[] = {
        {1, 0, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
        {33, 0, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
        {41, 0, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
        {237, 1, "TabBradesco", "TabBradesco"},
        {237, 2, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
        {341, 0, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
        {356, 0, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
        {399, 0, "TabHSBC", "TabHSBC"},
        {409, 0, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
        {422, 0, "PnlSafraFavorecido", "PnlSafraFavorecido"},
        {637, 0, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
        {745, 0, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
        {756, 0, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
    };
    const bool cnab240 = leiaute_pagfor == "CNAB 240";
    const auto it = std::find_if(std::begin(kPanels), std::end(kPanels), [&](const Panels& p) {
        // For layout 1 the inner comparison is false, so it matches when cnab240 is false; for
        // layout 2 it is true and matches when cnab240 is true. Bank 237 thus finds exactly one of
        // its two rows.
        return p.bank == bank && (p.layout == 0 || (p.layout == 2) == cnab240);
    });
    if (it == std::end(kPanels)) return;
    auto shown = [this](const char* name) {
        // A tab sheet answers by whether its tab shows, so a page that is merely not the active
        // one still counts as shown.
        if (auto* tab = dynamic_cast<TTabSheet*>(FindComponent(name))) return tab->TabVisible();
        return Control<TControl>(name)->Visible();
    };
    // A hidden panel means the kind does not use the value, so the defaults filled above are taken
    // out again. Santander kind "16" hides both panels and loses name, type and number; Unibanco
    // kind "05" hides only the second and keeps the name. The drawer copied earlier is unaffected,
    // and a NULL column stays NULL.
    if (!f("RAZAO_SOCIAL_FAVORECIDO")->IsNull() && !shown(it->payee)) f("RAZAO_SOCIAL_FAVORECIDO")->SetAsString("");
    if (!f("CNPJ_CPF_FAVORECIDO")->IsNull() && !shown(it->cpf)) {
        f("TIPO_PESSOA_FAVORECIDO")->SetAsString("");
        f("CNPJ_CPF_FAVORECIDO")->SetAsString("");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_itau() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const Family fam{nullptr, "pnlFavorecidoItau", "pnlDadosFavorecidoItau",
                     cnab240_tax_panels("Itau", "pnlCodigoPagamento"), "lblExercicioItau"};
    apply_table(*this, kind, fam, kItau, fam.payee, fam.cpf);
    // Decided for the slip kinds alone: "30" and "31" show the payer panel, "13", "19" and "28"
    // hide it, and other kinds leave it as it was.
    if (one_of(kind, "13 19 28 30 31")) Control<TPanel>("pnlPagadorItau")->SetVisible(kind == "30" || kind == "31");
    if (kind == "45" || kind == "47")
        pix_page(*this, "tbPIX", kind, "cxTipoChave", "memoChave", "memoQRCode", "cxDBRG_itau_pix", 2);
    account_controls(*this, kind, "Itau");
    // The nine lists cover options 0 to 8. Kind "60", for example, appears only in the fifth list
    // and leaves option index 4 as the single enabled one.
    enable_options(*Control<TcxDBRadioGroup>("rgTipoServicoItau"), kind, kPurposeItauCodes);
    enable_options(*Control<TcxDBRadioGroup>("rgTipoServicoDupItau"), kind, kPurposeDupItau);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::field_rules_bradesco_cnab240() {
    const std::string kind = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const Family fam{nullptr, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
                     cnab240_tax_panels("Bradesco", "pnlCodigoPagamentoBradesco"), "lblExercicioBradesco"};
    apply_table(*this, kind, fam, kBradescoCnab240, fam.payee, fam.cpf);
    // The tab was hidden at the start of AjustaCamposModalidade, so these two kinds have to bring
    // it back on every pass.
    if (kind == "45" || kind == "47")
        pix_page(*this, "TabPix", kind, "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode",
                 "cxDBRG_tipo_do_pagamento", 0);
    account_controls(*this, kind, "Bradesco");
    enable_options(*Control<TcxDBRadioGroup>("rgTipoServicoBradesco"), kind, kPurposeBradescoCodes);
    enable_options(*Control<TcxDBRadioGroup>("rgTipoServicoDupBradesco"), kind, kPurposeDupBradesco);
}
