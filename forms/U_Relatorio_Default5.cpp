/*
 * Lays out the page frame that prints even without rows, then fills its logo image at print time.
 * Both the report's BeforePrint and the header band's lead to CarregaLogotipo; the image's Tag
 * lets only one of these calls load the logo, so it does not matter which comes first.
 */
#include "forms/U_Relatorio_Default5.h"

#include "forms/U_Relatorio_Default.h"
#include "forms/report_frame.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* AOwner) : TQuickRep(AOwner) {
    forms::set_up_page(*this, "F_Relatorio_Default5", true);
    ReportTitle = "Visualização";

    // The title before the logo, and the footer's line after its texts.
    QRBand2 = forms::report_band(*this, "QRBand2", rbPageHeader, 56);
    QRLabel1 = forms::title_label(*QRBand2, "Arial");
    QRImage1 = forms::logo_image(*QRBand2, 145);
    QRShape2 = forms::band_line(*QRBand2, "QRShape2", 50);

    QRBand4 = forms::report_band(*this, "QRBand4", rbPageFooter, 30);
    forms::build_rodape_into(*this, " VESKA - Sistemas Corporativos");

    ShapeRodape = forms::band_line(*QRBand4, "ShapeRodape", 0);

    BeforePrint = [this](TQuickRep* Sender, bool& PrintReport) { QuickRepBeforePrint(Sender, PrintReport); };
    // Still loads the logo when a report built on this frame puts its own handler in BeforePrint.
    QRBand2->BeforePrint = [this](TQRBand* Sender, bool& PrintBand) { QRBand2BeforePrint(Sender, PrintBand); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint(TQuickRep* /*Sender*/, bool& /*PrintReport*/) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRBand* /*Sender*/, bool& /*PrintBand*/) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo() { forms::carrega_logotipo(*QRImage1); }
