// veska retorno BANK FILE [--db FILE] [--empresa N]: the host's return step. It opens its return
// screen on FILE, calls the return operation of BANK in the plug-in (a bank code, whose operation
// VESKA_FIN.BANCO names, or the operation's bank suffix such as "itau") and prints what the
// operation left in the result table.
#include <ostream>

#include "host/Cli.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host {

int command_retorno(const CommandArgs& args, std::ostream& out) {
    std::string database = "veska.db";
    std::vector<std::string> positional;
    std::optional<int64_t> empresa;
    for (size_t i = 0; i < args.size(); ++i) {
        if (take_company_option(args, i, empresa)) continue;
        if (args[i] == "--db") {
            if (i + 1 == args.size()) throw UsageError{"--db needs a file name"};
            database = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) throw UsageError{"expected the bank and the return file"};
    const std::string& bank = positional[0];
    const std::string& file = positional[1];
    if (!FileExists(file)) throw Exception("return file " + file + " not found");

    std::shared_ptr<db::Connection> connection = open_existing_database(database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, empresa);

    int codigo_banco = 0;
    const std::string operation = TryStrToInt(bank, codigo_banco)
                                      ? return_operation(*connection, codigo_banco)
                                      : "ex_processar_retorno_" + LowerCase(bank);

    ReturnScreen screen(file);
    PluginSession session(*connection, "brevant", {});
    session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
    session.close();
    print_return_result(screen.screen(), out);
    return 0;
}

}  // namespace host
