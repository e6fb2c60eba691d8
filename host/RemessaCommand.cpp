// veska remessa LAYOUT --lote N [--db FILE]: the host's send-to-bank step. It opens its send
// screen on batch N and calls the remittance operation of LAYOUT in the plug-in; the
// operation's messages reach the person through the terminal interaction. The silent abort
// (a refused batch, a cancelled dialog) is a normal end.
#include <ostream>

#include "host/Cli.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// The layouts this command knows, by the name given on the command line.
std::string remittance_operation(const std::string& layout) {
    if (layout == "cnab240") return "ex_gera_pagamento_eletronico_cnab240";
    if (layout == "itau") return "ex_gera_pagamento_eletronico_itau";
    throw UsageError{"unknown remittance layout \"" + layout + "\" (known: cnab240, itau)"};
}

}  // namespace

int command_remessa(const CommandArgs& args, std::ostream& out) {
    std::string database = "veska.db";
    std::string batch;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db" || args[i] == "--lote") {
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

    std::shared_ptr<db::Connection> connection = db::Connection::open(database);
    install_schema(*connection);
    StoredPackages packages(*connection);

    SendScreen screen(*connection, lote);
    PluginSession session(*connection, "brevant", {});
    try {
        session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
            operation, &screen.screen_ref, &screen.companion_ref);
    } catch (const EAbort&) {
        session.close();
        out << "remessa do lote " << lote << " interrompida\n";
        return 0;
    }
    session.close();
    return 0;
}

}  // namespace host
