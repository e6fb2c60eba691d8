#pragma once
// Pipeline reports. A TppReport reads the rows of its data pipeline (a TppDBPipeline over a
// data source) and prints its bands: the header at the top of every page, the title once
// under it on the first page, the detail band once per row (taller when a stretching memo
// needs it; a detail that does not fit starts a new page whole), the summary after the last
// row, and the footer at the bottom of every page. Sizes and positions are in millimetres.
// Groups (TppGroup) cut the rows into runs of one value of a field: a group header band
// before each run and a group footer band after it, a run kept on one page or started on a
// page of its own when the group asks.
//
// Printing goes to a device: "Printer" hands the pages to the print sink, "Screen" shows them
// through the Interaction seam. A viewer (TppViewer) attached to the report receives the
// pages when the report is generated onto its devices (PrintToDevices).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/report/PageModel.h"
#include "platform/report/Printers.h"
#include "platform/ui/Controls.h"

class TDataSet;
class TDataSource;
class TppReport;
class TppViewer;
class TppComponent;

class TppDBPipeline : public TComponent {
public:
    using TComponent::TComponent;
    TDataSource* DataSource = nullptr;
    std::string UserName;
    // The data source's dataset; nullptr without one.
    TDataSet* DataSet() const;
};

namespace report {
// Where a pipeline band is being printed, for its components.
struct PipelineContext {
    Page& page;
    double left = 0, top = 0;  // the band's top-left corner on the page, mm
    double width = 0;          // the band's width, mm
    int page_number = 0;
    TDateTime printed_at = 0;
    int page_count = 0;  // 0 while the pages are first laid out
};
}  // namespace report

enum TppBandType { btTitle, btHeader, btDetail, btFooter, btSummary, btGroupHeader, btGroupFooter };

// A band of a report; the report makes its five bands and owns them.
class TppBand : public TComponent {
public:
    TppBand(TppReport* report, TppBandType type);
    ~TppBand() override;

    TppReport* Report() const { return report_; }
    TppBandType BandType() const { return type_; }
    double Height = 10;  // mm
    bool Visible = true;
    TNotifyEvent BeforePrint;

    // Its components, in the order they were placed on it.
    const std::vector<TppComponent*>& Objects() const { return objects_; }

    // The height the band takes for the current row: Height, or more for a stretching memo.
    double print_height(const report::PipelineContext& context) const;
    void print_at(report::PipelineContext& context) const;

private:
    friend class TppComponent;
    TppReport* report_;
    TppBandType type_;
    std::vector<TppComponent*> objects_;
};

// Consecutive rows with one value of BreakName (a field of the report's rows, as text) form
// a group. KeepTogether starts a group that does not fit in what is left of the page on the
// next page (a group taller than a page starts where it is); NewPage starts every group but
// the first on a new page. Groups nest in the order they were added, the first outermost.
class TppGroup : public TComponent {
public:
    explicit TppGroup(TppReport* report);
    std::string BreakName;
    bool KeepTogether = false;
    bool NewPage = false;
    TppBand* HeaderBand() const { return header_; }
    TppBand* FooterBand() const { return footer_; }
    // The break value of the current row ("" without rows).
    std::string Value(TDataSet* rows) const;

private:
    TppBand* header_;
    TppBand* footer_;
};

class TppPrinterSetup {
public:
    std::string PaperName = "A4";
    TPrinterOrientation Orientation = poPortrait;
    double MarginTop = 6.35, MarginBottom = 6.35, MarginLeft = 6.35, MarginRight = 6.35;  // mm
    std::string DocumentName = "Report";
    double PaperWidth() const;   // mm, as the orientation turns the paper
    double PaperHeight() const;  // mm
};

class TppReport : public TComponent {
public:
    explicit TppReport(TComponent* AOwner);
    ~TppReport() override;

    TppDBPipeline* DataPipeline = nullptr;
    // "Screen" (preview) or "Printer" (the print sink).
    std::string DeviceType = "Screen";
    TppPrinterSetup PrinterSetup;
    // Runs at the start of every generation of the pages.
    TNotifyEvent BeforePrint;
    // The preview offers to save the pages as a PDF file.
    bool AllowPrintToFile = false;

    // A new innermost group, owned by the report.
    TppGroup* AddGroup();
    const std::vector<TppGroup*>& Groups() const { return groups_; }

    TppBand* TitleBand() const { return title_; }      // not visible until made so
    TppBand* HeaderBand() const { return header_; }
    TppBand* DetailBand() const { return detail_; }
    TppBand* FooterBand() const { return footer_; }
    TppBand* SummaryBand() const { return summary_; }

    // Generates the pages and sends them to DeviceType's device. Exception "Device type 'X'
    // is not supported" for another device.
    void Print();
    // Generates the pages into the viewers attached to the report.
    void PrintToDevices();
    // The pages of the last generation.
    const report::Document& Pages() const { return pages_; }
    // The page being made, during a generation.
    int AbsolutePageNo() const { return page_number_; }

private:
    friend class TppViewer;
    void Generate();
    void Layout(TDataSet* rows, TDateTime printed_at, int page_count);
    std::vector<TppBand*> AllBands() const;
    report::Document pages_;
    std::vector<TppGroup*> groups_;
    int page_number_ = 0;
    TppBand* title_;
    TppBand* header_;
    TppBand* detail_;
    TppBand* footer_;
    TppBand* summary_;
    std::vector<TppViewer*> viewers_;
};
