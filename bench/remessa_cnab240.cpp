// Generating the CNAB 240 remittance of a credit batch (segments A and B) through the generic
// generator, on the embedded database, for 1,000, 10,000, 40,000 and 49,999 items (the most one
// batch of credits holds). The time per item
// should not grow with the batch: the per-item lookups run through the statement cache.
//
// Beside each export the same run measures the floor: SQLite running the item query once on the
// same data (every column of every row fetched, through the statement the connection runs) and
// one buffered write of the file's bytes. The counters give the medians (export_ms, floor_ms,
// query_ms, write_ms, sync_ms: the floor's file synced, which the export also does) and the
// median of the pairwise ratios export / floor (per_floor).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/ParamScanner.h"
#include "host/SendScreenQueries.h"
#include "platform/ui/Interaction.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"
#include "remessa_batch.h"
#include "remessa_floor.h"
#include "bench_main.h"

namespace {

void GenericCnab240CreditBatch(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    core::clock::fix_local(46006.5);
    const CreditBatch batch(items);
    const auto& [data, remessas, database, c, packages, lote] = batch;
    Unattended person;
    ui::InteractionScope scope(person);

    std::vector<double> export_ms, floor_ms, query_ms, write_ms, sync_ms, ratios;
    const std::string floor_file = (data.path() / "FLOOR.REM").string();
    const std::string scratch_file = (data.path() / "SCRATCH.REM").string();
    std::string bytes;  // the last file written
    for (auto _ : state) {
        // The send screen is open, its list of the batch's items shown, before the person asks
        // for the file: the export is what is timed.
        state.PauseTiming();
        host::SendScreen screen(*c, lote);
        settle_page_cache(scratch_file, bytes);
        state.ResumeTiming();
        const auto started = Clock::now();
        remittance::cnab240::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        export_ms.push_back(ms_since(started));
        state.PauseTiming();
        for (const auto& f : std::filesystem::directory_iterator(remessas.path())) {
            bytes = read_whole(f.path());
            std::filesystem::remove(f.path());
        }
        // The floor, right after the export, on the same data and the same file's bytes; its
        // write meets the page cache as the export's did.
        settle_page_cache(scratch_file, bytes);
        const auto queried = Clock::now();
        benchmark::DoNotOptimize(run_item_query(*c, lote, 46013));
        query_ms.push_back(ms_since(queried));
        double w = 0, s = 0;
        write_file(floor_file, bytes, w, s);
        std::filesystem::remove(floor_file);
        write_ms.push_back(w);
        sync_ms.push_back(s);
        floor_ms.push_back(query_ms.back() + w);
        ratios.push_back(export_ms.back() / floor_ms.back());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["export_ms"] = median(export_ms);
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["query_ms"] = median(query_ms);
    state.counters["write_ms"] = median(write_ms);
    state.counters["sync_ms"] = median(sync_ms);
    state.counters["per_floor"] = median(ratios);
    core::clock::reset();
}

}  // namespace

BENCHMARK(GenericCnab240CreditBatch)
    ->Arg(bench::size(1000, 100))->Arg(bench::size(10000, 300))->Arg(bench::size(40000, 1000))->Arg(bench::size(49999, 2000))
    ->Unit(benchmark::kMillisecond)->Iterations(bench::size(5, 1));

BREVANT_BENCH_MAIN();
