#pragma once
// TF_DetailGrid5: the record-detail base of the "5" family: the protocol of TF_DetailGrid2,
// with its questions in the library's language, a delete that a caller may have asked about
// already, and a title click that orders the grid's query by the clicked column.
#include <functional>
#include <string>

#include "forms/saved_states.h"
#include "forms/window_parts.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"

class TF_DetailGrid5 : public TForm {
public:
    explicit TF_DetailGrid5(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TBevel* Separador1;
    TSpeedButton* B_Grava;
    TBevel* Separador2;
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
    TsiLang* siLang_F_DetailGrid5;

    std::string LogVeska;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    TQuery* MainTable = nullptr;
    int ButtonResult = 0;
    TWinControl* FirstTabField = nullptr;
    std::function<void(int Operacao)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void Novo();
    void Grava();
    void Altera();
    void Cancela();
    // The focused control loses the focus; a data-aware edit's exit handler runs once.
    void ExecutaOnExit();

    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);
    // Deletes the current row when Retorno is Yes; with Pergunta, Retorno is the answer to the
    // screen's own question.
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno);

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
    // A grid's title click: its query ordered by the column's field.
    void CliqueTitulo(TColumn* Column);

private:
    void LePermissoes();
    void ShowAndCancelPending();
};
