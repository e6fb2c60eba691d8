#pragma once
// TF_Listagem5: a listing of the rows of a grid or grid view on the "5" report frame. Numbers
// print right-aligned; which columns are taken depends on the kind of grid.
#include "forms/U_Relatorio_Default5.h"

class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(TComponent* AOwner);

    TQRBand* DetailBand1;
    TQRBand* ColumnHeaderBand1;

    // Every column of a classic grid, hidden ones too.
    void CriaRelatorio(TDBGrid* Grid);
    // Every column of a table view, in order.
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    // The visible columns of a banded view.
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);

private:
    void AdicionaColunasView(TcxGridDBTableView* view, bool only_visible);
};
