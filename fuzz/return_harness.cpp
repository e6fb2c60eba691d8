#include "fuzz/return_harness.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/SchemaInstaller.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"

namespace fuzz {

namespace {

// Items 1 to 9 of a remittance sent (batch 1, from agency 1234 account 98765, the account the
// seeds' file headers name) wait for their answer; item n pays title 10n through modality 100n,
// so a row shows whether it took both keys from the same item. Item 5 was answered already and
// must never be matched.
constexpr int kItems = 9;
constexpr int kAnswered = 5;

struct Harness {
    std::shared_ptr<db::Connection> connection = db::Connection::open(":memory:");
    std::unique_ptr<TDatabase> database;
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_retorno_" + std::to_string(::getpid()) + ".RET");

    Harness() {
        host::install_schema(*connection);
        connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO')");
        connection->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA)"
                            " VALUES (1, 341, '1234')");
        connection->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA,"
                            " CODIGO_EMPRESA, NUMERO_CONTA) VALUES (1, 1, 1, '98765')");
        connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                            " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, SITUACAO) VALUES (1, 1, 1, :1, 'E')",
                            {Variant::FromDate(46000)});
        for (int n = 1; n <= kItems; ++n)
            connection->execute(
                "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:1, 1, :2, :3, :4)",
                {Variant(n), Variant(10 * n), Variant(100 * n), n == kAnswered ? Variant("O") : Variant::Null()});
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
    }
    ~Harness() { std::filesystem::remove(path); }
};

[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "return reader fault: %s\n", what.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

// Lines as the readers count them: ended by LF (a CR before it belongs to the end), the last
// one possibly without an end.
long lines_of(const uint8_t* data, size_t size) {
    long lines = 0;
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '\n') ++lines;
    return lines + (size > 0 && data[size - 1] != '\n' ? 1 : 0);
}

std::string text_of(TRetornoTable& q, const char* column) { return q.FieldByName(column)->AsString(); }

// The rows of a completed reading: one per matched detail, numbered in file order, each with
// the keys of one waiting item and a situation the host knows.
void check_rows(TRetornoTable& q, long lines, bool own_layout) {
    if (q.State() != dsBrowse) fault("the result table was left in edit state");
    long last_id = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const long id = static_cast<long>(q.FieldByName("ID")->AsLargeInt());
        if (id <= last_id || id > lines) fault("row ID " + std::to_string(id) + " after " + std::to_string(last_id));
        last_id = id;
        const int64_t modalidade = q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsLargeInt();
        if (own_layout) {
            if (modalidade % 100 != 0 || modalidade < 100 || modalidade > 100 * kItems)
                fault("the modality of row " + std::to_string(id) + " is no waiting item's");
            if (modalidade == 100 * kAnswered) fault("an item already answered was matched");
        } else {
            const std::string titulo = text_of(q, "NUMERO_TITULO");
            const bool digits = !titulo.empty() && titulo.size() <= 3 && titulo.find_first_not_of("0123456789") == std::string::npos;
            const long t = digits ? std::stol(titulo) : 0;
            if (t % 10 != 0 || t < 10 || t > 10 * kItems) fault("NUMERO_TITULO '" + titulo + "' is no waiting item's");
            if (t == 10 * kAnswered) fault("an item already answered was matched");
            if (modalidade != 10 * t) fault("the modality of row " + std::to_string(id) + " is not its title's");
            if (text_of(q, "TIPO") != "D") fault("TIPO of row " + std::to_string(id));
        }
        const std::string situacao = text_of(q, "SITUACAO");
        if (situacao != "" && situacao != "OK" && situacao != "REJEITADO") fault("SITUACAO '" + situacao + "'");
        if (situacao != "OK" && !q.FieldByName("DATA_PAGAMENTO")->IsNull())
            fault("DATA_PAGAMENTO set on a row that is not OK");
        if (q.FieldByName("AGENDAMENTO")->AsLargeInt() == 1 && situacao != "OK")
            fault("a scheduling confirmed on a row that is not OK");
    }
}

// What the screen tells the host: a kind it knows, and a payment confirmation never left
// without its button.
void check_screen(const TF_Processar_Retorno& F, int max_tipo_retorno) {
    if (F.TipoRetorno < 0 || F.TipoRetorno > max_tipo_retorno) fault("TipoRetorno " + std::to_string(F.TipoRetorno));
    if (F.TipoRetorno == 0 && !F.b_processa->Enabled()) fault("a payment confirmation with b_processa disabled");
}

}  // namespace

int read_return(ReturnWorker worker, const uint8_t* data, size_t size, int max_tipo_retorno, bool own_layout) {
    static Harness harness;
    // The connection's trace keeps the statements of earlier runs; emptied after each run, it
    // leaves the run's allocations balanced, so the leak check runs only where one may be.
    struct ClearTrace {
        db::Connection& c;
        ~ClearTrace() { c.clear_trace(); }
    } clear_trace{*harness.connection};
    {
        std::ofstream out(harness.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) fault("cannot write " + harness.path.string());
    }
    TF_Processar_Retorno screen(nullptr);
    screen.Edit2->SetText(harness.path.string());
    TF_Processar_Retorno* F = &screen;
    TRetornoTable& q = *screen.Q_Retorno;
    try {
        worker(&F);
    } catch (const Exception&) {
        // A refused file: nothing of it may stay in the table.
        if (q.Active() && (!q.IsEmpty() || q.State() != dsBrowse)) fault("a refused file left rows in the table");
        return 0;
    } catch (const std::exception& e) {
        fault(std::string("an exception outside the platform's classes: ") + e.what());
    } catch (...) {
        fault("an exception of no known class");
    }
    if (!q.Active()) fault("the result table was left closed");
    check_rows(q, lines_of(data, size), own_layout);
    check_screen(screen, max_tipo_retorno);
    return 0;
}

}  // namespace fuzz
