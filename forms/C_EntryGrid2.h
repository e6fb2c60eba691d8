#pragma once
// TF_EntryGrid2: the base of the list screens. A toolbar of record commands over a grid of a
// query's rows, with the user's prohibitions applied at show, the filter dialog that rewrites
// the list's query, ordering by a click on a column title and a listing print of the grid. The
// derived screen supplies the grid, the query and the handlers that open its detail screen.
#include <string>

#include "forms/window_parts.h"
#include "platform/db/Query.h"
#include "platform/ui/Menus.h"

class TColumn;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TQuickRep;
class TStringList;

class TF_EntryGrid2 : public TForm {
public:
    explicit TF_EntryGrid2(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* N1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* N2;
    TMenuItem* Sair1;
    TMenuItem* N3;
    TMenuItem* Permisses1;

    std::string SQL_INICIAL_Filtro;      // the filtered statement as first shown
    std::string ULTIMO_CRITERIO_Filtro;  // the filter dialog's last condition text
    std::string ULTIMO_ORDER_BY_Filtro;  // the last ordering, comma text of column names
    std::string ULTIMA_CONDICAO_EXTRA;   // the program's extra condition of the last filter
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TQuery* MainTableFiltro = nullptr;   // MainTable when the derived screen sets none
    TQuickRep* Report = nullptr;         // for derived screens
    TDBGrid* Grid = nullptr;             // the grid the listing prints (one of the three)
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    TQuery* MainTable = nullptr;
    TStringList* ReportFields = nullptr;  // for derived screens
    std::string Log_Veska;                // audit text of derived screens

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Runs the filter at once, without the dialog, with a condition given by the program.
    void AplicaFiltro(const std::string& Condicao);
    // Reads the current row of MainTable again from the database; pChaveUnica names its key
    // column. Refused while the cache holds other changes, which it would otherwise apply.
    void AtualizaValueFields(const std::string& pChaveUnica);

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, char& Key);
    virtual void B_FiltroClick(TObject* Sender);
    virtual void B_PrintClick(TObject* Sender);
    virtual void B_SairClick(TObject* Sender);
    // Empty: the derived screen calls them as inherited, then opens its detail screen.
    virtual void B_AlteraClick(TObject* Sender);
    virtual void B_ExcluiClick(TObject* Sender);
    void Novo1Click(TObject* Sender);
    void Altera1Click(TObject* Sender);
    void Exclui1Click(TObject* Sender);
    void Filtro1Click(TObject* Sender);
    void Imprime1Click(TObject* Sender);
    void Sair1Click(TObject* Sender);
    // For the derived screen's grid title click: orders by the column, reversing on a repeat.
    void OnCliqueTitulo(TColumn* Column);

private:
    void Filtra(const std::string& condicao_extra, bool oculto);
};

// The title-click ordering without a direction, for grids of other screens. Grid is not used.
void OrdenaColunaGrid(TDBGrid* Grid, TColumn* Column);
