#include "platform/report/ppReport.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/PageFlow.h"
#include "platform/report/Preview.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppViewer.h"

TDataSet* TppDBPipeline::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

// --- TppBand ------------------------------------------------------------------------------

TppBand::TppBand(TppReport* report, TppBandType type)
    : TComponent(report), report_(report), type_(type) {}

TppBand::~TppBand() {
    DestroyComponents();
    for (TppComponent* object : std::vector<TppComponent*>(objects_)) object->SetBand(nullptr);
}

double TppBand::print_height(const report::PipelineContext& context) const {
    double height = Height;
    for (const TppComponent* object : objects_)
        if (object->Visible && object->stretches())
            height = std::max(height, object->needed_height(context));
    return height;
}

void TppBand::print_at(report::PipelineContext& context) const {
    for (const TppComponent* object : objects_)
        if (object->Visible) object->print_at(context);
}

// --- TppPrinterSetup ----------------------------------------------------------------------

double TppPrinterSetup::PaperWidth() const {
    return Orientation == poPortrait ? report::kA4WidthMm : report::kA4HeightMm;
}
double TppPrinterSetup::PaperHeight() const {
    return Orientation == poPortrait ? report::kA4HeightMm : report::kA4WidthMm;
}

// --- TppReport ----------------------------------------------------------------------------

TppReport::TppReport(TComponent* AOwner) : TComponent(AOwner) {
    title_ = new TppBand(this, btTitle);
    title_->Visible = false;
    header_ = new TppBand(this, btHeader);
    header_->Height = 20;
    detail_ = new TppBand(this, btDetail);
    detail_->Height = 6;
    footer_ = new TppBand(this, btFooter);
    footer_->Height = 12;
    summary_ = new TppBand(this, btSummary);
    summary_->Visible = false;
}

TppReport::~TppReport() {
    for (TppViewer* viewer : std::vector<TppViewer*>(viewers_)) viewer->SetReport(nullptr);
    DestroyComponents();
}

void TppReport::Generate() {
    if (BeforePrint) BeforePrint(this);
    TDataSet* rows = DataPipeline ? DataPipeline->DataSet() : nullptr;
    if (rows && !rows->Active()) rows->Open();
    const TDateTime printed_at = Now();

    // A page-count text is known once the pages are made: those reports are laid out twice.
    bool counts_pages = false;
    for (const TppBand* band : {title_, header_, detail_, footer_, summary_})
        for (const TppComponent* object : band->Objects()) counts_pages |= object->needs_page_count();
    Layout(rows, printed_at, 0);
    if (counts_pages) Layout(rows, printed_at, pages_.page_count());
}

void TppReport::Layout(TDataSet* rows, TDateTime printed_at, int page_count) {
    pages_ = report::Document{};
    pages_.title = PrinterSetup.DocumentName;
    page_number_ = 0;
    report::PageGeometry geometry{PrinterSetup.PaperWidth(), PrinterSetup.PaperHeight(),
                                  PrinterSetup.MarginLeft,   PrinterSetup.MarginTop,
                                  PrinterSetup.MarginRight,  PrinterSetup.MarginBottom};
    auto context_at = [&](report::PageFlow& flow, double top) {
        return report::PipelineContext{flow.page(), geometry.left, top, geometry.area_width(),
                                       flow.page_number(), printed_at, page_count};
    };
    auto shows = [](TppBand* band) {
        if (!band->Visible) return false;
        if (band->BeforePrint) band->BeforePrint(band);
        return band->Visible;
    };
    auto start_page = [&](report::PageFlow& flow) {
        page_number_ = flow.page_number();
        if (shows(header_)) {
            auto context = context_at(flow, flow.place_header(header_->Height));
            header_->print_at(context);
        }
        if (page_number_ == 1 && shows(title_)) {
            auto context = context_at(flow, flow.place_header(title_->Height));
            title_->print_at(context);
        }
    };
    auto end_page = [&](report::PageFlow& flow, bool) {
        if (!shows(footer_)) return;
        auto context = context_at(flow, flow.footer_top());
        footer_->print_at(context);
    };
    auto body = [&](report::PageFlow& flow, TppBand* band) {
        if (!shows(band)) return;
        auto measure = context_at(flow, 0);
        double top = flow.place_body(band->print_height(measure));
        page_number_ = flow.page_number();
        auto context = context_at(flow, top);
        band->print_at(context);
    };

    const TppBand* bands[] = {title_, header_, detail_, footer_, summary_};
    auto each_component = [&](auto action) {
        for (const TppBand* band : bands)
            for (TppComponent* object : band->Objects()) action(*object);
    };
    each_component([](TppComponent& c) { c.start_generation(); });

    report::PageFlow flow(pages_, geometry, footer_->Visible ? footer_->Height : 0, start_page,
                          end_page);
    flow.begin();
    if (!rows) {
        body(flow, detail_);
    } else {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            body(flow, detail_);
            each_component([](TppComponent& c) { c.detail_printed(); });
        }
    }
    body(flow, summary_);
    flow.end();
}

void TppReport::Print() {
    if (DeviceType != "Printer" && DeviceType != "Screen")
        throw Exception("Device type '" + DeviceType + "' is not supported");
    Generate();
    if (DeviceType == "Printer") report::print_sink().print(pages_);
    else report::show_preview(pages_);
}

void TppReport::PrintToDevices() {
    Generate();
    for (TppViewer* viewer : std::vector<TppViewer*>(viewers_)) viewer->receive(pages_);
}
