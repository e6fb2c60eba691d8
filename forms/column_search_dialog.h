#pragma once
// The form shared by the column / operator / case search dialogs (TF_PesquisaGlobal2 and
// TF_PesquisaGlobal5): toolbar, search panel, read-only grid over the wrapped statement, the
// form's popup menu, and the search and title ordering they both run.
#include <map>
#include <string>

#include "forms/search_statement.h"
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

namespace forms::search {

class ColumnSearchDialog : public TForm {
public:
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Tabela;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TDBGrid* DBGrid1;
    TDataSource* DataSource1;
    TQuery* Query;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;

    int ResultField = 1;
    bool WordSearch = false;
    TForm* TableForm = nullptr;

    // The comparison for the operator and value; the value, trimmed and with the operator's
    // wildcards, is what the search binds to ValorPesquisa.
    std::string Predicado(const std::string& operador, const std::string& valor);

    void B_OKClick(TObject* Sender);
    void B_CancelaClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);

protected:
    ColumnSearchDialog(TComponent* AOwner, const char* name, const char* search_item_caption);

    // Steps shared by the Opens: the wrapped statement opened, the panel set up for the style.
    void OpenWrapped(const std::string& sql, const std::string& order_line);
    void SetUpPanel(int DefaultField, int DefaultOperator, pgStyle Style);
    // The value of column ResultField of the current row (Null without a row); closes the query.
    Variant ResultOf(TModalResult result);
    // The search with the chosen column, operator, case mode and typed text (hourglass cursor).
    void Search();
    // The person's search control (B_Pesquisa or B_Localiza) and what it does.
    virtual TControl* SearchButton() const = 0;
    virtual void SearchClick() = 0;

private:
    CaseMode Mode() const;
    std::map<std::string, TFieldType> types_;
};

}  // namespace forms::search
