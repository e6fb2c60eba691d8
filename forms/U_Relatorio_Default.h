#pragma once
// The page frame of the library's band reports: a page header with the company's logo and the
// report's title, and a page footer with the system's name, the issue date-time and the page
// number. Listings, the issued-cheque list and the remittance rejection report stand on it.
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"

class TF_Relatorio_Default : public TQuickRep {
public:
    explicit TF_Relatorio_Default(TComponent* AOwner);

    // Page header.
    TQRBand* QRBand2;
    TQRImage* QRImage1;  // the logo; its Tag is 1 once the logo was loaded for this report
    TQRLabel* QRLabel1;  // the title
    TQRShape* QRShape1;
    // Page footer.
    TQRBand* QRBand4;
    TQRShape* QRShape2;
    TQRLabel* QRLabel4;
    TQRLabel* QRLabel5;
    TQRSysData* QRSysData1;
    TQRLabel* QRLabel6;
    TQRSysData* QRSysData2;

    void F_Relatorio_DefaultBeforePrint(TQuickRep* Sender, bool& PrintReport);

private:
    void CarregaLogotipo();
};

namespace forms {
// Loads the current company's logo into a report's image once per report: when the image is
// enabled and its Tag is 0, the Tag becomes 1 and the logo (when there is one) is its picture.
// A missing or unreadable logo leaves the picture empty, silently, and is not tried again.
void carrega_logotipo(TQRImage& image);

// The printables of both bases' page footer: the system's name, "Emissão:" with the print date
// and time, and "Página:" with the page number right-aligned to the portrait band.
struct RodapePadrao {
    TQRLabel* QRLabel4;
    TQRLabel* QRLabel5;
    TQRSysData* QRSysData1;
    TQRLabel* QRLabel6;
    TQRSysData* QRSysData2;
};
RodapePadrao cria_rodape_padrao(TQRBand* band, const char* nome_sistema);
}  // namespace forms
