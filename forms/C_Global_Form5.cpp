/*
 * Builds the root window, then adds a one-pixel panel to ToolBar1, which must exist by then.
 */
#include "forms/C_Global_Form5.h"

#include "forms/single_window.h"

TF_Global_Form5::TF_Global_Form5(TComponent* AOwner) : TForm(AOwner) {
    forms::build_root_window(*this, "F_Global_Form5");
    Panel_Separator_1 = new TPanel(this);
    Panel_Separator_1->Name = "Panel_Separator_1";
    Panel_Separator_1->Width = 1;
    Panel_Separator_1->SetParent(ToolBar1);
}
