// The buttons that empty a typed bar code or typeable line so it can be entered again. The
// collection pages' typed codes are plain edits; the bills-and-taxes pages' edits show the
// row's CODIGO_BARRA_BOLETO or the four blocks of LINHA_DIGITAVEL_BOLETO, which are cleared
// with them while the row is being edited.
#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "platform/ui/Buttons.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

enum class Clears {
    TypedCode,     // the collection page's plain edit
    BarCode,       // the bills page's bar-code edit and CODIGO_BARRA_BOLETO
    TypeableLine,  // the bills page's four blocks and LINHA_DIGITAVEL_BOLETO
};

struct ClearButton {
    const char* button;
    const char* page;
    Clears clears;
    const char* edit;  // TypedCode: the edit; otherwise the bills page's bank
    int bank;
};

// clang-format off
const ClearButton kClearButtons[] = {
    {"SpeedButton1",  "TabSheet_terceiro",       Clears::TypedCode, "ed_Codigo_Barra", 0},
    {"SpeedButton12", "TabSheet2",               Clears::TypedCode, "edtCodBarHSBC", 0},
    {"SpeedButton16", "TabDupBancariaReal",      Clears::TypedCode, "edtCodBarReal", 0},
    {"SpeedButton18", "TabDupBancariaUnb",       Clears::TypedCode, "edtCodBarUnb", 0},
    {"SpeedButton20", "TabDupBancariaCtb",       Clears::TypedCode, "edtCodBarCtb", 0},
    {"SpeedButton22", "TabItau",                 Clears::TypedCode, "edtCodBarItau", 0},
    {"SpeedButton23", "TabDupBancariaSantander", Clears::TypedCode, "edtCodBarSantander", 0},
    {"SpeedButton27", "TabContasTributosComCodigoBarras",          Clears::BarCode, nullptr, 237},
    {"SpeedButton24", "TabContasTributosComCodigoBarrasSantander", Clears::BarCode, nullptr, 33},
    {"SpeedButton39", "tabBanrisulContasTributosComCodigoBarras",  Clears::BarCode, nullptr, 41},
    {"SpeedButton30", "TbSContasTributosComCodigoBarrasSicoob",    Clears::BarCode, nullptr, 756},
    {"btnCodBarraSofisaCtaTriComCodigoBarra", "tabSofisaContasTributosComCodigoBarras", Clears::BarCode, nullptr, 637},
    {"SpeedButton13", "TabContasTributosComCodigoBarras",          Clears::TypeableLine, nullptr, 237},
    {"SpeedButton28", "TabContasTributosComCodigoBarrasSantander", Clears::TypeableLine, nullptr, 33},
    {"SpeedButton32", "TbSContasTributosComCodigoBarrasSicoob",    Clears::TypeableLine, nullptr, 756},
};
// clang-format on

bool editing(TDataSet& row) { return row.State() == dsEdit || row.State() == dsInsert; }

// A bound edit's typed text is emptied with its column, so leaving the edit does not bring it
// back; a row being browsed is left as it is.
void empty(Editor& e, const char* edit, const char* column) {
    TDataSet& row = *e.MainTable;
    if (!editing(row)) return;
    e.Control<TCustomEdit>(edit)->SetText("");
    row.FieldByName(column)->Clear();
}

void clear(Editor& e, const ClearButton& c) {
    if (c.clears == Clears::TypedCode) {
        auto* edit = e.Control<TEdit>(c.edit);
        edit->SetText("");
        focus(edit);
        return;
    }
    const CollectionPageEdits& edits = *collection_page_edits(c.bank);
    if (c.clears == Clears::BarCode) {
        empty(e, edits.bar_code, "CODIGO_BARRA_BOLETO");
        focus(e.Control<TWinControl>(edits.bar_code));
        return;
    }
    const char* const blocks[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                  "LINHA_DIGITAVEL_BLOCO4"};
    for (int i = 0; i < 4; ++i) empty(e, edits.blocks[i], blocks[i]);
    if (editing(*e.MainTable)) e.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->Clear();
}

}  // namespace

void bind_clear_buttons(Editor& e) {
    Builder b(e);
    for (const ClearButton& c : kClearButtons) {
        auto* button = dynamic_cast<TSpeedButton*>(e.FindComponent(c.button));
        if (!button) button = b.add<TSpeedButton>(*e.Control<TWinControl>(c.page), c.button);
        button->OnClick = [&e, &c](TObject*) { clear(e, c); };
    }
}

}  // namespace modality
