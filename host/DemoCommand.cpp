// veska demo [--dir FOLDER]: the road of one payment batch from entry to end, for bank 341, on
// a fresh embedded database. The demo's data holds payable titles with their payment
// modalities and their batch; the host's send-to-bank screen hands the batch to the plug-in's
// remittance operation, which writes the remittance file; a simulated bank reads it and answers
// with its two return files, the scheduling confirmation and then the payment confirmation;
// the host's return screen hands each to the plug-in's return operation, and the result table
// is shown. Everything the run writes stays in FOLDER (default ./veska-demo, emptied first
// when an earlier run made it). Nobody is asked anything: messages are shown in the output.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/SimulatedBank.h"
#include "host/StoredPackages.h"
#include "host/demo/DemoData.h"
#include "host/demo/DemoFolder.h"
#include "host/demo/DemoReport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/ui/TerminalInteraction.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// The occurrence code with which the simulated bank refuses the scheduling of one payment.
constexpr const char* kRefusalCode = "AG";

// The operations that VESKA_FIN.BANCO names for the batch's bank, as the host chooses them.
std::string remittance_operation_of(db::Connection& c, int64_t lote) {
    const auto rows = c.query(
        "SELECT REMESSA_PAGAMENTO_ELETRONICO FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    const std::string name = rows.empty() || rows[0][0].IsNullOrEmpty() ? "" : Trim(rows[0][0].AsString());
    if (name.empty()) throw Exception("o banco do lote de pagamento " + std::to_string(lote) + " não tem rotina de remessa");
    return name;
}

void send_batch(db::Connection& c, int64_t lote, const std::string& operation) {
    SendScreen screen(c, lote);
    PluginSession session(c, "brevant", {});
    try {
        session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
            operation, &screen.screen_ref, &screen.companion_ref);
    } catch (const EAbort&) {
        session.close();
        throw Exception("o plug-in não enviou o lote de pagamento " + std::to_string(lote) + " (veja as mensagens acima)");
    }
    session.close();
}

// The remittance file that the batch's row records, in the account's remittance directory.
fs::path recorded_remittance(db::Connection& c, int64_t lote) {
    const auto rows = c.query(
        "SELECT P.NOME_ARQUIVO, R.DIRETORIO_ARQUIVO_REMESSA FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
        "  JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO R ON R.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE P.SEQUENCIAL_PAGAMENTO = :1 AND P.SITUACAO = 'E'",
        {Variant::FromInt64(lote)});
    if (rows.empty() || rows[0][0].IsNullOrEmpty())
        throw Exception("o lote de pagamento " + std::to_string(lote) +
                        " não foi registrado como enviado: a conferência do arquivo o recusou (veja a mensagem acima)");
    const fs::path file = rows[0][1].AsString() + rows[0][0].AsString() + ".REM";
    if (!fs::exists(file)) throw Exception("o arquivo de remessa " + file.string() + " registrado para o lote " +
                                           std::to_string(lote) + " não está lá");
    return file;
}

void read_return(db::Connection& c, const fs::path& file, std::ostream& out) {
    const std::string operation = return_operation(c, 341);
    out << "  a tela de retorno chama " << operation << " com " << file.filename().string() << "\n";
    ReturnScreen screen(file.string());
    PluginSession session(c, "brevant", {});
    session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
    session.close();
    demo::print_return_screen(screen.screen(), out);
}

}  // namespace

int command_demo(const CommandArgs& args, std::ostream& out) {
    const fs::path folder = demo_options(args).dir;
    const auto started = std::chrono::steady_clock::now();
    const fs::path dir = demo::prepare_demo_folder(folder);

    // Nobody answers: the plug-in's messages are shown here, a question takes its proposed answer.
    std::istringstream nobody;
    ui::TerminalInteraction person(nobody, out, true);
    ui::InteractionScope scope(person);

    out << "veska demo: um lote de pagamento ao banco 341 e a volta, em " << terminal_text(dir.string()) << "\n";
    const fs::path database = dir / "veska.db";
    std::shared_ptr<db::Connection> connection = db::Connection::open(database.string());
    install_schema(*connection);
    StoredPackages packages(*connection);
    const demo::DemoBatch batch = demo::install_demo_data(*connection, dir.string() + "/", Date());
    out << "\n1. Um banco de dados novo, " << database.filename().string()
        << ", com o esquema do ERP, uma empresa com a sua conta no banco 341, fornecedores e títulos a pagar\n";
    demo::print_titles(*connection, out);

    out << "\n2. Lote de pagamento " << batch.sequencial_pagamento << "\n";
    demo::print_batch(*connection, batch.sequencial_pagamento, out);

    const std::string remessa = remittance_operation_of(*connection, batch.sequencial_pagamento);
    out << "\n3. A tela de envio ao banco chama " << remessa << "\n";
    send_batch(*connection, batch.sequencial_pagamento, remessa);
    demo::print_sent_batch(*connection, batch.sequencial_pagamento, out);
    const fs::path remittance = recorded_remittance(*connection, batch.sequencial_pagamento);
    const std::string name = remittance.stem().string();

    SimulatedBank bank(remittance);
    const std::string refused = std::to_string(batch.refused_item);
    bank.refuse(refused, kRefusalCode);
    const fs::path scheduling = dir / (name + "_AGENDAMENTO.RET");
    const BankAnswer scheduled = bank.write_scheduling_confirmation(scheduling, Now());
    out << "\n4. O banco 341 (simulado) lê " << remittance.filename().string()
        << " e confirma o agendamento em " << scheduling.filename().string() << ": "
        << scheduled.payments - scheduled.refused << " pagamentos agendados (BD), " << scheduled.refused
        << " recusado(s) (item " << refused << ", código " << kRefusalCode << ")\n";
    read_return(*connection, scheduling, out);

    const fs::path payment = dir / (name + "_PAGAMENTO.RET");
    const BankAnswer paid = bank.write_payment_confirmation(payment, Now());
    out << "\n5. Na data do pagamento o banco 341 (simulado) confirma os pagamentos em " << payment.filename().string()
        << ": " << paid.payments << " pagamentos efetuados (00)\n";
    read_return(*connection, payment, out);

    // Closed before the folder is listed: an open database keeps its log files beside it.
    connection.reset();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "\nArquivos em " << terminal_text(dir.string()) << ":\n";
    for (const fs::path& f : demo::demo_files(dir)) out << "  " << f.filename().string() << "\n";
    out << "Concluído em " << FormatFloat("0.0", seconds) << " s.\n";
    return 0;
}

}  // namespace host
