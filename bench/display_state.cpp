// The browser display's answer to the person: an action on a form of 200 controls applied and
// the form's new state produced (what the page receives), and one page of 100 rows of a grid
// over 100,000 rows, drawn as the grid draws it (with a drawing handler choosing colours).
// Both should take under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/display/display.h"
#include "display_forms.h"

namespace {

// A plug-in's application watched by a display, with one form shown.
class Setting {
public:
    Setting() : context_(make_context()), scope_(context_), app_(new TApplication(context_)), interaction_(script_) {
        display.watch(*app_);
        form = new TForm(app_);
        form->Name = "F_Bench";
    }
    ~Setting() {
        display.unwatch(*app_);
        delete app_;
    }
    static core::Context make_context() {
        core::Context c;
        c.name = "bench";
        return c;
    }

    ui::display::Display display;
    TForm* form;

private:
    core::Context context_;
    core::ContextScope scope_;
    TApplication* app_;
    ui::ScriptedInteraction script_;
    ui::InteractionScope interaction_;
};

// 20 panels of a label, 6 edits, a check box and a button each: 200 controls.
void BM_ActionOnAFormOf200Controls(benchmark::State& state) {
    Setting s;
    int clicks = 0;
    const int controls = bench_display::build_200_controls(*s.form, [&clicks](TLabel&) { ++clicks; });
    s.form->Show();
    int n = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        // A name typed into one edit, then a click elsewhere, each answered with the new state.
        const std::string edit = "E" + IntToStr(n % 20) + "_" + IntToStr(n % 6);
        s.display.apply({{"action", "text"}, {"form", "F_Bench"}, {"control", edit}, {"text", "Nome " + IntToStr(n)}});
        s.display.apply({{"action", "click"}, {"form", "F_Bench"}, {"control", "B" + IntToStr(n % 20)}});
        const std::string page = s.display.state().dump();
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
        ++n;
    }
    state.counters["controls"] = controls;
    state.counters["state_bytes"] = static_cast<double>(bytes);
    if (clicks != n) state.SkipWithError("the clicks did not all reach their buttons");
}
BENCHMARK(BM_ActionOnAFormOf200Controls)->Unit(benchmark::kMillisecond);

// A grid of 100,000 rows, its page of 100 rows moved through the dataset.
void BM_GridPageOf100RowsOf100000(benchmark::State& state) {
    Setting s;
    bench_display::build_large_grid(*s.form, s.display);
    s.form->Show();
    int first = 0;
    for (auto _ : state) {
        s.display.apply({{"action", "page"}, {"form", "F_Bench"}, {"control", "G_Lista"}, {"first", first}});
        const std::string page = s.display.state().dump();
        benchmark::DoNotOptimize(page.data());
        first = (first + 7919 * 100) % bench_display::large_grid_rows();
    }
    state.counters["rows"] = bench_display::large_grid_rows();
    // The last page drawn holds 100 rows, the grid's whole count beside them.
    const nlohmann::json page = s.display.state()["forms"][0]["children"][0];
    if (page["rows"].size() != 100 || page["rowCount"] != bench_display::large_grid_rows()) state.SkipWithError("the page is not 100 rows of 100,000");
}
BENCHMARK(BM_GridPageOf100RowsOf100000)->Unit(benchmark::kMillisecond);

}  // namespace

BREVANT_BENCH_MAIN();
