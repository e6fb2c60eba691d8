// Opening the payable-title list through the plug-in's export, on an embedded database of 100
// and of 100,000 open titles (a company with a few years of titles), each with a payment
// modality, an approval and a payment, so that the list's per-title subqueries and stored
// functions find rows; and the searches by number, supplier and due date on the list's query.
// The time is from the call until the list is on screen; the memory figure is the process's
// peak, read after the run (run each size in a process of its own to compare them:
// --benchmark_filter=.../100000). The display's page of 100 rows of the list's grid: the page
// asked for and the display's state written, as `veska ui` answers a person's page button.
//
// TitlePayableListDeepPage: on a list that shows all of its 100,000 titles (none due yet), a
// jump in the list's grid to the page of row 50,000 (0) and to the last page, "»" (1), beside
// the list's first page drawn when it opens (first_page_ms, the reference) and the same far
// page reached as it was before (the rows up to it read by the dataset, then the page drawn),
// in turns on lists opened anew, within one run: the medians (page_ms, read_through_ms; the
// thread's processor time, page_cpu_ms and read_through_cpu_ms, steadier on a shared machine),
// the median of their ratios (read_through_per_page) and the memory each took (page_MB_more,
// read_through_MB_more). A page anywhere should take under 200 ms; beside it, the pass over the
// list's keys alone (keys_pass_ms, every join and condition kept), the floor of a far page and
// of the count (page_per_keys_pass: within 2).
//
// TitlePayableListSort: a click on the title of a column of that list (Vencimento, Número,
// Fornecedor, Valor Atualizado), the grid's ordering, then the page of row 50,000 of the sorted
// list, beside the pass over the keys in that column's order (sort_per_keys_pass: within 2.5;
// far_page_per_keys_pass). TitlePayableDetailOfManyPayments: a title with 3,000 payments opened
// on its detail and its modality tab, beside one with none (many_per_none: within 3, plus
// 50 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "payables/list_statement.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DBTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/ParamScanner.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/display/control_path.h"
#include "platform/ui/display/display.h"
#include "tests/fixtures/payables.h"
#include "tests/host/host_fixture.h"
#include "bench_main.h"

namespace {

// The person closes the list as soon as it is shown.
// The memory the process holds now (its resident pages), in kB.
long resident_kb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Glance : public ui::Interaction {
public:
    TModalResult message_dialog(const ui::DialogRequest&) override { return mrOk; }
    void run_modal(TForm& form) override {
        shown_kb = resident_kb();
        form.Close();
    }
    long shown_kb = 0;  // what the process held while the list was on screen
    bool file_dialog(ui::FileDialogRequest&) override { return false; }
    bool input_box(ui::InputRequest&) override { return false; }
    void report_preview(const ui::PreviewRequest&) override {}
};

constexpr TDateTime kHoje = 46010;

struct Titles {
    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    std::unique_ptr<host::StoredPackages> packages;
    int64_t fornecedor = 0;
};

// `n` open titles of one company, of 50 suppliers, due over 1,000 days: half of them before
// today, or, `ahead`, all from today on (the list shows them all).
std::unique_ptr<Titles> titles(int n, bool ahead = false) {
    auto t = std::make_unique<Titles>();
    t->c = db::Connection::open((t->dir.path() / "veska.db").string());
    host::install_schema(*t->c);
    t->packages = std::make_unique<host::StoredPackages>(*t->c);
    db::Connection& c = *t->c;
    c.start_transaction();
    fixtures::add_currency(c, {});
    fixtures::add_payables_company(c, {});
    const int64_t dup = fixtures::add_species(c, {.codigo = "DUP", .usuarios = {"VESKA"}});
    fixtures::add_employee(c, "VESKA", 1);
    std::vector<int64_t> fornecedores;
    for (int f = 0; f < 50; ++f) fornecedores.push_back(fixtures::add_supplier(c, {}));
    t->fornecedor = fornecedores[7];
    for (int i = 0; i < n; ++i) {
        const int64_t key = fixtures::add_payable(
            c, {.fornecedor = fornecedores[static_cast<size_t>(i % 50)], .especie = dup,
                .numero_titulo = "NF-" + std::to_string(i), .valor = 100.0 + i % 997,
                .data_vencimento = kHoje - (ahead ? 0 : 500) + i % 1000});
        fixtures::add_payable_modality(c, key, {.id = key});
        // The approval of the title as fixtures::add_approval makes it, its key given: the
        // fixture's next key, the largest plus one, reads every approval made so far.
        c.execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO,"
                  " USUARIO, DATA) VALUES (:1, :1, 'V', 'CHEFE', SYSDATE)",
                  {Variant::FromInt64(key)});
        fixtures::add_title_payment(c, key, 10.0, kHoje - 1);
    }
    c.commit();
    return t;
}

// The 100,000 titles, made once for the cases that only read them.
Titles& many() {
    static std::unique_ptr<Titles> t = titles(bench::size(100000, 3000));
    return *t;
}

// 100,000 titles that the list shows whole, for the jumps far into its grid.
Titles& shown_whole() {
    static std::unique_ptr<Titles> t = titles(bench::size(100000, 3000), true);
    return *t;
}

long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The node of the control `id` in a display state (null when not drawn).
nlohmann::json find_node(const nlohmann::json& node, const std::string& id) {
    if (node.is_object() && node.value("id", std::string()) == id && node.value("kind", std::string()) != "form") return node;
    for (const auto& [key, child] : node.items()) {
        if (!child.is_structured()) continue;
        nlohmann::json found = find_node(child, id);
        if (!found.is_null()) return found;
    }
    return nullptr;
}

// The person pages through the list's grid on the display, a page of 100 rows at a time.
class Pages : public Glance {
public:
    explicit Pages(benchmark::State& state) : state_(state) {}
    void run_modal(TForm& form) override {
        auto* app = dynamic_cast<TApplication*>(form.Owner());
        TComponent* grid = form.FindComponent("DBGrid1");
        if (app == nullptr || grid == nullptr) {
            state_.SkipWithError("the list has no application or no grid DBGrid1");
            for (auto _ : state_) {
            }
            form.Close();
            return;
        }
        ui::display::Display display;
        display.set_page_rows(100);
        display.watch(*app);
        const std::string id = display.form_id(form);
        const std::string control = ui::display::control_path(form, *grid);
        display.state();
        int first = 100;
        for (auto _ : state_) {
            display.apply({{"action", "page"}, {"form", id}, {"control", control}, {"first", first}});
            const std::string page = display.state().dump();
            benchmark::DoNotOptimize(page.data());
            first += 100;  // the next page each time, as the person's button goes
        }
        state_.counters["last_first"] = first - 100;
        // The last page drawn is 100 rows of the list, and more follow it.
        const nlohmann::json grid_node = find_node(display.state(), control);
        if (grid_node.is_null() || grid_node["rows"].size() != 100 || grid_node.value("more", false) != true)
            state_.SkipWithError("the list's grid does not show a page of 100 rows with more after it");
        display.unwatch(*app);
        form.Close();
    }

private:
    benchmark::State& state_;
};

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The thread's own processor time, in ms: what a shared machine's other work leaves out of it.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The keys of the list in the order of the grid's statement (the list's own, or the list sorted
// by a column), every join and condition kept and no other column worked out: the least a sort,
// a count or a far page of the list pays (their floor). Returns how many keys.
size_t keys_pass(db::Connection& c, TQuery& q) {
    const std::string text = q.SQL.Text();
    const std::string head = "SELECT * FROM (";
    // The sorted list is the list within "SELECT * FROM (...) X ORDER BY": its keys in that order.
    const db::ScannedSql scanned = db::scan_params(
        text.rfind(head, 0) == 0 ? "SELECT SEQUENCIAL_TITULO_PAGAR FROM (" + text.substr(head.size())
                                 : "SELECT SEQUENCIAL_TITULO_PAGAR FROM (" + text + "\n)");
    const std::shared_ptr<db::PreparedText> prepared = c.impl().prepare(scanned.sql, "floor");
    sqlite3_stmt* stmt = prepared->statements.at(0);
    for (size_t i = 0; i < scanned.names.size(); ++i) db::bind_variant(stmt, static_cast<int>(i) + 1, q.ParamByName(scanned.names[i])->BindValue());
    size_t keys = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) keys += sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return keys;
}

// Each time the list is shown: the jump to the page on the display, then, on the list as the
// jump left it, the rows up to the page read by the dataset and the page drawn again, as the
// display did before it read a far page alone.
class DeepPage : public Glance {
public:
    explicit DeepPage(int first) : first_(first) {}
    void run_modal(TForm& form) override {
        auto* app = dynamic_cast<TApplication*>(form.Owner());
        auto* grid = dynamic_cast<TDBGrid*>(form.FindComponent("DBGrid1"));
        if (app == nullptr || grid == nullptr || grid->DataSet() == nullptr) {
            error = "the list has no application or no grid DBGrid1";
            form.Close();
            return;
        }
        TDataSet& ds = *grid->DataSet();
        ui::display::Display display;
        display.set_page_rows(100);
        display.watch(*app);
        const std::string id = display.form_id(form);
        const std::string control = ui::display::control_path(form, *grid);
        // The first page, drawn as the list opens: the reference.
        const auto opened = Clock::now();
        if (find_node(display.state(), control).is_null()) error = "the list's grid is not drawn";
        first_ms.push_back(ms_since(opened));
        const nlohmann::json action = {{"action", "page"}, {"form", id}, {"control", control}, {"first", first_}};
        try {
            measure(display, ds, action, control);
        } catch (const std::exception& e) {
            error = e.what();
        }
        display.unwatch(*app);
        form.Close();
    }
    std::vector<double> first_ms, page_ms, read_ms, page_cpu, read_cpu, page_mb, read_mb, floor_ms;
    std::string error;

private:
    void measure(ui::display::Display& display, TDataSet& ds, const nlohmann::json& action, const std::string& control) {
        long held = resident_kb();
        double cpu = cpu_ms();
        auto started = Clock::now();
        display.apply(action);
        const nlohmann::json jumped = find_node(display.state(), control);
        page_ms.push_back(ms_since(started));
        page_cpu.push_back(cpu_ms() - cpu);
        page_mb.push_back(static_cast<double>(resident_kb() - held) / 1024.0);
        held = resident_kb();
        cpu = cpu_ms();
        started = Clock::now();
        const int shown = jumped.value("first", 0);
        if (first_ == -1)
            ds.RecordCount();
        else
            ds.RowsUpTo(shown + 101);
        display.apply(action);
        const nlohmann::json read = find_node(display.state(), control);
        read_ms.push_back(ms_since(started));
        started = Clock::now();
        if (auto* q = dynamic_cast<TQuery*>(&ds)) keys_pass(*q->Database()->Handle(), *q);
        floor_ms.push_back(ms_since(started));
        read_cpu.push_back(cpu_ms() - cpu);
        read_mb.push_back(static_cast<double>(resident_kb() - held) / 1024.0);
        // Both ways show the same rows.
        if (jumped.is_null() || jumped["rows"].empty() || jumped["rows"] != read["rows"] || (first_ >= 0 && shown != first_))
            error = "the page jumped to is not the page read through";
    }
    int first_;
};

void TitlePayableListDeepPage(benchmark::State& state) {
    Titles* t = &shown_whole();
    core::clock::fix_local(kHoje + 0.5);
    core::clock::fix_server(kHoje + 0.5);
    DeepPage person(state.range(0) == 0 ? bench::size(50000, 1500) : -1);
    ui::InteractionScope scope(person);
    host::PluginSession session(*t->c, "brevant", {});
    std::vector<double> ratios, floor_ratios;
    for (auto _ : state) {
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        if (!person.error.empty() || person.page_ms.empty()) {
            state.SkipWithError(person.error.empty() ? "the list was not shown" : person.error.c_str());
            break;
        }
        state.SetIterationTime(person.page_ms.back() / 1000.0);
        ratios.push_back(person.read_ms.back() / person.page_ms.back());
        floor_ratios.push_back(person.page_ms.back() / person.floor_ms.back());
    }
    session.close();
    core::clock::reset();
    state.counters["first_page_ms"] = median(person.first_ms);
    state.counters["page_ms"] = median(person.page_ms);
    state.counters["read_through_ms"] = median(person.read_ms);
    state.counters["page_cpu_ms"] = median(person.page_cpu);
    state.counters["read_through_cpu_ms"] = median(person.read_cpu);
    state.counters["read_through_per_page"] = median(ratios);
    state.counters["keys_pass_ms"] = median(person.floor_ms);
    state.counters["page_per_keys_pass"] = median(floor_ratios);
    state.counters["page_MB_more"] = median(person.page_mb);
    state.counters["read_through_MB_more"] = median(person.read_mb);
}

// Each time the list is shown: a click on the title of a column (the grid's ordering), then the
// page of row 50,000 of the sorted list, beside the keys' pass in that order (the floor).
class SortedPages : public Glance {
public:
    SortedPages(std::string field, int far) : field_(std::move(field)), far_(far) {}
    void run_modal(TForm& form) override {
        auto* app = dynamic_cast<TApplication*>(form.Owner());
        auto* grid = dynamic_cast<TDBGrid*>(form.FindComponent("DBGrid1"));
        auto* q = grid != nullptr ? dynamic_cast<TQuery*>(grid->DataSet()) : nullptr;
        int column = -1;
        for (int i = 0; grid != nullptr && i < grid->Columns.Count(); ++i)
            if (grid->Columns.Items(i)->FieldName == field_) column = i;
        if (app == nullptr || q == nullptr || column < 0) {
            error = "the list has no grid DBGrid1 over a query with the column " + field_;
            form.Close();
            return;
        }
        ui::display::Display display;
        display.set_page_rows(100);
        display.watch(*app);
        const std::string id = display.form_id(form);
        const std::string control = ui::display::control_path(form, *grid);
        display.state();
        try {
            const long held = resident_kb();
            auto started = Clock::now();
            display.apply({{"action", "title"}, {"form", id}, {"control", control}, {"column", column}});
            const nlohmann::json sorted = find_node(display.state(), control);
            sort_ms.push_back(ms_since(started));
            sort_mb.push_back(static_cast<double>(resident_kb() - held) / 1024.0);
            started = Clock::now();
            display.apply({{"action", "page"}, {"form", id}, {"control", control}, {"first", far_}});
            const nlohmann::json far = find_node(display.state(), control);
            far_ms.push_back(ms_since(started));
            started = Clock::now();
            const size_t keys = keys_pass(*q->Database()->Handle(), *q);
            floor_ms.push_back(ms_since(started));
            if (sorted.is_null() || sorted.value("first", -1) != 0 || sorted["rows"].size() != 100 ||
                far.value("first", -1) != far_ || far["rows"].size() != 100 || keys < static_cast<size_t>(far_) + 100)
                error = "the sorted list does not show its first page, or not the far page asked for";
        } catch (const std::exception& e) {
            error = e.what();
        }
        display.unwatch(*app);
        form.Close();
    }
    std::vector<double> sort_ms, far_ms, floor_ms, sort_mb;
    std::string error;

private:
    std::string field_;
    int far_;
};

void TitlePayableListSort(benchmark::State& state) {
    const char* const kFields[] = {"DATA_VENCIMENTO", "NUMERO_TITULO", "CODIGO_FORNECEDOR", "VALOR_ATUALIZADO"};
    Titles* t = &shown_whole();
    core::clock::fix_local(kHoje + 0.5);
    core::clock::fix_server(kHoje + 0.5);
    SortedPages person(kFields[state.range(0)], bench::size(50000, 1500));
    ui::InteractionScope scope(person);
    host::PluginSession session(*t->c, "brevant", {});
    std::vector<double> sort_ratio, far_ratio;
    for (auto _ : state) {
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        if (!person.error.empty() || person.sort_ms.empty()) {
            state.SkipWithError(person.error.empty() ? "the list was not shown" : person.error.c_str());
            break;
        }
        state.SetIterationTime(person.sort_ms.back() / 1000.0);
        sort_ratio.push_back(person.sort_ms.back() / person.floor_ms.back());
        far_ratio.push_back(person.far_ms.back() / person.floor_ms.back());
    }
    session.close();
    core::clock::reset();
    state.SetLabel(kFields[state.range(0)]);
    state.counters["sort_ms"] = median(person.sort_ms);
    state.counters["far_page_ms"] = median(person.far_ms);
    state.counters["keys_pass_ms"] = median(person.floor_ms);
    state.counters["sort_per_keys_pass"] = median(sort_ratio);
    state.counters["far_page_per_keys_pass"] = median(far_ratio);
    state.counters["sort_MB_more"] = median(person.sort_mb);
}

// Opening a title of the list on its detail and its modality tab ("Modalidade"), as the
// person's "Altera" does: a title with 3,000 payments and one with none, in turns.
class DetailOpens : public Glance {
public:
    void run_modal(TForm& form) override {
        if (form.Name != "F_Titulo_Pagar") {
            // The title's detail: its modality tab chosen, then closed.
            auto* pages = dynamic_cast<TPageControl*>(form.FindComponent("PageControl1"));
            auto* modality = dynamic_cast<TTabSheet*>(form.FindComponent("TabSheet4"));
            if (pages == nullptr || modality == nullptr) error = "the detail has no modality tab TabSheet4";
            else pages->SetActivePage(modality);
            opened_ms = ms_since(started_);
            form.Close();
            return;
        }
        auto* grid = dynamic_cast<TDBGrid*>(form.FindComponent("DBGrid1"));
        auto* altera = dynamic_cast<TControl*>(form.FindComponent("B_Altera"));
        if (grid == nullptr || grid->DataSet() == nullptr || altera == nullptr) {
            error = "the list has no grid DBGrid1 or no button B_Altera";
        } else {
            for (const char* numero : {"NF-MUITOS", "NF-NENHUM"}) {
                if (!grid->DataSet()->Locate("NUMERO_TITULO", Variant(numero))) {
                    error = std::string("the list does not show ") + numero;
                    break;
                }
                opened_ms = -1;
                started_ = Clock::now();
                ui::click(*altera);
                (numero[3] == 'M' ? many_ms : none_ms).push_back(opened_ms);
            }
        }
        form.Close();
    }
    std::vector<double> many_ms, none_ms;
    std::string error;

private:
    Clock::time_point started_;
    double opened_ms = -1;
};

void TitlePayableDetailOfManyPayments(benchmark::State& state) {
    static std::unique_ptr<Titles> t = [] {
        auto made = titles(100, true);
        db::Connection& c = *made->c;
        c.start_transaction();
        const int64_t species = c.query("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM VESKA_FIN.ESPECIE_TITULO").at(0).at(0).AsInteger();
        const int64_t many = fixtures::add_payable(c, {.fornecedor = made->fornecedor, .especie = species, .numero_titulo = "NF-MUITOS",
                                                       .valor = 1e7, .data_vencimento = kHoje + 5});
        fixtures::add_payable(c, {.fornecedor = made->fornecedor, .especie = species, .numero_titulo = "NF-NENHUM",
                                  .valor = 1e7, .data_vencimento = kHoje + 5});
        for (int k = 0; k < bench::size(3000, 300); ++k) fixtures::add_title_payment(c, many, 10.0, kHoje - 1);
        c.commit();
        return made;
    }();
    core::clock::fix_local(kHoje + 0.5);
    core::clock::fix_server(kHoje + 0.5);
    DetailOpens person;
    ui::InteractionScope scope(person);
    host::PluginSession session(*t->c, "brevant", {});
    std::vector<double> ratios;
    for (auto _ : state) {
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        if (!person.error.empty() || person.many_ms.empty() || person.many_ms.back() < 0) {
            state.SkipWithError(person.error.empty() ? "the detail was not shown" : person.error.c_str());
            break;
        }
        state.SetIterationTime(person.many_ms.back() / 1000.0);
        ratios.push_back(person.many_ms.back() / person.none_ms.back());
    }
    session.close();
    core::clock::reset();
    state.counters["many_payments_ms"] = median(person.many_ms);
    state.counters["no_payment_ms"] = median(person.none_ms);
    state.counters["many_per_none"] = median(ratios);
}

void TitlePayableListPage(benchmark::State& state) {
    Titles* t = &many();
    core::clock::fix_local(kHoje + 0.5);
    core::clock::fix_server(kHoje + 0.5);
    Pages person(state);
    ui::InteractionScope scope(person);
    host::PluginSession session(*t->c, "brevant", {});
    session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
    session.close();
    core::clock::reset();
}

void TitlePayableListOpens(benchmark::State& state) {
    auto t = titles(static_cast<int>(state.range(0)));
    core::clock::fix_local(kHoje + 0.5);
    core::clock::fix_server(kHoje + 0.5);
    Glance person;
    ui::InteractionScope scope(person);
    host::PluginSession session(*t->c, "brevant", {});
    const long before = peak_kb();
    const long held = resident_kb();
    for (auto _ : state) session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
    state.counters["peak_MB_more"] = static_cast<double>(peak_kb() - before) / 1024.0;
    // The peak may be the one of making the titles; what the list holds on screen is this.
    state.counters["shown_MB_more"] = static_cast<double>(person.shown_kb - held) / 1024.0;
    session.close();
    core::clock::reset();
}

// The list's statement with one search condition: by number, by supplier, by due date.
void TitlePayableListSearch(benchmark::State& state) {
    Titles* t = &many();
    const char* const kBlocks[] = {"CRITERIO-00", "CRITERIO-10", "CRITERIO-07"};
    const std::string block = kBlocks[state.range(0)];
    std::string sql = payables::titulo_pagar_sql();
    // Only the chosen block's condition stays: the others are left out as the list leaves them.
    std::string kept;
    size_t from = 0;
    while (from < sql.size()) {
        size_t end = sql.find("\r\n", from);
        end = end == std::string::npos ? sql.size() : end + 2;
        const std::string line = sql.substr(from, end - from);
        if (line.find("(I)*/") == std::string::npos || line.find(block + "(I)") != std::string::npos) kept += line;
        from = end;
    }
    const std::vector<Variant> params = {Variant::FromDate(kHoje),
                                         state.range(0) == 0 ? Variant("NF-4242")
                                         : state.range(0) == 1 ? Variant::FromInt64(t->fornecedor)
                                                               : Variant::FromDate(kHoje + 3)};
    size_t rows = 0;
    for (auto _ : state) rows = t->c->query(kept, params).size();
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(TitlePayableListOpens)->Arg(100)->Arg(bench::size(100000, 3000))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TitlePayableListPage)->Unit(benchmark::kMillisecond)->Iterations(bench::size(20, 5));
BENCHMARK(TitlePayableListDeepPage)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::size(3, 1));
BENCHMARK(TitlePayableListSort)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::size(3, 1));
BENCHMARK(TitlePayableDetailOfManyPayments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::size(3, 1));
BENCHMARK(TitlePayableListSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BREVANT_BENCH_MAIN();
