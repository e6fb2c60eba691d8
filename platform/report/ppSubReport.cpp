/*
 * Stacks the title, detail and summary bands of an inner report inside a band of the outer one.
 * Measuring and printing share one walk over the inner rows, each_band, which differs only in
 * whether handlers and row notifications run and in what is done at each band. Each walk starts
 * from the first inner row and leaves that dataset at its end.
 */
#include "platform/report/ppSubReport.h"

#include <algorithm>

#include "platform/db/DataSet.h"

TppSubReport::TppSubReport(TComponent* AOwner) : TppComponent(AOwner) {
    report_ = new TppReport(this);
    report_->HeaderBand()->Visible = false;
    report_->FooterBand()->Visible = false;
}

template <class At>
double TppSubReport::each_band(const report::PipelineContext& context, bool run_handlers, At at) const {
    double top = 0;
    auto band = [&](TppBand* b) {
        if (!b->Visible) return;
        if (run_handlers && b->BeforePrint) b->BeforePrint(b);
        // Tested again because the handler may have hidden the band, which then takes no height.
        if (!b->Visible) return;
        const double height = b->print_height(context);
        at(*b, top);
        top += height;
    };
    band(report_->TitleBand());
    TDataSet* rows = report_->DataPipeline ? report_->DataPipeline->DataSet() : nullptr;
    if (rows && !rows->Active()) rows->Open();
    if (!rows) {
        band(report_->DetailBand());
    } else {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            band(report_->DetailBand());
            if (run_handlers)
                for (TppComponent* object : report_->DetailBand()->Objects()) object->detail_printed();
        }
    }
    band(report_->SummaryBand());
    return top;
}

double TppSubReport::needed_height(const report::PipelineContext& context) const {
    // Height is a minimum for the contents, and Top is added outside it: Top 5, Height 10 and 18
    // mm of bands give 23.
    return Top + std::max(Height, each_band(context, false, [](TppBand&, double) {}));
}

void TppSubReport::print_at(report::PipelineContext& context) const {
    each_band(context, true, [&](TppBand& band, double top) {
        // A copy, so the shift does not reach the components the outer band prints next.
        report::PipelineContext at = context;
        at.left += Left;
        at.top += Top + top;
        at.width = Width;
        band.print_at(at);
    });
}

void TppSubReport::start_generation() {
    for (TppBand* band : {report_->TitleBand(), report_->DetailBand(), report_->SummaryBand()})
        for (TppComponent* object : band->Objects()) object->start_generation();
}

bool TppSubReport::needs_page_count() const {
    for (TppBand* band : {report_->TitleBand(), report_->DetailBand(), report_->SummaryBand()})
        for (TppComponent* object : band->Objects())
            if (object->needs_page_count()) return true;
    return false;
}
