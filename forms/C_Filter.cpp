#include "forms/C_Filter.h"

TFilter::TFilter(TComponent* AOwner) : TForm(AOwner) {
    Name = "Filter";
    Caption = "Filter";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    KeyPreview = true;
    forms::ToolbarArea area = forms::build_toolbar_area(*this);
    Panel_ToolBar = area.Panel_ToolBar;
    Bevel_Panel = area.Bevel_Panel;
    Panel_TopToolBar = area.Panel_TopToolBar;
    ToolBar1 = area.ToolBar1;

    B_OK = forms::toolbar_button(*this, *ToolBar1, "B_OK", "&OK", "");
    B_OK->OnClick = [this](TObject* Sender) { B_OKClick(Sender); };
    B_Cancela = forms::toolbar_button(*this, *ToolBar1, "B_Cancela", "&Cancela", "");
    B_Cancela->OnClick = [this](TObject* Sender) { B_CancelaClick(Sender); };

    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TFilter::B_OKClick(TObject*) { Close(); }

void TFilter::B_CancelaClick(TObject*) { Close(); }

void TFilter::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}
