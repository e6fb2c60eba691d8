#pragma once
// TFilter: the parameter dialog. "&OK" and "&Cancela" both close it without a modal result of
// their own: a derived dialog does its work in its own B_OKClick, records what it needs, and
// calls the inherited one to close.
#include "forms/window_parts.h"

class TFilter : public TForm {
public:
    explicit TFilter(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    virtual void B_OKClick(TObject* Sender);
    virtual void B_CancelaClick(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, char& Key);
};
