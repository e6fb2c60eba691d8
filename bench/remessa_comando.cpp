// `veska remessa cnab240` of a credit batch (segments A and B) as a clerk runs it: the command's
// whole path (opening the database, the send screen, the plug-in's session and the generic
// generator), for 1,000, 10,000 and 40,000 items, side by side with the floor in one run: SQLite
// running the item query once on the same data through the statement the connection runs,
// every column of every row fetched, and one buffered write of the file's bytes. The counters
// give the medians (command_ms, floor_ms, query_ms, write_ms) and the median of the pairwise
// ratios command / floor (per_floor). Beside them, where the command's time over the floor goes:
// the same query read to its end through a dataset, as the generator reads its items
// (dataset_ms), and the sync of the file, which the command does and the floor leaves out
// (sync_ms).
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
#include <sstream>
#include <vector>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreenQueries.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Interaction.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"
#include "remessa_batch.h"
#include "remessa_floor.h"
#include "bench_main.h"

namespace {

// The item query opened through a dataset on the connection and read to its last row, as the
// generator's check pass reads the send screen's items.
void read_through_dataset(const std::shared_ptr<db::Connection>& c, int64_t lote, TDateTime data_pagamento) {
    // Only while the command is not running: the command opens "Data_Base" on its own.
    TDatabase base(nullptr);
    base.DatabaseName = "Data_Base";
    base.SetHandle(c.get());
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(host::send_screen_sql::Q_Arquivo);
    q.ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(lote);
    q.ParamByName("DATA_PAGAMENTO")->SetAsDateTime(data_pagamento);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
    }
    q.Close();
}

void RemessaCommandCnab240(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const CreditBatch batch(items);
    const auto& [data, remessas, database, c, packages, lote] = batch;
    Unattended person;
    ui::InteractionScope scope(person);
    const auto unsent = c->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                                 {Variant::FromInt64(lote)});
    const Variant situacao = unsent.at(0).at(0);
    const std::vector<std::string> command{"remessa", "cnab240", "--lote", std::to_string(lote), "--db", database};

    std::vector<double> command_ms, floor_ms, query_ms, write_ms, ratios, dataset_ms, sync_ms;
    const std::string floor_file = (data.path() / "FLOOR.REM").string();
    const std::string scratch_file = (data.path() / "SCRATCH.REM").string();
    std::string bytes;  // the last file written
    for (auto _ : state) {
        state.PauseTiming();
        settle_page_cache(scratch_file, bytes);
        std::ostringstream out, err;
        state.ResumeTiming();
        const auto started = Clock::now();
        const int rc = host::run_cli(command, out, err);
        command_ms.push_back(ms_since(started));
        state.PauseTiming();
        if (rc != host::kExitDone) {
            state.SkipWithError(("the command ended " + std::to_string(rc) + ": " + out.str() + err.str()).c_str());
            break;
        }
        for (const auto& f : std::filesystem::directory_iterator(remessas.path())) {
            bytes = read_whole(f.path());
            std::filesystem::remove(f.path());
        }
        // The batch waits to be sent again, as it did.
        c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = :1, NOME_ARQUIVO = NULL"
                   " WHERE SEQUENCIAL_PAGAMENTO = :2",
                   {situacao, Variant::FromInt64(lote)});
        // The floor, right after the command, on the same data and the same file's bytes.
        settle_page_cache(scratch_file, bytes);
        const auto queried = Clock::now();
        benchmark::DoNotOptimize(run_item_query(*c, lote, 46013));
        query_ms.push_back(ms_since(queried));
        double w = 0, s = 0;
        write_file(floor_file, bytes, w, s);
        std::filesystem::remove(floor_file);
        write_ms.push_back(w);
        floor_ms.push_back(query_ms.back() + w);
        ratios.push_back(command_ms.back() / floor_ms.back());
        sync_ms.push_back(s);
        const auto read = Clock::now();
        read_through_dataset(c, lote, 46013);
        dataset_ms.push_back(ms_since(read));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["command_ms"] = median(command_ms);
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["query_ms"] = median(query_ms);
    state.counters["write_ms"] = median(write_ms);
    state.counters["per_floor"] = median(ratios);
    state.counters["dataset_ms"] = median(dataset_ms);
    state.counters["sync_ms"] = median(sync_ms);
}

}  // namespace

BENCHMARK(RemessaCommandCnab240)
    ->Arg(bench::size(1000, 100))->Arg(bench::size(10000, 300))->Arg(bench::size(40000, 1000))
    ->Unit(benchmark::kMillisecond)->Iterations(bench::size(5, 1));

BREVANT_BENCH_MAIN();
