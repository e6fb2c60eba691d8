/*
 * Runs a modal dialog over one row of a dataset the caller owns. Each public Registro method
 * passes a letter to Run, which stores it with the dataset and shows the dialog; FormActivate then
 * starts the edit or insert, or disables the controls for viewing. B_OKClick reads the same letter
 * to decide between posting and just closing. Every close passes through FormClose, which cancels
 * a row still being edited.
 */
#include "forms/C_Detail_Grid.h"

#include <algorithm>
#include <vector>

#include "forms/window_parts.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr TColor kLightBlue = static_cast<TColor>(0xFFF0E0);

using forms::editing;

}  // namespace

TF_Detail_Grid::TF_Detail_Grid(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Detail_Grid";
    Caption = "Inserir o nome";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    KeyPreview = true;
    forms::build_toolbar_area_into(*this, kLightBlue);
    B_OK = forms::toolbar_button(*this, *ToolBar1, "B_OK", "&OK", "", [this](TObject* Sender) { B_OKClick(Sender); });
    B_Cancela = forms::toolbar_button(*this, *ToolBar1, "B_Cancela", "&Cancela", "",
                                      [this](TObject* Sender) { B_CancelaClick(Sender); });

    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

// Both members must be set before ShowModal, since FormActivate reads them while that call is
// running. The call returns once the dialog is closed.
void TF_Detail_Grid::Run(char op, TDataSet* table) {
    operation = op;
    MainTable = table;
    ShowModal();
}

void TF_Detail_Grid::NovoRegistro(TDataSet* CurrentTable) { Run('N', CurrentTable); }

void TF_Detail_Grid::AlteraRegistro(TDataSet* CurrentTable) { Run('A', CurrentTable); }

void TF_Detail_Grid::ConsultaRegistro(TDataSet* CurrentTable) { Run('C', CurrentTable); }

void TF_Detail_Grid::FocusFirstTabField() {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_Detail_Grid::CancelPending() {
    // The test makes a second call harmless: B_CancelaClick cancels first, and the FormClose that
    // follows finds nothing pending.
    if (editing(MainTable)) MainTable->Cancel();
}

void TF_Detail_Grid::FormActivate(TObject*) {
    press_ok = false;
    if (!MainTable) {
        // Nothing in the library may end the host: the dialog says why and closes instead.
        MessageDlg("Procedimento inválido de ativação do formulário.", mtError, {mbOK});
        Close();
        return;
    }
    switch (operation) {
        case 'A':
            MainTable->Edit();
            FocusFirstTabField();
            break;
        case 'N':
            MainTable->Insert();
            FocusFirstTabField();
            break;
        case 'C': {
            // Every control lying on the dialog that could take the focus, in tab order.
            std::vector<TWinControl*> order;
            for (TControl* c : controls())
                if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus()) order.push_back(w);
            // The stable sort keeps controls with equal TabOrder in the order they were listed:
            // orders 2, 0, 0 become the two zeros as listed, then 2.
            std::stable_sort(order.begin(), order.end(),
                             [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
            for (TWinControl* w : order) {
                // Set before the control is disabled, so code that runs during SetEnabled can see
                // which one it is. After the loop ObjectField is null again, while
                // ObjectFieldClass keeps the last class name.
                ObjectField = w;
                ObjectFieldClass = w->ClassName();
                w->SetEnabled(false);
            }
            ObjectField = nullptr;
            // OK is the button that closes a viewing, so it is enabled whatever the loop did.
            B_OK->SetEnabled(true);
            break;
        }
        default: break;
    }
}

void TF_Detail_Grid::B_OKClick(TObject*) {
    // Records the press, not a successful save: it is set before Post, which may raise.
    press_ok = true;
    switch (operation) {
        case 'A':
            // If Post raises, Close is not reached and the dialog stays open with the row still in
            // edit.
            MainTable->Post();
            MainTable->Refresh();
            Close();
            break;
        case 'C': Close(); break;
        case 'N':
            // Insert mode goes on until the dialog is closed. After OK on two rows, both are
            // posted and a third, empty one is open, which closing cancels.
            MainTable->Post();
            MainTable->Refresh();
            MainTable->Insert();
            FocusFirstTabField();
            break;
        default: break;
    }
}

void TF_Detail_Grid::B_CancelaClick(TObject*) {
    CancelPending();
    Close();
}

// A row still pending when the dialog closes was never confirmed by OK (after OK in insert
// mode that is the next, empty row the dialog opened itself): it is cancelled either way.
void TF_Detail_Grid::FormClose(TObject*, TCloseAction&) { CancelPending(); }

void TF_Detail_Grid::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}
