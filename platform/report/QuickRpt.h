#pragma once
// Band reports. A TQuickRep walks its DataSet from the first row to the last and prints its
// bands onto pages: the page header at the top of every page (of the first one too when
// Options.FirstPageHeader), the title once under it on the first page, the column header on
// every page, the detail bands once per row, the summary after the last row, and the page
// footer at the bottom of every page (of the last one too when Options.LastPageFooter).
//
// Units: the page's size and margins are in millimetres (Page.Units is MM); bands and
// printables are sized and placed in screen units (96 to the inch), as on the designer's
// form, so a band is as wide as the page's printable width in those units: 718 on an A4
// portrait page with margins of 10 mm, 1046 on a landscape one.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printers.h"

class TDataSet;
class TQuickRep;
class TQRPrintable;

enum TQRBandType { rbTitle, rbPageHeader, rbDetail, rbPageFooter, rbSummary, rbColumnHeader };
enum TQRPaperSize { A4 };
enum TQRUnit { MM };

class TQRPage {
public:
    TQRPaperSize PaperSize = A4;
    TPrinterOrientation Orientation = poPortrait;
    TQRUnit Units = MM;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;  // mm

    double Width() const;   // mm, as the orientation turns the paper
    double Length() const;  // mm
    // The width inside the margins, in whole screen units.
    int PrintableWidth() const;
};

struct TQROptions {
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
};

// Lines drawn on the edges of a band or printable.
struct TQRFrame {
    bool DrawTop = false, DrawBottom = false, DrawLeft = false, DrawRight = false;
    TColor Color = clBlack;
    int Width = 1;  // screen units
};

namespace report {
// Where a band is being printed, for its printables.
struct BandContext {
    Page& page;
    double left = 0, top = 0;  // the band's top-left corner on the page, mm
    int band_width = 0;        // screen units
    int band_height = 0;       // screen units
    int page_number = 0;
    TDateTime printed_at = 0;
    std::string report_title;
};
// Draws a frame's lines around a box (mm).
void draw_frame(Page& page, const TQRFrame& frame, const Box& box);
}  // namespace report


class TQRBand : public TComponent {
public:
    // A band owned by a report is placed on it.
    explicit TQRBand(TComponent* AOwner);
    ~TQRBand() override;

    TQuickRep* ParentReport() const { return report_; }
    // Places the band on a report (nullptr: takes it off); it takes the report's font.
    void SetParent(TQuickRep* report);

    TQRBandType BandType = rbTitle;
    int Height = 40;  // screen units
    TColor Color = clWhite;
    bool Enabled = true;
    TQRFrame Frame;
    TFont Font = report::default_font();
    // Runs each time the band is about to print; PrintBand := false skips it this time.
    std::function<void(TQRBand* Sender, bool& PrintBand)> BeforePrint;

    // The printable width of the report's page, screen units (0 off a report).
    int Width() const;
    // Its printables, in the order they were placed on it.
    const std::vector<TQRPrintable*>& Printables() const { return printables_; }

    // Prints the band at the given top-left corner.
    void print_at(report::BandContext& context) const;

private:
    friend class TQRPrintable;
    friend class TQuickRep;
    TQuickRep* report_ = nullptr;
    std::vector<TQRPrintable*> printables_;
};

class TQuickRep : public TComponent {
public:
    explicit TQuickRep(TComponent* AOwner);
    ~TQuickRep() override;

    TQRPage Page;
    TFont Font = report::default_font();
    TQROptions Options;
    bool PrintIfEmpty = true;
    TDataSet* DataSet = nullptr;
    std::string ReportTitle;
    // Runs once before the pages are made; PrintReport := false prints nothing.
    std::function<void(TQuickRep* Sender, bool& PrintReport)> BeforePrint;

    const std::vector<TQRBand*>& Bands() const { return bands_; }

    // Makes the pages: opens the dataset when closed and walks it from its first row. With
    // no dataset the detail bands print once; an empty dataset prints its frame without
    // details, or nothing at all when PrintIfEmpty is false.
    void Prepare();
    // The pages of the last Prepare.
    const report::Document& Pages() const { return pages_; }
    int PageCount() const { return pages_.page_count(); }
    // The page being made, during Prepare (band and printable events read it).
    int PageNumber() const { return page_number_; }

    // Prepares, then shows the pages through the Interaction seam (nothing when there is
    // nothing to print); returns when the preview is closed.
    void Preview();
    void PreviewModal() { Preview(); }
    // Prepares, then hands the pages to the print sink (nothing when there are none).
    void Print();

private:
    friend class TQRBand;
    std::vector<TQRBand*> enabled_bands(TQRBandType type) const;
    report::Document pages_;
    std::vector<TQRBand*> bands_;
    int page_number_ = 0;
};
