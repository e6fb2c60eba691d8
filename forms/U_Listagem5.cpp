/*
 * Builds listings from a classic grid, a table view or a banded view, using the same column
 * placement as TF_Listagem. Each CriaRelatorio overload finds the dataset and gives build_listing
 * a callback that walks the columns. The two view overloads share AdicionaColunasView and differ
 * only in whether hidden columns are skipped. Alignment follows the type of the dataset field, not
 * the settings of the grid column.
 */
#include "forms/U_Listagem5.h"

#include "forms/U_Listagem.h"
#include "forms/listing_body.h"
#include "forms/report_frame.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace {

// A name the dataset does not know gives ftUnknown, which both alignment rules send to the left.
// The dataset itself must not be null.
TFieldType field_type(TDataSet* dataset, const std::string& field) {
    TField* f = dataset->FindField(field);
    return f ? f->DataType() : ftUnknown;
}

bool numeric(TFieldType type) {
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint:
    case ftFloat: case ftCurrency: case ftBCD:
        return true;
    default:
        return false;
    }
}

// A grid view's listing aligns texts and date-times to the right as well as numbers.
TAlignment view_alignment(TFieldType type) {
    return numeric(type) || type == ftString || type == ftDateTime ? taRightJustify : taLeftJustify;
}

}  // namespace

TF_Listagem5::TF_Listagem5(TComponent* AOwner) : TF_Relatorio_Default5(AOwner) {
    Name = "F_Listagem5";
    QRBand2->Height = 66;
    QRImage1->Height = 61;
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
    QRBand4->Frame.DrawTop = true;

    DetailBand1 = forms::report_band(*this, "DetailBand1", rbDetail, 17);
    ColumnHeaderBand1 = forms::report_band(*this, "ColumnHeaderBand1", rbColumnHeader, 20, clSilver);
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    TDataSet* dataset = Grid ? Grid->DataSet() : nullptr;
    forms::build_listing(*this, dataset, [Grid, dataset](forms::ListingFrame& frame) {
        for (int i = 0; i < Grid->Columns.Count(); ++i) {
            const TColumn* column = Grid->Columns[i];
            // Heading and cell share one alignment. An ftString column goes left here, while the
            // same field taken from a view goes right through view_alignment.
            const TAlignment alignment =
                numeric(field_type(dataset, column->FieldName)) ? taRightJustify : taLeftJustify;
            forms::add_listing_column(frame, dataset,
                                      {column->Title.Caption, column->FieldName, column->Width, alignment, alignment});
        }
    });
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV) { AdicionaColunasView(cxGridTV, false); }

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV) { AdicionaColunasView(cxGridBDTV, true); }

// The callback reads view without a test, so it may run only when there is a view. Columns are
// taken by index, which keeps the view's own order.
void TF_Listagem5::AdicionaColunasView(TcxGridDBTableView* view, bool only_visible) {
    TDataSet* dataset = view ? view->DataSet() : nullptr;
    forms::build_listing(*this, dataset, [view, dataset, only_visible](forms::ListingFrame& frame) {
        for (int i = 0; i < view->ColumnCount(); ++i) {
            const TcxGridDBColumn* column = view->Columns(i);
            // With only_visible false the Visible flag is not looked at, so hidden columns of a
            // table view are printed too.
            if (only_visible && !column->Visible) continue;
            const std::string& field = column->DataBinding.FieldName;
            const TAlignment alignment = view_alignment(field_type(dataset, field));
            forms::add_listing_column(frame, dataset, {column->Caption, field, column->Width, alignment, alignment});
        }
    });
}
