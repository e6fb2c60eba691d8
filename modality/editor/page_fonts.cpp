// The bank pages of Banco do Brasil and Banco Real, and the credit pages, carry a bold font; the
// payee-type, clearing and service groups on them are set plain whenever their page shows.

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "platform/ui/ComCtrls.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

const char* const kCreditPages[] = {"TabCreditoCCBB",   "TabCreditoCCReal",      "TabCreditoCCUnb",
                                    "TabCreditoCCItau", "TabCreditoCCSantander", "TabCreditoCCBradesco"};

void set_bold(TControl& control, bool bold) {
    if (bold) control.Font.Style |= fsBold;
    else control.Font.Style &= ~fsBold;
}

// A page in bold, and the controls below it in bold with it.
void bold_page(TWinControl& page) {
    set_bold(page, true);
    for (int i = 0; i < page.ControlCount(); ++i) {
        TControl* child = page.Controls(i);
        if (auto* inner = dynamic_cast<TWinControl*>(child)) bold_page(*inner);
        else set_bold(*child, true);
    }
}

void plain(Editor& editor, const char* group) {
    set_bold(*editor.Control<TControl>(group), false);
}

}  // namespace

void bind_page_fonts(Editor& editor) {
    bold_page(*editor.TabBrasil);
    bold_page(*editor.TabReal);
    editor.TabBrasil->OnShow = [&editor](TObject* s) { editor.TabBrasilShow(s); };
    editor.TabReal->OnShow = [&editor](TObject* s) { editor.TabRealShow(s); };
    for (const char* name : kCreditPages) {
        auto* page = editor.Control<TTabSheet>(name);
        bold_page(*page);
        page->OnShow = [&editor](TObject* s) { editor.TabCreditoCCBBShow(s); };
    }
}

}  // namespace modality

void TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow(TObject*) { modality::plain(*this, "rgTipoPessoaBB"); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TabRealShow(TObject*) { modality::plain(*this, "rgTipoPessoaReal"); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow(TObject*) {
    modality::plain(*this, "rgCamaraCompensacaoReal");
    modality::plain(*this, "rgTipoServicoReal");
}
