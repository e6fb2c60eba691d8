// veska init [--db FILE]: creates the embedded database from host/schema, or completes one
// made by an earlier build; rows already there are kept.
#include <ostream>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"

namespace host {

int command_init(const CommandArgs& args, std::ostream& out) {
    std::string file = "veska.db";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            if (i + 1 == args.size()) throw UsageError{"--db needs a file name"};
            file = args[++i];
        } else {
            throw UsageError{"unexpected argument \"" + args[i] + "\""};
        }
    }
    std::shared_ptr<db::Connection> connection = db::Connection::open(file);
    SchemaReport report = install_schema(*connection);
    out << file << ": " << report.created << " objects created, " << report.present
        << " already there\n";
    return 0;
}

}  // namespace host
