#pragma once
// TF_Detail_Grid: a small modal dialog that inserts ('N'), edits ('A') or shows ('C') one row
// of a dataset of the caller, without cached updates or transactions of its own: OK posts the
// row into the caller's dataset, Cancela cancels it.
#include <string>

#include "forms/window_parts.h"
#include "platform/db/DataSet.h"

class TF_Detail_Grid : public TForm {
public:
    explicit TF_Detail_Grid(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    TDataSet* MainTable = nullptr;
    TWinControl* ObjectField = nullptr;  // the control being disabled by the consult mode
    std::string ObjectFieldClass;
    bool press_ok = false;  // OK was pressed since the last activation
    char operation = 0;     // 'N' insert, 'A' edit, 'C' consult
    TWinControl* FirstTabField = nullptr;

    void NovoRegistro(TDataSet* CurrentTable);
    void AlteraRegistro(TDataSet* CurrentTable);
    void ConsultaRegistro(TDataSet* CurrentTable);

    virtual void FormActivate(TObject* Sender);
    virtual void B_OKClick(TObject* Sender);
    virtual void B_CancelaClick(TObject* Sender);
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    virtual void FormKeyPress(TObject* Sender, char& Key);

private:
    void Run(char op, TDataSet* table);
    void FocusFirstTabField();
    void CancelPending();
};
