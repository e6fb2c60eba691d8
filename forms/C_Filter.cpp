/*
 * Builds the base parameter dialog: the toolbar area goes up first because both buttons are placed
 * in its ToolBar1, and the key handler is bound at the end.
 */
#include "forms/C_Filter.h"

TFilter::TFilter(TComponent* AOwner) : TForm(AOwner) {
    Name = "Filter";
    Caption = "Filter";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    // KeyPreview gives the form each key before the focused control, which FormKeyPress depends
    // on.
    KeyPreview = true;
    forms::build_toolbar_area_into(*this);

    B_OK = forms::toolbar_button(*this, *ToolBar1, "B_OK", "&OK", "", [this](TObject* Sender) { B_OKClick(Sender); });
    B_Cancela = forms::toolbar_button(*this, *ToolBar1, "B_Cancela", "&Cancela", "",
                                      [this](TObject* Sender) { B_CancelaClick(Sender); });

    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TFilter::B_OKClick(TObject*) { Close(); }

void TFilter::B_CancelaClick(TObject*) { Close(); }

void TFilter::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}
