// What the person waits for in the page itself: an action on a form of 200 controls made in
// Debian's headless Chromium, sent to `veska ui`'s server, run, answered with the new state
// and drawn by the page (its layout included); and a page of 100 rows of a grid over 100,000
// rows asked for and drawn the same way. Each should take under 50 ms. The time is the page's
// own clock around one action. Without /usr/bin/chromium the cases say so and measure nothing.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"
#include "display_forms.h"
#include "headless_chromium.h"

namespace {

// The form "F_Bench", made by `build`, served by a display on a thread of the screens' own
// (where its events run), until this ends.
class Served {
public:
    explicit Served(std::function<void(TForm&, ui::display::Display&)> build) {
        screens_ = std::thread([this, build] {
            core::Context context;
            context.name = "bench";
            core::ContextScope scope(context);
            auto* app = new TApplication(context);
            ui::ScriptedInteraction script;
            ui::InteractionScope interaction(script);
            ui::display::Display display;
            display.watch(*app);
            auto* form = new TForm(app);
            form->Name = "F_Bench";
            build(*form, display);
            form->Show();
            {
                ui::display::DisplayServer server(display);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    url_ = server.url();
                    server_ = &server;
                }
                ready_.notify_all();
                server.serve_until([] { return false; });
                std::lock_guard<std::mutex> lock(mutex_);
                server_ = nullptr;
            }
            display.unwatch(*app);
            delete app;
        });
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !url_.empty(); });
    }
    ~Served() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (server_) server_->stop();
        }
        screens_.join();
    }
    const std::string& url() const { return url_; }

private:
    std::thread screens_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::string url_;
    ui::display::DisplayServer* server_ = nullptr;
};

// The page's milliseconds for one action: sent, answered, drawn and laid out.
double timed_action(HeadlessChromium& browser, const nlohmann::json& action) {
    const nlohmann::json ms = browser.eval("(async () => { const t = performance.now(); await veskaAct(" + action.dump() +
                                           "); void document.body.offsetHeight; return performance.now() - t; })()");
    if (!ms.is_number()) throw std::runtime_error("the page did not time the action " + action.dump());
    return ms.get<double>();
}

bool open_page(benchmark::State& state, HeadlessChromium& browser, const std::string& url) {
    browser.open(url);
    if (browser.wait_for("document.querySelector('section[data-form=\"F_Bench\"]')")) return true;
    state.SkipWithError("the page did not show the form");
    return false;
}

// 20 panels of a label, 6 edits, a check box and a button each: 200 controls. A click shows
// its count in the panel's label, so every action changes what the page draws.
void BM_PageActionOnAFormOf200Controls(benchmark::State& state) {
    if (!HeadlessChromium::installed()) {
        bench::skip(state, "Debian's chromium is not installed");
        return;
    }
    Served served([](TForm& form, ui::display::Display&) {
        bench_display::build_200_controls(form, [clicks = 0](TLabel& label) mutable { label.Caption = "Cliques: " + IntToStr(++clicks); });
    });
    HeadlessChromium browser;
    if (!open_page(state, browser, served.url())) return;
    int n = 0;
    for (auto _ : state) {
        // A name typed into one edit, then a click elsewhere: one action a turn.
        const int panel = n / 2 % 20;
        const nlohmann::json action =
            n % 2 == 0 ? nlohmann::json{{"action", "text"}, {"form", "F_Bench"}, {"control", "E" + IntToStr(panel) + "_" + IntToStr(n % 6)},
                                        {"text", "Nome " + IntToStr(n)}}
                       : nlohmann::json{{"action", "click"}, {"form", "F_Bench"}, {"control", "B" + IntToStr(panel)}};
        state.SetIterationTime(timed_action(browser, action) / 1000.0);
        ++n;
    }
    if (browser.eval("document.querySelectorAll('section[data-form=\"F_Bench\"] [data-id]').length").get<int>() < 200)
        state.SkipWithError("the page does not show the form's 200 controls");
}
BENCHMARK(BM_PageActionOnAFormOf200Controls)->UseManualTime()->Unit(benchmark::kMillisecond);

// A grid of 100,000 rows whose drawing handler colours every third; the page of 100 rows moved
// through the dataset from the page.
void BM_PageGridPageOf100RowsOf100000(benchmark::State& state) {
    if (!HeadlessChromium::installed()) {
        bench::skip(state, "Debian's chromium is not installed");
        return;
    }
    Served served(bench_display::build_large_grid);
    HeadlessChromium browser;
    if (!open_page(state, browser, served.url())) return;
    int first = 0;
    for (auto _ : state) {
        first = (first + 7919 * 100) % bench_display::large_grid_rows();
        state.SetIterationTime(
            timed_action(browser, {{"action", "page"}, {"form", "F_Bench"}, {"control", "G_Lista"}, {"first", first}}) / 1000.0);
    }
    const std::string rows = "document.querySelectorAll('section[data-form=\"F_Bench\"] [data-id=\"G_Lista\"] tbody tr')";
    if (browser.eval(rows + ".length").get<int>() != 100 ||
        browser.eval(rows + "[0].textContent.startsWith('" + IntToStr(first + 1) + "')") != true)
        state.SkipWithError("the page does not show the 100 rows asked for");
}
BENCHMARK(BM_PageGridPageOf100RowsOf100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BREVANT_BENCH_MAIN();
