// Reading an Itaú payment return through the plug-in's export, as the host calls it, on the
// embedded database: 10,000 and 100,000 details in batches of 5,000 (credits with their segment
// B, bar-code bills, utility bills and taxes, a batch each in turn), every detail answering a
// waiting item, so the item lookup runs once per detail. The time per detail (the counter
// s_per_detail) should not grow with the file, and 100,000 details should read in under 0.5 s;
// the counter prepared shows the statements prepared while reading.
//
// ItauReturnCommand: `veska retorno itau FILE --db DB` as a person runs it, its result table
// printed to a file, beside the export's call alone on the same data, in turns within one run:
// the medians (command_ms, export_ms) and the median of the pairwise ratios (per_export), which
// should stay under 1.3. At 1,000 details the export is a few milliseconds, so the command's
// time is mostly what every `veska` command pays before and after its work (opening the file,
// the plug-in's session): beyond_export_ms, the median of command minus export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/Cli.h"
#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "returns/layouts/cnab240_return.h"
#include "tests/host/host_fixture.h"
#include "bench_main.h"

namespace {

namespace r = returns::cnab240;

constexpr int kDetailsPerBatch = 5000;

// One 240-character record, blank until its fields are put where the return layout has them.
class Record {
public:
    // A value at a position the tables leave to the keys (record type, segment).
    Record& at(int position, std::string_view value) {
        text_.replace(static_cast<size_t>(position - 1), value.size(), value);
        return *this;
    }
    // A field of the record's table; the value must fill it exactly.
    Record& put(const bankfile::RecordDef& rec, std::string_view name, std::string_view value) {
        for (const bankfile::Field& f : rec.fields)
            if (f.name == name) {
                if (value.size() != f.length)
                    throw Exception(std::string(name) + ": '" + std::string(value) + "' does not fill the field");
                return at(f.start, value);
            }
        throw Exception(std::string(rec.name) + " has no field " + std::string(name));
    }
    const std::string& text() const { return text_; }

private:
    std::string text_ = std::string(240, ' ');
};

std::string digits(int64_t n, size_t width) {
    std::string s = std::to_string(n);
    return std::string(width - s.size(), '0') + s;
}
std::string text(std::string_view s, size_t width) { return std::string(s) + std::string(width - s.size(), ' '); }

Record line(char type, int batch) {
    return Record().at(1, "341").at(4, digits(batch, 4)).at(8, std::string(1, type));
}

Record detail(int batch, int seq, char segment) {
    return line('3', batch).at(9, digits(seq, 5)).at(14, std::string(1, segment));
}

// The codes of a payment confirmation; one detail in fifty was not paid.
std::string codes(int64_t item) { return text(item % 50 == 0 ? "AG" : "00", 10); }

Record segment_a(int batch, int seq, int64_t item) {
    const bankfile::RecordDef& a = r::kSegmentA;
    return detail(batch, seq, 'A')
        .put(a, "CODIGO_BANCO_FORNECEDOR", "237").put(a, "CODIGO_AGENCIA_FORNECEDOR", "01234")
        .put(a, "DIGITO_AGENCIA_FORNECEDOR", "5").put(a, "CONTA_CORRENTE", digits(10000 + item, 12))
        .put(a, "DIGITO_CONTA_CORRENTE_1", "6").put(a, "RAZAO_SOCIAL_FAVORECIDO", text("FORNECEDOR DE TESTE LTDA", 30))
        .put(a, "SEU_NUMERO", text(std::to_string(item), 20)).put(a, "DATA_PAGAMENTO", "10042024")
        .put(a, "VALOR_PAGAMENTO", digits(10000 + item % 997, 15)).put(a, "DATA_REAL", "11042024")
        .put(a, "VALOR_REAL", digits(10000 + item % 997, 15)).at(231, codes(item));
}

// The payee's address and document: passed over by the reader, as in every credit batch.
Record segment_b(int batch, int seq) {
    return detail(batch, seq, 'B').at(18, "2").at(19, "12345678000199").at(33, text("RUA DAS FLORES", 30));
}

Record segment_j(int batch, int seq, int64_t item) {
    const bankfile::RecordDef& j = r::kSegmentJ;
    return detail(batch, seq, 'J')
        .put(j, "BANCO_CODIGO_BARRAS", "033").put(j, "RAZAO_SOCIAL_FAVORECIDO", text("CEDENTE DO BOLETO SA", 30))
        .put(j, "DATA_VENCIMENTO", "05032024").put(j, "VALOR_TITULO", digits(50000, 15))
        .put(j, "DATA_PAGAMENTO", "15032024").put(j, "VALOR_PAGAMENTO", digits(51000, 15))
        .put(j, "SEU_NUMERO", text(std::to_string(item), 20)).at(231, codes(item));
}

// A bill of the bank itself, which carries its agency and account in the bar code.
Record segment_o(int batch, int seq, int64_t item) {
    const bankfile::RecordDef& o = r::kItauSegmentO;
    return detail(batch, seq, 'O')
        .put(o, "BANCO_CODIGO_BARRAS", "341").put(o, "AGENCIA_CODIGO_BARRAS", "0987")
        .put(o, "CONTA_CODIGO_BARRAS", "0065432").put(o, "RAZAO_SOCIAL_FAVORECIDO", text("COMPANHIA DE AGUA", 30))
        .put(o, "DATA_VENCIMENTO", "18032024").put(o, "VALOR_PAGAMENTO", digits(7890, 15))
        .put(o, "DATA_PAGAMENTO", "20032024").put(o, "SEU_NUMERO", text(std::to_string(item), 20))
        .at(231, codes(item));
}

Record segment_n(int batch, int seq, int64_t item) {
    const bankfile::RecordDef& n = r::kItauSegmentNDarf;
    return detail(batch, seq, 'N').at(18, "02")
        .put(n, "VALOR_PRINCIPAL", digits(100000, 14)).put(n, "VALOR_ARRECADADO", digits(100002, 14))
        .put(n, "DATA_VENCIMENTO", "20032024").put(n, "DATA_PAGAMENTO", "25032024")
        .put(n, "NOME_CONTRIBUINTE", text("CONTRIBUINTE EXEMPLO", 30))
        .put(n, "SEU_NUMERO", text(std::to_string(item), 20)).at(231, codes(item));
}

// The return file of items 1..details, CR LF after every record.
void write_return(const std::string& path, int details) {
    std::ofstream out(path, std::ios::binary);
    auto emit = [&](const Record& rec) { out << rec.text() << "\r\n"; };
    emit(line('0', 0));
    int64_t item = 1;
    for (int batch = 1; item <= details; ++batch) {
        // credit, bar-code bill, utility bill, tax: segment and forma de lançamento of the batch
        static constexpr struct { char segment; const char* forma; } kinds[] = {{'A', "01"}, {'J', "31"}, {'O', "11"}, {'N', "16"}};
        const auto& kind = kinds[(batch - 1) % 4];
        emit(line('1', batch).at(9, "C").at(10, "20").at(12, kind.forma));
        int seq = 0;
        for (int k = 0; k < kDetailsPerBatch && item <= details; ++k, ++item) {
            switch (kind.segment) {
                case 'A':
                    emit(segment_a(batch, ++seq, item));
                    emit(segment_b(batch, ++seq));
                    break;
                case 'J': emit(segment_j(batch, ++seq, item)); break;
                case 'O': emit(segment_o(batch, ++seq, item)); break;
                default: emit(segment_n(batch, ++seq, item)); break;
            }
        }
        emit(line('5', batch));
    }
    emit(line('9', 9999));
    if (!out.flush()) throw Exception("cannot write " + path);
}

// A database of `details` waiting items and the return file answering them.
struct Returned {
    host_test::ScratchDir data;
    std::shared_ptr<db::Connection> c;
    std::string db_file, file;
};

std::unique_ptr<Returned> returned(int details) {
    auto r = std::make_unique<Returned>();
    r->db_file = (r->data.path() / "veska.db").string();
    r->c = db::Connection::open(r->db_file);
    db::Connection& c = *r->c;
    host::install_schema(c);
    c.start_transaction();
    // The batch was sent: a return answers only the items of a batch sent.
    c.execute("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
              " DATA_PAGAMENTO, SITUACAO) VALUES (1, 1, 1, SYSDATE, 'E')");
    for (int64_t item = 1; item <= details; ++item)
        c.execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (:1, 1, :2, :3)",
            {Variant::FromInt64(item), Variant::FromInt64(100000 + item), Variant::FromInt64(200000 + item)});
    c.commit();
    r->file = (r->data.path() / "RETORNO.RET").string();
    write_return(r->file, details);
    return r;
}

void ItauReturn(benchmark::State& state) {
    const int details = static_cast<int>(state.range(0));
    const std::unique_ptr<Returned> r = returned(details);
    const std::shared_ptr<db::Connection>& c = r->c;
    const std::string& file = r->file;

    host::PluginSession session(*c, "brevant", {});
    const long prepared_before = c->prepare_count();
    // Timed: the export's call alone; the host makes its screen before and frees it after.
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<host::ReturnScreen>(file);
        state.ResumeTiming();
        session.call<void(TF_Processar_Retorno**)>("ex_processar_retorno_itau", &screen->screen_ref);
        state.PauseTiming();
        const int rows = screen->screen().Q_Retorno->RecordCount();
        screen.reset();
        if (rows != details) {
            state.SkipWithError(("only " + std::to_string(rows) + " rows were filled").c_str());
            break;
        }
        state.ResumeTiming();
    }
    const long prepared = c->prepare_count() - prepared_before;
    session.close();
    // The lookup runs once per detail, yet through the statement cache it is prepared once.
    state.counters["prepared"] = static_cast<double>(prepared);
    state.SetItemsProcessed(state.iterations() * details);
    state.counters["s_per_detail"] =
        benchmark::Counter(static_cast<double>(details), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void ItauReturnCommand(benchmark::State& state) {
    const int details = static_cast<int>(state.range(0));
    const std::unique_ptr<Returned> r = returned(details);
    const std::string printed = (r->data.path() / "RESULTADO.TXT").string();
    std::vector<double> command_ms, export_ms, ratios, beyond;
    for (auto _ : state) {
        // The command, from its start to its last line printed.
        const auto started = Clock::now();
        int code = 0;
        {
            std::ofstream out(printed, std::ios::binary);
            std::ostringstream err;
            code = host::run_cli({"retorno", "itau", r->file, "--db", r->db_file}, out, err);
            if (code != 0) {
                state.SkipWithError(("veska retorno failed: " + err.str()).c_str());
                break;
            }
        }
        command_ms.push_back(ms_since(started));
        // The export alone, as ItauReturn times it, right after.
        state.PauseTiming();
        {
            host::PluginSession session(*r->c, "brevant", {});
            auto screen = std::make_unique<host::ReturnScreen>(r->file);
            const auto called = Clock::now();
            session.call<void(TF_Processar_Retorno**)>("ex_processar_retorno_itau", &screen->screen_ref);
            export_ms.push_back(ms_since(called));
            session.close();
        }
        ratios.push_back(command_ms.back() / export_ms.back());
        beyond.push_back(command_ms.back() - export_ms.back());
        state.ResumeTiming();
    }
    if (export_ms.empty()) return;
    std::ifstream in(printed);
    const auto lines = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    // The caption, the kind, the button, the header, then a line per detail.
    if (lines != details + 4) state.SkipWithError(("printed " + std::to_string(lines) + " lines").c_str());
    state.counters["command_ms"] = median(command_ms);
    state.counters["export_ms"] = median(export_ms);
    state.counters["per_export"] = median(ratios);
    state.counters["beyond_export_ms"] = median(beyond);
}

}  // namespace

BENCHMARK(ItauReturn)->Arg(bench::size(10000, 200))->Arg(bench::size(100000, 1000))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ItauReturnCommand)->Arg(bench::size(100000, 1000))->Unit(benchmark::kMillisecond)->Iterations(bench::size(5, 1));
BENCHMARK(ItauReturnCommand)->Arg(bench::size(1000, 10))->Unit(benchmark::kMillisecond)->Iterations(bench::size(25, 1));

BREVANT_BENCH_MAIN();
