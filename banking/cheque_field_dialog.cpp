/*
 * Builds the small window in code and ties its two edits to a pair of columns. The column names
 * are fixed in the constructor, while the data source arrives later through bind_bank_source,
 * which has to run before the dialog is shown if the edits are to display the row.
 */
#include "banking/cheque_field_dialog.h"

namespace banking {

namespace {

// The form is both owner and parent: as owner it frees the edit, as parent it displays it.
TcxDBSpinEdit* spin_edit(TForm& form, const char* name, const char* field) {
    auto* edit = new TcxDBSpinEdit(&form);
    edit->Name = name;
    edit->SetParent(&form);
    edit->DataBinding.DataField = field;
    return edit;
}

TLabel* label(TForm& form, const char* name, const char* caption, TWinControl* focus) {
    auto* l = new TLabel(&form);
    l->Name = name;
    l->Caption = caption;
    l->FocusControl = focus;
    l->SetParent(&form);
    return l;
}

}  // namespace

ChequeFieldDialog::ChequeFieldDialog(TComponent* AOwner, const char* name, const char* caption,
                                     const char* line_field, const char* column_field, bool focus_line_on_show)
    : TF_Single_Form(AOwner), focus_line_on_show_(focus_line_on_show) {
    Name = name;
    Caption = caption;
    edtLinha = spin_edit(*this, "edtLinha", line_field);
    edtLinha->TabOrder = 0;
    Label1 = label(*this, "Label1", "Linha", edtLinha);
    edtColuna = spin_edit(*this, "edtColuna", column_field);
    edtColuna->TabOrder = 1;
    Label2 = label(*this, "Label2", "Coluna", edtColuna);
}

void ChequeFieldDialog::bind_bank_source(TDataSource* source) {
    edtLinha->DataBinding.DataSource = source;
    edtColuna->DataBinding.DataSource = source;
}

void ChequeFieldDialog::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // Set after the inherited FormShow, so this choice of focus is the last one made.
    if (focus_line_on_show_) edtLinha->SetFocus();
}

void ChequeFieldDialog::B_SairClick(TObject* Sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

}  // namespace banking
