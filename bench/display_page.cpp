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
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"
#include "headless_chromium.h"

namespace {

template <class T>
T* place(TForm& form, TWinControl* parent, const std::string& name) {
    T* c = new T(&form);
    c->Name = name;
    c->SetParent(parent);
    return c;
}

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
        state.SkipWithError("Debian's chromium is not installed");
        return;
    }
    Served served([](TForm& form, ui::display::Display&) {
        for (int p = 0; p < 20; ++p) {
            auto* panel = place<TPanel>(form, &form, "P" + IntToStr(p));
            auto* label = place<TLabel>(form, panel, "L" + IntToStr(p));
            label->Caption = "Grupo " + IntToStr(p);
            for (int e = 0; e < 6; ++e) place<TEdit>(form, panel, "E" + IntToStr(p) + "_" + IntToStr(e))->SetText("texto");
            place<TCheckBox>(form, panel, "C" + IntToStr(p))->Caption = "Marcado";
            auto* button = place<TButton>(form, panel, "B" + IntToStr(p));
            button->Caption = "Botão";
            button->OnClick = [label, clicks = 0](TObject*) mutable { label->Caption = "Cliques: " + IntToStr(++clicks); };
        }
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
        state.SkipWithError("Debian's chromium is not installed");
        return;
    }
    Served served([](TForm& form, ui::display::Display& display) {
        auto* table = new TMemTable(&form);
        table->AddFieldDef("CODIGO", ftInteger);
        table->AddFieldDef("NOME", ftString, 60);
        table->AddFieldDef("VALOR", ftFloat);
        table->Open();
        for (int i = 1; i <= 100000; ++i) {
            table->Append();
            table->FieldByName("CODIGO")->SetAsInteger(i);
            table->FieldByName("NOME")->SetAsString("Fornecedor " + IntToStr(i));
            table->FieldByName("VALOR")->SetAsFloat(i * 1.25);
            table->Post();
        }
        table->First();
        auto* source = new TDataSource(&form);
        source->SetDataSet(table);
        auto* grid = place<TDBGrid>(form, &form, "G_Lista");
        grid->DataSource = source;
        grid->OnDrawColumnCell = [table, grid](TObject*, const TRect& rect, int, TColumn* column, TGridDrawState) {
            if (table->FieldByName("CODIGO")->AsInteger() % 3 == 0) grid->Canvas()->Font.Color = clRed;
            grid->DefaultDrawColumnCell(rect, 0, column, 0);
        };
        display.set_page_rows(100);
    });
    HeadlessChromium browser;
    if (!open_page(state, browser, served.url())) return;
    int first = 0;
    for (auto _ : state) {
        first = (first + 7919 * 100) % 100000;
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

BENCHMARK_MAIN();
