#include "forms/U_Relatorio_Default5.h"

#include "forms/U_Relatorio_Default.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* AOwner) : TQuickRep(AOwner) {
    Name = "F_Relatorio_Default5";
    Page.PaperSize = A4;
    Page.Orientation = poPortrait;
    Page.Units = MM;
    Font.Name = "Arial";
    Font.Size = 10;
    Options.FirstPageHeader = true;
    Options.LastPageFooter = true;
    PrintIfEmpty = true;
    ReportTitle = "Visualização";

    QRBand2 = new TQRBand(this);
    QRBand2->Name = "QRBand2";
    QRBand2->BandType = rbPageHeader;
    QRBand2->Height = 56;

    QRLabel1 = new TQRLabel(QRBand2);
    QRLabel1->Name = "QRLabel1";
    QRLabel1->Caption = "Título do Relatório";
    QRLabel1->Top = 12;
    QRLabel1->AlignToBand = true;
    QRLabel1->Alignment = taRightJustify;
    QRLabel1->Font.Name = "Arial";
    QRLabel1->Font.Size = 14;

    QRImage1 = new TQRImage(QRBand2);
    QRImage1->Name = "QRImage1";
    QRImage1->Width = 145;
    QRImage1->Height = 47;
    QRImage1->Stretch = true;

    QRShape2 = new TQRShape(QRBand2);
    QRShape2->Name = "QRShape2";
    QRShape2->Shape = qrsHorLine;
    QRShape2->Top = 50;
    QRShape2->Height = 4;
    QRShape2->Width = QRBand2->Width();

    QRBand4 = new TQRBand(this);
    QRBand4->Name = "QRBand4";
    QRBand4->BandType = rbPageFooter;
    QRBand4->Height = 30;

    const forms::RodapePadrao rodape = forms::cria_rodape_padrao(QRBand4, " VESKA - Sistemas Corporativos");
    QRLabel4 = rodape.QRLabel4;
    QRLabel5 = rodape.QRLabel5;
    QRSysData1 = rodape.QRSysData1;
    QRLabel6 = rodape.QRLabel6;
    QRSysData2 = rodape.QRSysData2;

    ShapeRodape = new TQRShape(QRBand4);
    ShapeRodape->Name = "ShapeRodape";
    ShapeRodape->Shape = qrsHorLine;
    ShapeRodape->Top = 0;
    ShapeRodape->Height = 4;
    ShapeRodape->Width = QRBand4->Width();

    BeforePrint = [this](TQuickRep* Sender, bool& PrintReport) { QuickRepBeforePrint(Sender, PrintReport); };
    QRBand2->BeforePrint = [this](TQRBand* Sender, bool& PrintBand) { QRBand2BeforePrint(Sender, PrintBand); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint(TQuickRep* /*Sender*/, bool& /*PrintReport*/) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRBand* /*Sender*/, bool& /*PrintBand*/) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo() { forms::carrega_logotipo(*QRImage1); }
