#include "forms/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Global_Form5";
    Caption = "<Inserir um Título>";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    forms::ToolbarArea area = forms::build_toolbar_area(*this);
    Panel_ToolBar = area.Panel_ToolBar;
    Bevel_Panel = area.Bevel_Panel;
    Panel_TopToolBar = area.Panel_TopToolBar;
    ToolBar1 = area.ToolBar1;
    Panel_Separator_1 = new TPanel(this);
    Panel_Separator_1->Name = "Panel_Separator_1";
    Panel_Separator_1->Width = 1;
    Panel_Separator_1->SetParent(ToolBar1);
}
