/*
 * Lays out an A4 portrait page with a logo and title above and a footer below, and loads the logo
 * only when BeforePrint fires, into the image the constructor left without a picture.
 */
#include "forms/U_Relatorio_Default.h"

#include "forms/report_frame.h"

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* AOwner) : TQuickRep(AOwner) {
    // The false leaves PrintIfEmpty off, so an empty dataset does not print this frame.
    forms::set_up_page(*this, "F_Relatorio_Default", false);

    QRBand2 = forms::report_band(*this, "QRBand2", rbPageHeader, 56);
    QRImage1 = forms::logo_image(*QRBand2, 146);
    QRLabel1 = forms::title_label(*QRBand2, "Tahoma");
    QRShape1 = forms::band_line(*QRBand2, "QRShape1", 50);

    QRBand4 = forms::report_band(*this, "QRBand4", rbPageFooter, 30);
    QRShape2 = forms::band_line(*QRBand4, "QRShape2", 0);
    forms::build_rodape_into(*this, "VESKA - Sistemas Corporativos");

    BeforePrint = [this](TQuickRep* Sender, bool& PrintReport) { F_Relatorio_DefaultBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep* /*Sender*/, bool& /*PrintReport*/) {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() { forms::carrega_logotipo(*QRImage1); }
