#pragma once
// TF_DetailGrid2: the record-detail base. The owner of a query calls NovoRegistro,
// AlteraRegistro, ConsultaRegistro or ExcluiRegistro with it; the screen edits the query's
// current row modally and saves through its cached updates inside a database transaction. The
// query stays the caller's. A user who may not update sees the row read-only.
#include <functional>
#include <string>

#include "forms/saved_states.h"
#include "forms/window_parts.h"
#include "platform/db/Query.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"

class TF_DetailGrid2 : public TForm {
public:
    explicit TF_DetailGrid2(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TsiLang* siLang_F_DetailGrid2;

    std::string LogVeska;  // for derived screens
    TWinControl* CurrentComponent = nullptr;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    TQuery* MainTable = nullptr;
    int ButtonResult = 0;
    TWinControl* FirstTabField = nullptr;  // focused when the screen shows
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Inside the transaction, after the cached updates were applied: 0 after a save, 1 after
    // a delete.
    std::function<void(int Operacao)> OnCommit;
    std::function<void()> OnCancel;

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    // The focused data-aware edit hands its text to its field and runs its exit handler once.
    void ExecutaOnExit();

    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);
    void ExcluiRegistro(TQuery* MTable);

    virtual void B_NovoClick(TObject* Sender);
    virtual void B_GravaClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
    void Novo1Click(TObject* Sender);
    void Grava1Click(TObject* Sender);
    void Sair1Click(TObject* Sender);
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormActivate(TObject* Sender);
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    virtual void FormKeyPress(TObject* Sender, char& Key);

private:
    void LePermissoes();
    // Shows the screen modally; whatever is still pending in MainTable afterwards is cancelled.
    void ShowAndCancelPending();
};
