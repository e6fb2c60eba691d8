#include "forms/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Global_Form";
    Caption = "<Inserir um Título>";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    forms::ToolbarArea area = forms::build_toolbar_area(*this);
    Panel_ToolBar = area.Panel_ToolBar;
    Bevel_Panel = area.Bevel_Panel;
    Panel_TopToolBar = area.Panel_TopToolBar;
    ToolBar1 = area.ToolBar1;
}

void TF_Global_Form::B_SairClick(TObject*) { Close(); }
