// A title whose incoming invoice is closed (its tax entry made) keeps its payment modalities:
// the editor shows them but only lets the person leave.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::unlock_closed_invoice() {
    // Given back before the show sets each control for the title now shown: a control the show
    // disables for this title (the supplier write-back of a title with a payee) stays disabled.
    for (TControl* c : closed_invoice_controls_) c->SetEnabled(true);
    for (TMenuItem* m : closed_invoice_items_) m->Enabled = true;
    closed_invoice_controls_.clear();
    closed_invoice_items_.clear();
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::closed_invoice() const {
    TField* invoice = title_row()->FindField("SEQUENCIAL_TRIBUTACAO_ENTRADA");
    return invoice && !invoice->IsNull();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::lock_closed_invoice() {
    if (!closed_invoice()) return;
    for (TControl* c : std::initializer_list<TControl*>{PageControl1, DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                        B_AtualizaCadForn, B_Leitor})
        if (c->Enabled()) {
            c->SetEnabled(false);
            closed_invoice_controls_.push_back(c);
        }
    for (TMenuItem* m : {Novo1, Grava1})
        if (m->Enabled) {
            m->Enabled = false;
            closed_invoice_items_.push_back(m);
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormClose(TObject* Sender, TCloseAction& Action) {
    if (MainTable && closed_invoice()) {
        if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) MainTable->Cancel();
        return;
    }
    // A row left as it was shown asks nothing: what the show itself wrote into it (the
    // defaults its field rules fill) is no change of the person's.
    if (!NO_Update && MainTable && MainTable->State() == dsEdit && !MainTable->UpdatesPending() &&
        !shown_row_.empty() && row_as_shown() == shown_row_) {
        MainTable->Cancel();
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
}
