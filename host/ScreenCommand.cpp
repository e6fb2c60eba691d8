#include "host/ScreenCommand.h"

#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"

namespace host {

int open_screen(const CommandArgs& args, const char* library, const char* export_name, Database database) {
    std::string file = "veska.db";
    bool modal = false;
    std::optional<int64_t> empresa;
    for (size_t i = 0; i < args.size(); ++i) {
        if (take_company_option(args, i, empresa)) continue;
        if (args[i] == "--db") {
            if (i + 1 == args.size()) throw UsageError{"--db needs a file name"};
            file = args[++i];
        } else if (args[i] == "--modal") {
            modal = true;
        } else {
            throw UsageError{"unknown argument \"" + args[i] + "\""};
        }
    }
    std::shared_ptr<db::Connection> connection =
        database == Database::MustExist ? open_existing_database(file) : db::Connection::open(file);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, empresa);
    PluginSession session(*connection, library, {});
    session.call<void(void*, bool)>(export_name, nullptr, modal);
    session.close();
    return 0;
}

}  // namespace host
