// veska retorno BANK FILE [--db FILE] [--empresa N]: the host's return step. It opens its return
// screen on FILE, calls the return operation of BANK in the plug-in (a bank code, whose operation
// VESKA_FIN.BANCO names, or the operation's bank suffix such as "itau") and prints what the
// operation left in the result table.
#include <ostream>

#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/ReturnCompany.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host {

int command_retorno(const CommandArgs& args, std::ostream& out) {
    const RetornoOptions options = retorno_options(args);
    const std::string& bank = options.bank;
    const std::string& file = options.file;
    if (!FileExists(file)) throw Exception("arquivo de retorno " + quoted_word(file) + " não encontrado");

    std::shared_ptr<db::Connection> connection = open_existing_database(options.database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, options.empresa);

    const std::string operation = named_return_operation(*connection, bank);

    ReturnScreen screen(file);
    PluginSession session(*connection, "brevant", {});
    session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
    session.close();
    check_return_company(*connection, screen.screen(), packages.current_company());
    print_return_result(screen.screen(), out);
    return 0;
}

}  // namespace host
