// Generating the CNAB 240 remittance of a credit batch (segments A and B) through the generic
// generator, on the embedded database, for 1,000, 10,000 and 40,000 items. The time per item
// should not grow with the batch: the per-item lookups run through the statement cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/ui/Interaction.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace {

// The person at the terminal, answering the one message of a successful run.
class Unattended : public ui::Interaction {
public:
    TModalResult message_dialog(const ui::DialogRequest&) override { return mrOk; }
    void run_modal(TForm&) override { throw Exception("no window is expected while generating"); }
    bool file_dialog(ui::FileDialogRequest&) override { return false; }
    bool input_box(ui::InputRequest&) override { return false; }
    void report_preview(const ui::PreviewRequest&) override {
        throw Exception("the batch was refused: the rejection report was shown");
    }
};

void GenericCnab240CreditBatch(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    host_test::ScratchDir data, remessas;
    std::shared_ptr<db::Connection> c = db::Connection::open((data.path() / "veska.db").string());
    host::install_schema(*c);
    host::StoredPackages packages(*c);
    Unattended person;
    ui::InteractionScope scope(person);
    core::clock::fix_local(46006.5);

    c->start_transaction();
    fixtures::add_bank(*c, {.codigo_banco = 104, .nome = "Banco Cento e Quatro"});
    fixtures::add_company(*c, {});
    const int64_t conta = fixtures::add_account(*c, {.codigo_banco = 104, .diretorio_remessa = remessas.path().string() + "/"});
    const int64_t fornecedor = fixtures::add_supplier(*c, {});
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    for (int i = 0; i < items; ++i) {
        fixtures::TitleKeys k = fixtures::add_title(
            *c, {.fornecedor = fornecedor, .valor = 100.0 + i % 997, .codigo_banco_modalidade = 104, .modalidade_pagamento = "41"});
        fixtures::add_title_item(*c, lote, k);
    }
    c->commit();

    for (auto _ : state) {
        // The send screen is open, its list of the batch's items shown, before the person asks
        // for the file: the export is what is timed.
        state.PauseTiming();
        host::SendScreen screen(*c, lote);
        state.ResumeTiming();
        remittance::generic::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        state.PauseTiming();
        for (const auto& f : std::filesystem::directory_iterator(remessas.path())) std::filesystem::remove(f.path());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    core::clock::reset();
}

}  // namespace

BENCHMARK(GenericCnab240CreditBatch)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
