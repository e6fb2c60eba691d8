/*
 * Builds the pieces of a report page: page settings, bands, logo, title, lines and footer texts,
 * at fixed positions that the caller's band heights must have room for. Each printable is created
 * on its band, each band on its report, and the caller gets a plain pointer to keep. The logo
 * image starts without a picture and is filled later by carrega_logotipo.
 */
#include "forms/report_frame.h"

#include "routines/U_VESKA.h"

namespace forms {

void set_up_page(TQuickRep& report, const char* name, bool print_if_empty) {
    report.Name = name;
    report.Page.PaperSize = A4;
    report.Page.Orientation = poPortrait;
    report.Page.Units = MM;
    report.Font.Name = "Arial";
    report.Font.Size = 10;
    report.Options.FirstPageHeader = true;
    report.Options.LastPageFooter = true;
    report.PrintIfEmpty = print_if_empty;
}

TQRBand* report_band(TQuickRep& report, const char* name, TQRBandType type, int height, TColor color) {
    auto* band = new TQRBand(&report);
    band->Name = name;
    band->BandType = type;
    band->Color = color;
    band->Height = height;
    return band;
}

TQRImage* logo_image(TQRBand& band, int width) {
    auto* image = new TQRImage(&band);
    image->Name = "QRImage1";
    image->Left = 0;
    image->Top = 0;
    image->Width = width;
    // Leaves room for the header's line: in the 56 high band of both frames the logo ends at 47
    // and the line covers 50 to 54.
    image->Height = 47;
    image->Stretch = true;
    return image;
}

TQRLabel* title_label(TQRBand& band, const char* font_name) {
    auto* label = new TQRLabel(&band);
    label->Name = "QRLabel1";
    label->Caption = "Título do Relatório";
    label->Top = 12;
    // Together with the right justification this holds the title's end at the band's right edge,
    // so a longer title grows to the left.
    label->AlignToBand = true;
    label->Alignment = taRightJustify;
    label->Font.Name = font_name;
    label->Font.Size = 14;
    return label;
}

TQRShape* band_line(TQRBand& band, const char* name, int top) {
    auto* line = new TQRShape(&band);
    line->Name = name;
    line->Shape = qrsHorLine;
    line->Top = top;
    line->Height = 4;
    // Copied once, so the line does not follow a band resized later.
    line->Width = band.Width();
    return line;
}

void carrega_logotipo(TQRImage& image) {
    if (!image.Enabled || image.Tag != 0) return;
    // Set before the attempt: if it were set afterwards, a load that throws would leave 0 and be
    // repeated at the next call.
    image.Tag = 1;
    try {
        if (std::unique_ptr<TBitmap> logo = GetLogotipoEmpresa()) image.Picture.SetBitmap(logo.get());
    } catch (...) {
        // The report prints without its logo.
    }
}

RodapePadrao cria_rodape_padrao(TQRBand* band, const char* nome_sistema) {
    auto label = [band](const char* name, const char* caption, int left) {
        auto* l = new TQRLabel(band);
        l->Name = name;
        l->Caption = caption;
        l->Left = left;
        // The same Top as the two system fields below, so the whole footer prints as one row.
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
    // Keeps the box at 50 instead of fitting it to the number: from 668 it ends at 718, and page 9
    // and page 10 line up on the right.
    r.QRSysData2->AutoSize = false;
    r.QRSysData2->Alignment = taRightJustify;
    return r;
}

}  // namespace forms
