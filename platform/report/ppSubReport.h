#pragma once
// A report inside a band: TppSubReport prints its own report's title band, its detail band
// once per row of that report's pipeline (once when it has none) and its summary band, one
// under the other from its place on the band, and grows the band to hold them. A band's
// handlers (BeforePrint) run as the sub-report prints; the parent's group, header and footer
// bands of the inner report are not printed.
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"

class TppSubReport : public TppComponent {
public:
    explicit TppSubReport(TComponent* AOwner);
    // The inner report, owned by the sub-report: its bands hold what the sub-report prints.
    TppReport* Report() const { return report_; }

    void print_at(report::PipelineContext& context) const override;
    double needed_height(const report::PipelineContext& context) const override;
    bool stretches() const override { return true; }
    void start_generation() override;
    bool needs_page_count() const override;

private:
    // Runs `at` for each band the sub-report prints, with the band's top from the
    // sub-report's top; returns the total height.
    template <class At>
    double each_band(const report::PipelineContext& context, bool run_handlers, At at) const;
    TppReport* report_;
};
