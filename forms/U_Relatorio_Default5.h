#pragma once
// The page frame of the "5" layout: the same header and footer as the classic frame, drawn
// with that layout's fonts and lines; it prints also over an empty dataset.
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"

class TF_Relatorio_Default5 : public TQuickRep {
public:
    explicit TF_Relatorio_Default5(TComponent* AOwner);

    // Page header.
    TQRBand* QRBand2;
    TQRLabel* QRLabel1;  // the title
    TQRImage* QRImage1;  // the logo; its Tag is 1 once the logo was loaded for this report
    TQRShape* QRShape2;
    // Page footer.
    TQRBand* QRBand4;
    TQRLabel* QRLabel4;
    TQRLabel* QRLabel5;
    TQRSysData* QRSysData1;
    TQRLabel* QRLabel6;
    TQRSysData* QRSysData2;
    TQRShape* ShapeRodape;

    void QuickRepBeforePrint(TQuickRep* Sender, bool& PrintReport);
    void QRBand2BeforePrint(TQRBand* Sender, bool& PrintBand);

private:
    void CarregaLogotipo();
};
