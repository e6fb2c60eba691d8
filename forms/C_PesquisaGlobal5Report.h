#pragma once
// TF_PesquisaGlobal5Report: the search dialog for report parameters. The same column / operator /
// case search as TF_PesquisaGlobal5, in a grid-suite grid, where the person may tick several rows
// and receive their keys, and filter by an active flag. The library creates its one instance
// F_PesquisaGlobal5Report at load, owned by the application object.
#include <map>
#include <memory>
#include <string>

#include "forms/search_statement.h"
#include "platform/core/Classes.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxGrid.h"

struct TParametrosPesquisa {
    std::string Sql;                 // in multi-select mode its first column is SEL (0 or 1)
    Variant ResultField = 1;         // multi-select: the returned column counted from 0, SEL included
    Variant DefaultField = 2;        // 1-based position of the preselected search column
    Variant DefaultOperator = 3;     // 1-based position of the preselected operator ("Contendo")
    std::string nomeCampoAtivo;      // the 0/1 active-flag column (capitals); empty: look for ATIVO
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TForm {
public:
    explicit TF_PesquisaGlobal5Report(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;
    TPanel* Panel1;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TPanel* pnlAtivo;
    TCheckBox* chkAtivos;
    TCheckBox* chkInativos;
    TPanel* pnlMultiplasSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TcxGridDBColumn* grdColunSelecionado;
    TcxGridDBColumn* DataColumns[9];  // cxGrid1DBTableView1Column2 .. cxGrid1DBTableView1Column10
    TcxGridDBColumn* grdAtivo;
    TDataSource* DataSource1;
    TQuery* Query;
    TUpdateSQL* UPD_Query;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;

    TParametrosPesquisa parametrosPesquisa;

    // On OK: the keys of the ticked rows (multi-select with several rows), else every column of
    // the current row as text. No list when the person cancels or anything fails.
    std::unique_ptr<TStringList> Open();
    std::string Predicado(const std::string& operador, const std::string& valor);
    void LimpaParametrosPesquisa();
    // The colour a data row is written in: white when focused, red for an inactive row while the
    // active filter shows, black otherwise.
    TColor RowFontColor(int row) const;

    void FormShow(TObject* Sender);
    void B_LocalizaClick(TObject* Sender);
    void B_OKClick(TObject* Sender);
    void B_CancelaClick(TObject* Sender);
    void SelecionarTodosClick(TObject* Sender);
    void DesmarcarTodosClick(TObject* Sender);
    void InverterSelecaoClick(TObject* Sender);
    void GridDblClick(TObject* Sender);

private:
    void AbreConsultaPesquisa();
    void BindColumns();
    std::unique_ptr<TStringList> ResultList();
    enum class Tick { On, Off, Invert };
    void MarkEveryRow(Tick tick);
    void CheckBoxClick();

    std::map<std::string, TFieldType> types_;
    bool showing_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
