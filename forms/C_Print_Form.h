#pragma once
// TF_Print_Form: the print dialog base: "&Visualiza" (preview), "&Imprime" (print) and "&Sair".
// Derived print dialogs bind their own click handlers to the two buttons; at creation the base
// keeps them and puts its guards in their place, so that a second click while a preview or a
// print runs does nothing.
#include "forms/window_parts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

class TF_Print_Form : public TForm {
public:
    explicit TF_Print_Form(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TBevel* Divisor;
    TSpeedButton* B_Sair;
    TPrintDialog* PrintDialog1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Visualiza1;
    TMenuItem* Imprime1;
    TMenuItem* Sair1;

    // The derived screen's handlers, kept by the guard.
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    // A preview or print handler is running.
    bool BotaoClicado = false;

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, char& Key);
    virtual void B_VisualizaClick(TObject* Sender);
    virtual void B_ImprimeClick(TObject* Sender);
    virtual void B_ConfiguraClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);

    void ExecutaVisualiza(TObject* Sender);
    void ExecutaImprime(TObject* Sender);

private:
    void Executa(const TNotifyEvent& handler, TObject* Sender);
};
