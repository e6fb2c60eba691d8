/*
 * Turns the visible columns of a grid into printed columns on the report's heading and detail
 * bands. CriaRelatorio hands build_listing a callback that calls add_listing_column once per
 * visible column, from left to right. Each call places its column by what already stands on the
 * heading band, so the order of the calls is the order on paper.
 */
#include "forms/U_Listagem.h"

#include <algorithm>

#include "forms/listing_body.h"
#include "forms/report_frame.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"

namespace forms {

namespace {
// How far the footer's date and page fields move when the page turns: the landscape band is
// this much wider than the portrait one.
constexpr int kLandscapeShift = 328;
}  // namespace

// The new column starts at the furthest right edge among the headings, or at 0 on an empty band.
// That edge is measured before the new heading is created.
bool add_listing_column(ListingFrame& frame, TDataSet* dataset, const ListingColumn& column) {
    int left = 0;
    for (TQRPrintable* p : frame.headings.Printables()) left = std::max(left, p->Left + p->Width);

    auto* heading = new TQRLabel(&frame.headings);
    heading->AutoSize = false;
    heading->Caption = column.caption;
    heading->Left = left;
    heading->Width = column.width;
    heading->Font.Style |= fsBold;
    heading->Transparent = true;
    heading->Alignment = column.heading;

    auto* cell = new TQRDBText(&frame.details);
    cell->AutoSize = false;
    cell->DataSet = dataset;
    cell->DataField = column.field;
    cell->Width = heading->Width;
    cell->Left = heading->Left;
    cell->Alignment = column.cell;

    const int right = cell->Left + cell->Width;
    // The page turns at most once, since this needs it to be portrait still, and so the footer
    // fields shift only once. With headings ending at 500, a column 300 wide needs 800 and turns a
    // page whose detail band is narrower.
    if (frame.details.Width() < right && frame.report.Page.Orientation == poPortrait) {
        frame.report.Page.Orientation = poLandscape;
        for (TQRPrintable* p : frame.footer) p->Left += kLandscapeShift;
    }
    // The width is read again because the page may just have turned. Heading and cell go together,
    // so a rejected column leaves no half behind.
    if (frame.details.Width() < right) {
        delete heading;
        delete cell;
        return false;
    }
    return true;
}

}  // namespace forms

TF_Listagem::TF_Listagem(TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
    Name = "F_Listagem";
    QRBand2->Height = 49;
    QRShape1->Enabled = false;
    QRShape2->Enabled = false;
    QRBand4->Frame.DrawTop = true;

    ColumnHeaderBand1 = forms::report_band(*this, "ColumnHeaderBand1", rbColumnHeader, 18, clSilver);
    DetailBand1 = forms::report_band(*this, "DetailBand1", rbDetail, 14);
    DetailBand1->Font.Name = "Arial";
    DetailBand1->Font.Size = 9;
}

// The callback uses Grid without a test, so it may run only when there is a grid. The result of
// add_listing_column is ignored: after a column that does not fit, a narrower one is still tried.
void TF_Listagem::CriaRelatorio(TDBGrid* Grid) {
    TDataSet* dataset = Grid ? Grid->DataSet() : nullptr;
    forms::build_listing(*this, dataset, [Grid, dataset](forms::ListingFrame& frame) {
        for (int i = 0; i < Grid->Columns.Count(); ++i) {
            const TColumn* column = Grid->Columns[i];
            if (!column->Visible) continue;
            forms::add_listing_column(frame, dataset,
                                      {column->Title.Caption, column->FieldName, column->Width,
                                       column->Title.Alignment, column->Alignment});
        }
    });
}
