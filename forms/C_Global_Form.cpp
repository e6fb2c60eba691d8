/*
 * Builds the root plain window with the shared builder; its exit handler closes it.
 */
#include "forms/C_Global_Form.h"

#include "forms/single_window.h"

TF_Global_Form::TF_Global_Form(TComponent* AOwner) : TForm(AOwner) { forms::build_root_window(*this, "F_Global_Form"); }

void TF_Global_Form::B_SairClick(TObject*) { Close(); }
