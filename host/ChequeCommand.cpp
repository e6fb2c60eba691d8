// veska cheque [--modal] [--db FILE]: opens the plug-in's cheque printing screen on the
// terminal, modal (the person works in it until it closes) or not (it is shown and the
// session ends).
#include <ostream>

#include "host/Cli.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"

namespace host {

int command_cheque(const CommandArgs& args, std::ostream&) {
    std::string database = "veska.db";
    bool modal = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            if (i + 1 == args.size()) throw UsageError{"--db needs a file name"};
            database = args[++i];
        } else if (args[i] == "--modal") {
            modal = true;
        } else {
            throw UsageError{"unknown argument \"" + args[i] + "\""};
        }
    }
    std::shared_ptr<db::Connection> connection = db::Connection::open(database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    PluginSession session(*connection, "brevant", {});
    session.call<void(void*, bool)>("ex_impressao_cheque_dravine", nullptr, modal);
    session.close();
    return 0;
}

}  // namespace host
