#pragma once
// What the seven cheque-layout dialogs share: a single window with the spin edits "Linha" and
// "Coluna" of one field of the bank's cheque, bound to the bank list's row. Leaving with "Sair"
// first takes the focus away, so that the edit in focus hands its value to the row.
#include <string>

#include "forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

namespace banking {

class ChequeFieldDialog : public TF_Single_Form {
public:
    TLabel* Label1;
    TcxDBSpinEdit* edtLinha;
    TLabel* Label2;
    TcxDBSpinEdit* edtColuna;

    // Binds the dialog's edits to the bank row.
    virtual void bind_bank_source(TDataSource* source);

    void FormShow(TObject* Sender) override;
    void B_SairClick(TObject* Sender) override;

protected:
    ChequeFieldDialog(TComponent* AOwner, const char* name, const char* caption, const char* line_field,
                      const char* column_field, bool focus_line_on_show = true);

private:
    bool focus_line_on_show_;
};

// Creates the dialog, binds it to the bank row, shows it modally and frees it, also when showing
// it fails.
template <class Dialog>
void show_cheque_dialog(TComponent* owner, TDataSource* bank_source) {
    Dialog* dialog = ui::create<Dialog>(owner);
    struct Release {
        Dialog*& d;
        ~Release() { FreeAndNil(d); }
    } release{dialog};
    dialog->bind_bank_source(bank_source);
    dialog->ShowModal();
}

}  // namespace banking
