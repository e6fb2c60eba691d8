#pragma once
// What the two listings (TF_Listagem, TF_Listagem5) do alike when they build: each unit says
// only which columns it takes and how it aligns them.
#include "forms/U_Listagem.h"

namespace forms {

// A listing's CriaRelatorio: the report lists `dataset` with the columns that `add_columns`
// (called with the listing's frame) places; no dataset gives an empty listing.
template <class Listing, class AddColumns>
void build_listing(Listing& listing, TDataSet* dataset, AddColumns add_columns) {
    listing.DataSet = dataset;
    if (!dataset) return;
    ListingFrame frame{listing,
                       *listing.ColumnHeaderBand1,
                       *listing.DetailBand1,
                       {listing.QRLabel5, listing.QRSysData1, listing.QRLabel6, listing.QRSysData2}};
    add_columns(frame);
}

}  // namespace forms
