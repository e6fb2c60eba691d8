#pragma once
// TF_Listagem: a listing of the rows of a grid, built at run time on the classic report frame:
// one printed column per visible grid column, with the grid's captions, widths and alignments.
#include <string>

#include "forms/U_Relatorio_Default.h"

class TDataSet;
class TDBGrid;

class TF_Listagem : public TF_Relatorio_Default {
public:
    explicit TF_Listagem(TComponent* AOwner);

    TQRBand* ColumnHeaderBand1;
    TQRBand* DetailBand1;

    // Builds the listing from the grid's visible columns; a grid without a dataset gives an
    // empty listing.
    void CriaRelatorio(TDBGrid* Grid);
};

namespace forms {

// The report a listing builds on: its bands, and the footer printables that move right when
// the page turns to landscape.
struct ListingFrame {
    TQuickRep& report;
    TQRBand& headings;
    TQRBand& details;
    TQRPrintable* footer[4];
};

struct ListingColumn {
    std::string caption;
    std::string field;
    int width = 0;
    TAlignment heading = taLeftJustify;
    TAlignment cell = taLeftJustify;
};

// Adds one column after the headings already placed: a bold heading and a data cell of the
// same width. A column wider than the portrait band turns the page to landscape (and moves the
// footer's date and page fields); one that does not fit even then is left out (false).
bool add_listing_column(ListingFrame& frame, TDataSet* dataset, const ListingColumn& column);

}  // namespace forms
