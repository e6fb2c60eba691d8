// veska remessa LAYOUT --lote N [--db FILE] [--yes]: the host's send-to-bank step. It opens its
// send screen on batch N and calls the remittance operation of LAYOUT in the plug-in; the
// operation's messages reach the person through the terminal interaction. The command ends 0
// only when the plug-in recorded the batch as sent; a refusal, a failed write or check, or a
// silent abort after a message ends it with kExitStopped. A batch already sent ('E') is written
// again only when the person says so (--yes says so for a script).
#include <ostream>

#include "host/Cli.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/ui/Interaction.h"

namespace host {

namespace {

// The layouts this command knows, by the name given on the command line.
std::string remittance_operation(const std::string& layout) {
    if (layout == "cnab240") return "ex_gera_pagamento_eletronico_cnab240";
    if (layout == "bradescocnab240") return "ex_gera_pagamento_eletronico_bradescocnab240";
    if (layout == "itau") return "ex_gera_pagamento_eletronico_itau";
    if (layout == "hsbc") return "ex_gera_pagamento_eletronico_hsbc";
    if (layout == "real") return "ex_gera_pagamento_eletronico_real";
    throw UsageError{"unknown remittance layout \"" + layout + "\" (known: cnab240, bradescocnab240, hsbc, itau, real)"};
}

// What the database says of the batch's sending: the plug-in records a file by setting the
// batch 'E' with the file's name and advancing its account's remittance number.
struct SendingRecord {
    std::string situacao;
    std::string nome_arquivo;
    std::string remessa;  // the account's SEQUENCIAL_PAGA_ELETRONICO
};

SendingRecord sending_record(db::Connection& c, int64_t lote) {
    const auto rows = c.query(
        "SELECT P.SITUACAO, P.NOME_ARQUIVO, R.SEQUENCIAL_PAGA_ELETRONICO"
        "  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
        "  LEFT JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO R"
        "    ON R.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE P.SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    if (rows.empty()) return {};
    return {rows[0][0].AsString(), rows[0][1].AsString(), rows[0][2].AsString()};
}

bool recorded_now(const SendingRecord& before, const SendingRecord& after) {
    if (after.situacao != "E") return false;
    return before.situacao != "E" || after.nome_arquivo != before.nome_arquivo || after.remessa != before.remessa;
}

// A batch already sent goes to the bank twice only when the person confirms it.
bool confirm_sending_again(int64_t lote, const SendingRecord& record, bool yes, std::ostream& out) {
    const std::string text = "O lote " + std::to_string(lote) + " já foi enviado" +
                             (record.nome_arquivo.empty() ? std::string() : " no arquivo " + record.nome_arquivo) +
                             ". Gerar o arquivo de novo?";
    if (yes) {
        out << text << " sim (--yes)\n";
        return true;
    }
    ui::DialogRequest question{text, "", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}};
    return ui::interaction().message_dialog(question) == mrYes;
}

}  // namespace

int command_remessa(const CommandArgs& args, std::ostream& out) {
    std::string database = "veska.db";
    std::string batch;
    bool yes = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--db" || args[i] == "--lote") {
            if (i + 1 == args.size()) throw UsageError{args[i] + " needs a value"};
            (args[i] == "--db" ? database : batch) = args[i + 1];
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) throw UsageError{"expected the remittance layout"};
    const std::string operation = remittance_operation(positional[0]);
    int64_t lote = 0;
    if (batch.empty()) throw UsageError{"--lote is required"};
    if (!TryStrToInt64(batch, lote) || lote <= 0) throw UsageError{"--lote needs a batch number, not \"" + batch + "\""};

    std::shared_ptr<db::Connection> connection = open_existing_database(database);
    install_schema(*connection);
    StoredPackages packages(*connection);

    SendScreen screen(*connection, lote);
    const SendingRecord before = sending_record(*connection, lote);
    if (before.situacao == "E" && !confirm_sending_again(lote, before, yes, out)) {
        out << "remessa do lote " << lote << " não gerada: o lote já foi enviado\n";
        return kExitStopped;
    }
    PluginSession session(*connection, "brevant", {});
    try {
        session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
            operation, &screen.screen_ref, &screen.companion_ref);
    } catch (const EAbort&) {
        session.close();
        out << "remessa do lote " << lote << " interrompida\n";
        return kExitStopped;
    }
    session.close();
    // The operation can also end normally without recording the file (its check refused it).
    if (!recorded_now(before, sending_record(*connection, lote))) {
        out << "remessa do lote " << lote << " não registrada: o lote não foi marcado como enviado\n";
        return kExitStopped;
    }
    return kExitDone;
}

}  // namespace host
