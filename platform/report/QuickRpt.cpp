/*
 * Builds a band report page by page and then shows or prints it. Prepare sorts the enabled bands
 * by type and drives a PageFlow, which supplies the positions and calls back at the start and end
 * of pages for the heads and footers. Each band that its BeforePrint handler lets through gets a
 * context with its place on the page and adds its background, frame and printables. The result
 * stays in pages_, which Preview and Print rebuild each time they are called. Reports, bands and
 * printables hold plain pointers to each other, which the destructors and SetParent clear.
 */
#include "platform/report/QuickRpt.h"

#include <algorithm>
#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/report/PageFlow.h"
#include "platform/report/Preview.h"
#include "platform/report/PrintSink.h"
#include "platform/report/QRCtrls.h"

double TQRPage::Width() const { return Orientation == poPortrait ? report::kA4WidthMm : report::kA4HeightMm; }
double TQRPage::Length() const { return Orientation == poPortrait ? report::kA4HeightMm : report::kA4WidthMm; }

namespace report {

void draw_frame(Page& page, const TQRFrame& frame, const Box& box) {
    double pen = screen_to_mm(frame.Width);
    auto line = [&](double x1, double y1, double x2, double y2) {
        page.items.push_back(LineItem{x1, y1, x2, y2, pen, frame.Color});
    };
    if (frame.DrawTop) line(box.left, box.top, box.right(), box.top);
    if (frame.DrawBottom) line(box.left, box.bottom(), box.right(), box.bottom());
    if (frame.DrawLeft) line(box.left, box.top, box.left, box.bottom());
    if (frame.DrawRight) line(box.right(), box.top, box.right(), box.bottom());
}

}  // namespace report

// --- TQRBand ------------------------------------------------------------------------------

TQRBand::TQRBand(TComponent* AOwner) : TComponent(AOwner) {
    if (auto* report = dynamic_cast<TQuickRep*>(AOwner)) SetParent(report);
}

// Owned printables go first, while the list they remove themselves from still exists. Those that
// are placed here but owned elsewhere then lose their pointer, or their own destructors would
// reach into a destroyed band. The pointer is cleared directly because SetParent would erase from
// the list during the loop.
TQRBand::~TQRBand() {
    DestroyComponents();
    for (TQRPrintable* printable : printables_) printable->band_ = nullptr;
    printables_.clear();
    SetParent(nullptr);
}

void TQRBand::SetParent(TQuickRep* report) {
    if (report_ == report) return;
    if (report_) std::erase(report_->bands_, this);
    report_ = report;
    if (report_) {
        report_->bands_.push_back(this);
        // Taken over at the moment of placing, so the report's font should be set before its bands
        // are added.
        Font = report_->Font;
    }
}

int TQRPage::PrintableWidth() const {
    double mm = Width() - LeftMargin - RightMargin;
    // Margins of 10 mm on portrait A4 leave 190 mm, or 718.11 units, which gives 718. The small
    // addition keeps a width that is exactly whole, such as 190.5 mm for 720 units, from dropping
    // to 719 through rounding.
    return static_cast<int>(std::floor(report::mm_to_screen(mm) + 1e-9));
}

int TQRBand::Width() const { return report_ ? report_->Page.PrintableWidth() : 0; }

void TQRBand::print_at(report::BandContext& context) const {
    report::Box box{context.left, context.top, report::screen_to_mm(context.band_width),
                    report::screen_to_mm(Height)};
    // A white band adds no fill, so whatever lies under it stays visible.
    if (Color != clWhite) {
        report::ShapeItem fill;
        fill.box = box;
        fill.filled = true;
        fill.fill = Color;
        fill.outlined = false;
        context.page.items.push_back(fill);
    }
    report::draw_frame(context.page, Frame, box);
    for (const TQRPrintable* printable : printables_)
        if (printable->Enabled) printable->print_at(context);
}

// --- TQuickRep ----------------------------------------------------------------------------

TQuickRep::TQuickRep(TComponent* AOwner) : TComponent(AOwner) {}

// Works as the band's destructor does: owned bands first, then the pointers of bands that live on
// elsewhere.
TQuickRep::~TQuickRep() {
    DestroyComponents();
    for (TQRBand* band : bands_) band->report_ = nullptr;
    bands_.clear();
}

// Bands of one type keep the order in which they were placed on the report, and that is the order
// they print in.
std::vector<TQRBand*> TQuickRep::enabled_bands(TQRBandType type) const {
    std::vector<TQRBand*> out;
    for (TQRBand* band : bands_)
        if (band->Enabled && band->BandType == type) out.push_back(band);
    return out;
}

// The old pages are dropped first, so both early returns leave a document without pages, which
// Preview and Print take as nothing to do.
void TQuickRep::Prepare() {
    pages_ = report::Document{};
    pages_.title = ReportTitle;
    page_number_ = 0;
    bool print_report = true;
    if (BeforePrint) BeforePrint(this, print_report);
    if (!print_report) return;

    // Opened after BeforePrint, so the handler can still set up the dataset.
    if (DataSet && !DataSet->Active()) DataSet->Open();
    if (DataSet && DataSet->IsEmpty() && !PrintIfEmpty) return;

    const TDateTime printed_at = Now();
    // The lists are fixed here, after the report's BeforePrint. A band handler that changes
    // Enabled during the run has no effect on this run; it declines through its print_band
    // argument instead.
    const auto page_headers = enabled_bands(rbPageHeader);
    const auto titles = enabled_bands(rbTitle);
    const auto column_headers = enabled_bands(rbColumnHeader);
    const auto details = enabled_bands(rbDetail);
    const auto summaries = enabled_bands(rbSummary);
    const auto page_footers = enabled_bands(rbPageFooter);

    report::PageGeometry geometry{Page.Width(), Page.Length(), Page.LeftMargin, Page.TopMargin,
                                  Page.RightMargin, Page.BottomMargin};
    const int band_width = Page.PrintableWidth();

    // Runs the band's BeforePrint; false when it is not to print this time.
    auto wants = [](TQRBand* band) {
        bool print_band = true;
        if (band->BeforePrint) band->BeforePrint(band, print_band);
        return print_band;
    };
    auto print = [&](report::PageFlow& flow, const TQRBand* band, double top) {
        report::BandContext context{flow.page(), geometry.left, top, band_width, band->Height,
                                    flow.page_number(), printed_at, ReportTitle};
        band->print_at(context);
    };
    double footer_height = 0;
    // Counts each enabled footer band, even one whose handler later declines, because the height
    // must be known before any page is laid out. Bands of 20 and 28 units give 12.7 mm.
    for (TQRBand* band : page_footers) footer_height += report::screen_to_mm(band->Height);

    auto start_page = [&](report::PageFlow& flow) {
        // Set before the handlers run, so they already see the new page's number.
        page_number_ = flow.page_number();
        std::vector<TQRBand*> heads;
        if (page_number_ > 1 || Options.FirstPageHeader)
            heads.insert(heads.end(), page_headers.begin(), page_headers.end());
        // On the first page the titles stand between the page headers and the column headers;
        // later pages repeat only the other two.
        if (page_number_ == 1) heads.insert(heads.end(), titles.begin(), titles.end());
        heads.insert(heads.end(), column_headers.begin(), column_headers.end());
        for (TQRBand* band : heads)
            if (wants(band)) print(flow, band, flow.place_header(report::screen_to_mm(band->Height)));
    };
    auto end_page = [&](report::PageFlow& flow, bool last) {
        if (last && !Options.LastPageFooter) return;
        double top = flow.footer_top();
        for (TQRBand* band : page_footers) {
            // A declined footer does not advance `top`, so the next one moves up into its place.
            if (!wants(band)) continue;
            print(flow, band, top);
            top += report::screen_to_mm(band->Height);
        }
    };
    // The handler is asked before the band is placed, so a declined band takes no room and cannot
    // cause a page break.
    auto body = [&](report::PageFlow& flow, const std::vector<TQRBand*>& bands) {
        for (TQRBand* band : bands)
            if (wants(band)) {
                double top = flow.place_body(report::screen_to_mm(band->Height));
                page_number_ = flow.page_number();
                print(flow, band, top);
            }
    };

    report::PageFlow flow(pages_, geometry, footer_height, start_page, end_page);
    flow.begin();
    // Without a dataset the detail bands print once. With an empty one, allowed by PrintIfEmpty,
    // they do not print at all, while the summary bands still get their turn.
    if (!DataSet) {
        body(flow, details);
    } else {
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) body(flow, details);
    }
    body(flow, summaries);
    flow.end();
}

void TQuickRep::Preview() {
    Prepare();
    if (pages_.page_count() > 0) report::show_preview(pages_);
}

void TQuickRep::Print() {
    Prepare();
    if (pages_.page_count() > 0) report::print_sink().print(pages_);
}
