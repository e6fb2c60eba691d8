#include "forms/U_Relatorio_Default.h"

#include "routines/U_VESKA.h"

namespace forms {

void carrega_logotipo(TQRImage& image) {
    if (!image.Enabled || image.Tag != 0) return;
    image.Tag = 1;
    try {
        if (std::unique_ptr<TBitmap> logo = GetLogotipoEmpresa()) image.Picture.SetBitmap(logo.get());
    } catch (...) {
        // The report prints without its logo.
    }
}

}  // namespace forms

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* AOwner) : TQuickRep(AOwner) {
    Name = "F_Relatorio_Default";
    Page.PaperSize = A4;
    Page.Orientation = poPortrait;
    Page.Units = MM;
    Font.Name = "Arial";
    Font.Size = 10;
    Options.FirstPageHeader = true;
    Options.LastPageFooter = true;
    PrintIfEmpty = false;

    QRBand2 = new TQRBand(this);
    QRBand2->Name = "QRBand2";
    QRBand2->BandType = rbPageHeader;
    QRBand2->Height = 56;

    QRImage1 = new TQRImage(QRBand2);
    QRImage1->Name = "QRImage1";
    QRImage1->Left = 0;
    QRImage1->Top = 0;
    QRImage1->Width = 146;
    QRImage1->Height = 47;
    QRImage1->Stretch = true;

    QRLabel1 = new TQRLabel(QRBand2);
    QRLabel1->Name = "QRLabel1";
    QRLabel1->Caption = "Título do Relatório";
    QRLabel1->Top = 12;
    QRLabel1->AlignToBand = true;
    QRLabel1->Alignment = taRightJustify;
    QRLabel1->Font.Name = "Tahoma";
    QRLabel1->Font.Size = 14;

    QRShape1 = new TQRShape(QRBand2);
    QRShape1->Name = "QRShape1";
    QRShape1->Shape = qrsHorLine;
    QRShape1->Top = 50;
    QRShape1->Height = 4;
    QRShape1->Width = QRBand2->Width();

    QRBand4 = new TQRBand(this);
    QRBand4->Name = "QRBand4";
    QRBand4->BandType = rbPageFooter;
    QRBand4->Height = 30;

    QRShape2 = new TQRShape(QRBand4);
    QRShape2->Name = "QRShape2";
    QRShape2->Shape = qrsHorLine;
    QRShape2->Top = 0;
    QRShape2->Height = 4;
    QRShape2->Width = QRBand4->Width();

    const forms::RodapePadrao rodape = forms::cria_rodape_padrao(QRBand4, "VESKA - Sistemas Corporativos");
    QRLabel4 = rodape.QRLabel4;
    QRLabel5 = rodape.QRLabel5;
    QRSysData1 = rodape.QRSysData1;
    QRLabel6 = rodape.QRLabel6;
    QRSysData2 = rodape.QRSysData2;

    BeforePrint = [this](TQuickRep* Sender, bool& PrintReport) { F_Relatorio_DefaultBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep* /*Sender*/, bool& /*PrintReport*/) {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() { forms::carrega_logotipo(*QRImage1); }

namespace forms {

RodapePadrao cria_rodape_padrao(TQRBand* band, const char* nome_sistema) {
    auto label = [band](const char* name, const char* caption, int left) {
        auto* l = new TQRLabel(band);
        l->Name = name;
        l->Caption = caption;
        l->Left = left;
        l->Top = 8;
        return l;
    };
    RodapePadrao r{};
    r.QRLabel4 = label("QRLabel4", nome_sistema, 0);
    r.QRLabel5 = label("QRLabel5", "Emissão:", 380);

    r.QRSysData1 = new TQRSysData(band);
    r.QRSysData1->Name = "QRSysData1";
    r.QRSysData1->Data = qrsDateTime;
    r.QRSysData1->Left = 440;
    r.QRSysData1->Top = 8;

    r.QRLabel6 = label("QRLabel6", "Página:", 610);

    r.QRSysData2 = new TQRSysData(band);
    r.QRSysData2->Name = "QRSysData2";
    r.QRSysData2->Data = qrsPageNumber;
    r.QRSysData2->Left = 668;
    r.QRSysData2->Top = 8;
    r.QRSysData2->Width = 50;  // its right edge is the portrait band's
    r.QRSysData2->AutoSize = false;
    r.QRSysData2->Alignment = taRightJustify;
    return r;
}

}  // namespace forms
