#pragma once
// TF_PesquisaGlobal: the search dialog whose statement the caller writes, filtering with
// "like :WordSearch"; the person chooses how the typed text matches (content, beginning, end).
// The library creates its one instance F_PesquisaGlobal at load, owned by the application object.
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_PesquisaGlobal : public TForm {
public:
    explicit TF_PesquisaGlobal(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Tabela;
    TPanel* Panel1;
    TLabel* Label1;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TRadioButton* RadioButton3;
    TEdit* Word_Search;
    TButton* B_Pesquisa;
    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TQuery* Query;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Pesquisar2;

    int ResultField = 1;       // 1-based column returned by Open
    bool WordSearch = false;   // the statement has :WordSearch and the search panel shows
    TForm* TableForm = nullptr;

    // Shows the dialog; on OK the value of column ResultField of the current row (every column
    // of it is kept for GetResults), on cancel Null. The query is closed on return.
    Variant Open();
    // Column `index` (1-based) of the row kept by the last accepted Open.
    Variant GetResults(int index) const;

    void FormShow(TObject* Sender);
    void B_PesquisaClick(TObject* Sender);
    void B_OKClick(TObject* Sender);
    void B_CancelaClick(TObject* Sender);
    void Pesquisar2Click(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);

private:
    std::vector<Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// Orders the grid's query by the clicked column: ascending, then alternating on the same column.
// A statement that then fails to open shows "Erro no filtro!" and gets its old text back.
void OrdenaColunaPesquisa(TDBGrid* Grid, TColumn* Column);
