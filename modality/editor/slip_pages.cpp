// The tables of the bank pages' bar-code controls and the controls the pages lack: entry edits
// and radios, entry labels, bar-code type edits, searches and labels, supplier-bank edits, grid
// value edits, clear buttons and the collection pages' edits. A control already built under its
// name (by the page builders) is kept as it is.
#include "modality/editor/slip_pages.h"

#include <iterator>

#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/control_builder.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"

namespace modality {

namespace {

using K = TypeSearchKey;

// clang-format off
const SlipPage kSlipPages[] = {
    {1, 0, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "|30|31|", false, false,
     "dbeCampoBoletoBB", "btnApagaCodBarBB",
     "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB", "dbtCodBancoFornBB", K::TypeEditEnabled, false},
    {33, 0, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
     "|11|30|31|", false, false, "dbeCampoBoletoSantander", nullptr,
     "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander",
     K::ButtonEnabled, false},
    {41, 0, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras", "30, 31",
     true, true, "edtBanrisulCampoCodBarraTT", "btnBanrisulCodBarraLimpa",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
     "edtBanrisulBancoFornecedorTT", K::ButtonVisible, true},
    {237, 1, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "|31|", false, false,
     "dbeCampoBoletoBrd", nullptr,
     "dbtTipoCodBar", "psqTipoCodBar", "lblTipoCodBar", "edBanco", K::ButtonEnabled, false},
    {237, 2, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230", "|19|30|31|", false,
     false, "DBEdit157", "SpeedButton26",
     "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco",
     K::ButtonEnabled, false},
    {341, 0, "TabItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "|13|19|28|30|31|", false, false,
     "dbeCampoBoletoItau", nullptr,
     "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", K::ButtonEnabled, false},
    {356, 0, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "|30|31|", false, false,
     "dbeCampoBoletoReal", nullptr,
     "dbtTipoCodBarReal", "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", K::ButtonEnabled, false},
    {399, 0, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "|31|", false, false,
     "dbeCampoBoletoHSBC", nullptr,
     "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC", "DBEdit13", K::ButtonEnabled, false},
    {409, 0, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "|30|31|", false, false,
     "dbeCampoBoletoUnb", nullptr,
     "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", K::ButtonEnabled, false},
    {422, 0, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras", "CAB, COB", true,
     true, "edtSafraCampoCodBarraTT", "btnSafraCodBarraLimpa",
     "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT",
     K::ButtonVisible, true},
    {637, 0, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras", "30, 31", true, true,
     "edtSofisaCampoCodBarraTT", "btnSofisaCodBarraLimpa",
     "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT",
     K::ButtonVisible, true},
    {745, 0, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "|081|", false, false,
     "dbeCampoBoletouCtb", nullptr,
     "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", K::ButtonEnabled, false},
    {756, 0, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296", "30, 31", true, true,
     "DBEdit184", "SpBCodigoBarraSicoob",
     "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob",
     K::None, true},
};

// One row per bank: collection_page returns the first match, so a second row for a bank would
// never be found. A bank added here also needs its entry behind collection_page_edits, which
// build_bar_code_controls dereferences without a test. Banks 41 and 637 name their own focus
// targets and a clear button; the others leave these null.
const CollectionPage kCollectionPages[] = {
    {33, "TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra", nullptr, nullptr,
     nullptr, true, "edtDataPagamentoSantanderCtaTriComCodigoBarra"},
    {41, "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
     "EdtCodBarraBanrisulCtaTriComCodigoBarra", "EdtLinDig1BanrisulCtaTriComCodigoBarra",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel", false, "edtDataPagamentoBanrisulCtaTriComCodigoBarra"},
    {237, "TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra", nullptr, nullptr, nullptr,
     false, "edtDataPagamentoCtaTriComCodigoBarra"},
    {637, "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa",
     "EdtCodBarraSofisaCtaTriComCodigoBarra", "EdtLinDig1SofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel", false, "EdtDataPagamentoSofisaCtaTriComCodigoBarra"},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob", nullptr, nullptr, nullptr, false,
     "EdtDataPagamentoSicoobCtaTriComCodigoBarra"},
};
// clang-format on

// Builds controls only under names the form does not have yet.
class Missing {
public:
    explicit Missing(TF_Titulo_Pagar_Detalhe_Modalidade& f) : f_(f), b_(f) {}

    // Looks the name up on the whole form, not just on the parent. The parent is resolved only
    // when something must be built, and the caption goes only to a new control, so one found under
    // the name keeps its own.
    template <class T>
    T* add(const char* parent, const char* name, const std::string& caption = "") {
        if (f_.FindComponent(name)) return f_.Control<T>(name);
        return b_.add<T>(*f_.Control<TWinControl>(parent), name, caption);
    }
    TDBEdit* row_edit(const char* parent, const char* name, const char* field) {
        // An edit found here is returned untouched: the field and the data source below are given
        // only to a new one.
        if (f_.FindComponent(name)) return f_.Control<TDBEdit>(name);
        TDBEdit* e = b_.db_edit(*f_.Control<TWinControl>(parent), name, field);
        e->DataSource = f_.DS_Titulo_Modalidade;
        return e;
    }
    // A data-aware edit of a collection code or block: no maximum length, so that nothing a
    // person pastes is cut before its check (the checks refuse what is too long).
    TDBEdit* code_edit(const char* parent, const char* name, const char* field) {
        if (f_.FindComponent(name)) return f_.Control<TDBEdit>(name);
        // Built as a CodeEntryEdit but handed back as a TDBEdit, because an edit already on the
        // form need not be of that class.
        auto* e = b_.add<CodeEntryEdit>(*f_.Control<TWinControl>(parent), name);
        e->DataSource = f_.DS_Titulo_Modalidade;
        e->DataField = field;
        return e;
    }
    void layout_radio(const char* parent, const char* name) {
        if (!f_.FindComponent(name)) b_.layout_radio(*f_.Control<TWinControl>(parent), name);
    }

private:
    // Held by reference, so a Missing must not outlive its editor; build_bar_code_controls keeps
    // it as a local.
    TF_Titulo_Pagar_Detalhe_Modalidade& f_;
    Builder b_;
};

}  // namespace

bool slip_kind_checked(const SlipPage& p, const std::string& kind) {
    // Needed for the rows with kind_is_part: searching any text for an empty string succeeds at
    // position 0, so a row without a kind would count as checked.
    if (kind.empty()) return false;
    const std::string kinds = p.kinds;
    // The bars around the kind force a whole match: in "|30|31|" the kind "30" is sought as "|30|"
    // and found, while "3" becomes "|3|" and is not. With kind_is_part the bare text is sought, so
    // "30" is found in "30, 31".
    return p.kind_is_part ? kinds.find(kind) != std::string::npos
                          : kinds.find("|" + kind + "|") != std::string::npos;
}

// The name is derived, not stored in the table: "dbeCampoBoletoBB" gives
// "dbeCampoBoletoBBDescricao". Renaming a grid edit therefore renames its label too.
std::string grid_description(const SlipPage& page) { return std::string(page.grid_edit) + "Descricao"; }

// With slip_pages_end this gives a half-open range over the static table, so pointers and
// references to its rows stay valid for the handlers that capture them.
const SlipPage* slip_pages_begin() { return std::begin(kSlipPages); }
const SlipPage* slip_pages_end() { return std::end(kSlipPages); }

const SlipPage* slip_page_of_row(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    if (!editor.MainTable) return nullptr;
    const double bank = editor.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat();
    const bool cnab240 = editor.leiaute_pagfor == "CNAB 240";
    // Layout 0 takes the bank alone. Otherwise the row's wish for "CNAB 240" must equal what the
    // editor has: for 237 with "CNAB 240", layout 1 gives false == true and is passed over, layout
    // 2 gives true == true and is returned. With any other text, an empty one included, layout 1
    // matches instead.
    for (const SlipPage& p : kSlipPages)
        if (bank == p.bank && (p.layout == 0 || (p.layout == 2) == cnab240)) return &p;
    // Reached for a bank without a slip page, so callers must test the result before using it.
    return nullptr;
}

const CollectionPage* collection_page(int bank) {
    for (const CollectionPage& p : kCollectionPages)
        if (p.bank == bank) return &p;
    return nullptr;
}

// The tab sheets must exist before this runs, since they are looked up as parents of whatever is
// built. It must also come before bind_slip_entry_events, which fetches the entry, radio, type
// edit and search button by name to attach their handlers.
void build_bar_code_controls(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    Missing m(editor);
    for (const SlipPage& p : kSlipPages) {
        auto* entry = m.add<TEdit>(p.page, p.entry);
        // No maximum length: a line pasted with its print's separators, or anything longer, is
        // checked whole (and refused when it is no code), never cut to a length that might pass.
        entry->MaxLength = 0;
        // Set outside any existence test, like the maximum length, so an entry that was already on
        // the form gets this colour as well.
        entry->Color = clInfoBk;
        // The radio decides how slip_exit reads the entry: index 0 is a bar code, any other index
        // a typeable line.
        m.layout_radio(p.page, p.radio);
        // Only the starting text: layout_click replaces it with the caption of the radio item
        // chosen.
        m.add<TLabel>(p.page, p.label, "Código de Barra");
        // Bound to the column that type_search fills with the chosen code and type_exit reads to
        // look up the description.
        m.row_edit(p.page, p.type_edit, "ID_TIPO_CODBAR");
        m.add<TSpeedButton>(p.page, p.type_search);
        m.add<TLabel>(p.page, p.type_label);
        // The second half of the type's key: type_exit looks the description up by type and
        // supplier bank together, and asks for the bank when this column is empty.
        m.row_edit(p.page, p.supplier_edit, "CODIGO_BANCO_FORNECEDOR");
        if (p.clear_button) m.add<TSpeedButton>(p.page, p.clear_button);
        // The grid's current row under the slip entry: its description and its value.
        if (!editor.FindComponent(p.grid_edit)) {
            // Not made with row_edit, which would tie it to the payment row; this edit must follow
            // the current record of the parsed-fields grid.
            TDBEdit* value = m.add<TDBEdit>(p.page, p.grid_edit);
            value->DataSource = editor.DS_Grid;
            value->DataField = "VALOR_CAMPO";
        }
        // Kept in a named string because add takes a plain character pointer, which must stay
        // valid during the call.
        const std::string description = grid_description(p);
        // Tested apart from the value edit, since a page may already have that edit and still lack
        // this label.
        if (!editor.FindComponent(description)) {
            auto* label = m.add<TDBText>(p.page, description.c_str());
            label->DataSource = editor.DS_Grid;
            label->DataField = "DESCRICAO_CAMPO";
        }
    }
    for (const CollectionPage& p : kCollectionPages) {
        // The edits' names come from a separate table keyed by the same bank number; this one
        // holds only the page, the radio, the buttons and the payment date.
        const CollectionPageEdits& edits = *collection_page_edits(p.bank);
        m.layout_radio(p.page, p.radio);
        // The code and its blocks go through code_edit so that no length limit applies, while the
        // dates and the value below are ordinary row edits.
        m.code_edit(p.page, edits.bar_code, "CODIGO_BARRA_BOLETO");
        const char* const columns[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                       "LINHA_DIGITAVEL_BLOCO4"};
        // Block and column are paired by position: blocks[0] is bound to LINHA_DIGITAVEL_BLOCO1
        // and blocks[3] to LINHA_DIGITAVEL_BLOCO4, so both lists must keep the same order.
        for (int i = 0; i < 4; ++i) m.code_edit(p.page, edits.blocks[i], columns[i]);
        m.row_edit(p.page, edits.due_date, "DATA_VENCIMENTO_BOLETO");
        m.row_edit(p.page, p.payment_date, "DATA_PAGAMENTO_BOLETO");
        m.row_edit(p.page, edits.value, "VALOR");
        // The null test comes first because add would otherwise look up a control with no name.
        if (p.clear_line_button) m.add<TSpeedButton>(p.page, p.clear_line_button);
    }
}

}  // namespace modality
