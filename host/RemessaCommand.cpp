// veska remessa [LAYOUT] --lote N [--db FILE] [--empresa N] [--yes]: the host's send-to-bank step.
// It opens its send screen on batch N and calls the remittance operation of the batch's bank (or
// LAYOUT, when it is the bank's own or cnab240) in the plug-in; the
// operation's messages reach the person through the terminal interaction. The command ends 0
// only when the plug-in recorded the batch as sent; a refusal, a failed write or check, or a
// silent abort after a message ends it with kExitStopped. A batch already sent ('E') is written
// again only when the person says so (--yes says so for a script).
#include <ostream>

#include "host/BatchesToSend.h"
#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/RemittanceSending.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TestPoints.h"
#include "platform/db/Connection.h"
#include "platform/ui/Interaction.h"

namespace host {

int command_remessa(const CommandArgs& args, std::ostream& out) {
    const RemessaOptions options = remessa_options(args);
    const int64_t lote = options.lote;
    const bool yes = options.yes;

    std::shared_ptr<db::Connection> connection = open_existing_database(options.database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, options.empresa);
    check_batch_company(*connection, lote, packages.current_company());
    const std::string operation = batch_remittance_operation(*connection, lote, options.layout);

    // The batch's sending as it is now, asked about, then handed to the run: a send that records
    // this batch meanwhile makes this run record nothing.
    const SendingRecord before = sending_record(*connection, lote);
    if (before.situacao == "E" && yes) out << sending_again_question(lote, before) << " sim (--yes)\n";
    if (before.situacao == "E" && !yes && !confirm_sending_again(lote, before)) {
        out << "remessa do lote " << lote << " não gerada: o lote já foi enviado\n";
        return kExitStopped;
    }
    SendScreen screen(*connection, lote, SendScreen::Items::LeftToTheRun);
    hand_over(screen.screen(), before);
    core::test_points::reach("send.plugin");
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
