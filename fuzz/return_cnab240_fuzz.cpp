// Return files are outside input: every CNAB 240 reader must read any bytes without a crash,
// either filling the result table or refusing the file with an exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/SchemaInstaller.h"
#include "host/api/F_Processar_Retorno.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"

namespace {

// One database for the whole run, with a few items waiting for their answer.
struct Harness {
    std::shared_ptr<db::Connection> connection = db::Connection::open(":memory:");
    std::unique_ptr<TDatabase> database;
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_retorno_" + std::to_string(::getpid()) + ".RET");

    Harness() {
        host::install_schema(*connection);
        for (int n = 1; n <= 9; ++n)
            connection->execute(
                "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (:1, 1, :2, :3)",
                {Variant(n), Variant(10 * n), Variant(100 * n)});
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    {
        std::ofstream out(harness.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    using Worker = void (*)(TF_Processar_Retorno**);
    for (Worker worker : {ProcessaRetornoCNAB240, ProcessarRetornoBrasil, ProcessarRetornoBradescoCNAB240,
                          ProcessarRetornoReal, ProcessarRetornoItau}) {
        TF_Processar_Retorno screen(nullptr);
        screen.Edit2->SetText(harness.path.string());
        TF_Processar_Retorno* F = &screen;
        try {
            worker(&F);
        } catch (const std::exception&) {
            // A refused file: the table must be left empty.
            if (screen.Q_Retorno->Active() && !screen.Q_Retorno->IsEmpty()) __builtin_trap();
        }
    }
    return 0;
}
