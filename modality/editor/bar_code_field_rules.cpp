// The bar-code steps of the editor's field rules: for the kinds paid against a slip the grid of
// parsed fields is rebuilt for the bank's map (on the view banks' slip pages the supplier bank
// shown is then looked up again), and the collection pages start in the entry form their rules
// give (the bar code, or the form chosen on the page's radio).
#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/field_maps.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "modality/kind_lists.h"
#include "platform/core/SysUtils.h"

namespace modality {

namespace {

// GridAndBankExit: the grid, then the exit of the slip page's supplier-bank edit when it shows
// a bank (the view banks' slip kinds: it loads the bank's name, type and grid).
enum class Step { Grid, GridAndBankExit, BarCodeEntry, BarCodeEntryAndGrid, EntryOfRadio };

struct BarCodeRule {
    int bank;
    int layout;         // 0: any; 2: "CNAB 240" (bank 237)
    const char* kinds;  // "|a|b|": exact kinds; otherwise a text the kind is part of
    const char* earlier;  // the kinds of the bank's earlier steps, which win (nullptr: none)
    Step step;
    const char* radio;  // EntryOfRadio: the collection page's layout radio
};

const BarCodeRule kRules[] = {
    {1, 0, "|30|31|11|", nullptr, Step::Grid, nullptr},
    {33, 0, "|11|", nullptr, Step::BarCodeEntryAndGrid, nullptr},
    {33, 0, "|30|31|", nullptr, Step::Grid, nullptr},
    {356, 0, "|30|31|11|", nullptr, Step::Grid, nullptr},
    {409, 0, "|30|31|", nullptr, Step::Grid, nullptr},
    {745, 0, "|081|", nullptr, Step::Grid, nullptr},
    {341, 0, "|13|19|28|30|31|", nullptr, Step::Grid, nullptr},
    {237, 2, "|11|", nullptr, Step::BarCodeEntry, nullptr},
    {237, 2, "|19|30|31|", nullptr, Step::Grid, nullptr},
    {41, 0, "20, 30, 31", "01, 03, 05, 10, 41, 43, 45", Step::GridAndBankExit, nullptr},
    {41, 0, "|11|", nullptr, Step::EntryOfRadio, "RdGTipoLayoutTributosBanrisul"},
    {422, 0, "CAB, COB", "CC, DOC, TED, CHQ", Step::GridAndBankExit, nullptr},
    {637, 0, "30, 31", "01, 03, 04, 05, 41, 43, 44, 50, 70", Step::GridAndBankExit, nullptr},
    {637, 0, "|11|", nullptr, Step::EntryOfRadio, "RdGTipoLayoutTributosSofisa"},
    {756, 0, "30, 31", "01, 03, 05, 41, 43", Step::GridAndBankExit, nullptr},
    {756, 0, "|11|", nullptr, Step::EntryOfRadio, "RdGTipoLayoutTributosSicoob"},
};

bool matches(const BarCodeRule& r, const std::string& kind) {
    if (kind.empty()) return false;
    const std::string kinds = r.kinds;
    if (kinds.front() == '|') return kinds.find("|" + kind + "|") != std::string::npos;
    return kind_in(kind, kinds) && !(r.earlier && kind_in(kind, r.earlier));
}

}  // namespace

void bar_code_field_rules(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    if (!e.MainTable || !e.MainTable->Active()) return;
    TDataSet& row = *e.MainTable;
    const double bank = row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat();
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const bool cnab240 = e.leiaute_pagfor == "CNAB 240";
    for (const BarCodeRule& r : kRules) {
        if (bank != r.bank || (r.layout == 2 && !cnab240) || !matches(r, kind)) continue;
        auto entry = [&](const char* mode) {
            const CollectionPageEdits* page = collection_page_edits(r.bank);
            TField* issued = e.title_row()->FindField("DATA_EMISSAO");
            if (page)
                AlternaEntradaCodBarra(e, r.bank, row.FieldByName("CODIGO_BARRA_BOLETO")->AsString(),
                                       issued && !issued->IsNull() ? issued->AsDateTime() : TDateTime(0), mode);
        };
        switch (r.step) {
            case Step::Grid: MontaGridCamposBoleto(e); break;
            case Step::GridAndBankExit: {
                MontaGridCamposBoleto(e);
                auto* bank = e.Control<TCustomEdit>(slip_page_of_row(e)->supplier_edit);
                if (!Trim(bank->Text()).empty()) run_exit(bank);
                break;
            }
            case Step::BarCodeEntry: entry("B"); break;
            case Step::BarCodeEntryAndGrid:
                entry("B");
                MontaGridCamposBoleto(e);
                break;
            case Step::EntryOfRadio: entry(e.Control<TcxRadioGroup>(r.radio)->ItemIndex() == 1 ? "L" : "B"); break;
        }
        return;
    }
}

}  // namespace modality
