#pragma once
// TF_Global_Form: the root of the plain windows: a white toolbar strip at the top, a single
// border, centred.
#include "forms/window_parts.h"

class TF_Global_Form : public TForm {
public:
    explicit TF_Global_Form(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;

    virtual void B_SairClick(TObject* Sender);
};
