#pragma once
// The pieces of the page frame that both report bases (TF_Relatorio_Default,
// TF_Relatorio_Default5) and their listings build alike; each unit puts them together in its
// own order, which is the order they print in.
#include "forms/U_Relatorio_Default.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"

namespace forms {

// A4 portrait in millimetres, Arial 10, the page header on the first page and the footer on
// the last.
void set_up_page(TQuickRep& report, const char* name, bool print_if_empty);

TQRBand* report_band(TQuickRep& report, const char* name, TQRBandType type, int height, TColor color = clWhite);

// The logo QRImage1, stretched to `width` × 47 at the band's corner.
TQRImage* logo_image(TQRBand& band, int width);

// The title QRLabel1, 14 pt, right-aligned to the band.
TQRLabel* title_label(TQRBand& band, const char* font_name);

// A horizontal line across the band.
TQRShape* band_line(TQRBand& band, const char* name, int top);

// The standard footer's printables on the report's QRBand4, kept in its members of those names.
template <class Report>
void build_rodape_into(Report& report, const char* nome_sistema) {
    const RodapePadrao rodape = cria_rodape_padrao(report.QRBand4, nome_sistema);
    report.QRLabel4 = rodape.QRLabel4;
    report.QRLabel5 = rodape.QRLabel5;
    report.QRSysData1 = rodape.QRSysData1;
    report.QRLabel6 = rodape.QRLabel6;
    report.QRSysData2 = rodape.QRSysData2;
}

}  // namespace forms
