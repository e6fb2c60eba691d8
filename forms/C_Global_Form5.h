#pragma once
// TF_Global_Form5: the root of the "5" family of windows: the toolbar strip of TF_Global_Form
// with a separator at the start of the tool bar.
#include "forms/window_parts.h"

class TF_Global_Form5 : public TForm {
public:
    explicit TF_Global_Form5(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
};
