// veska init [--db FILE]: creates the embedded database from host/schema, or completes one
// made by an earlier build, and registers the banks a new database ships with; rows already
// there are kept.
#include <ostream>

#include "host/BankRegistrySeed.h"
#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/DatabaseFile.h"
#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"

namespace host {

int command_init(const CommandArgs& args, std::ostream& out) {
    const std::string file = init_options(args).database;
    std::shared_ptr<db::Connection> connection = open_or_create_database(file);
    SchemaReport report = install_schema(*connection);
    const SeedReport seeded = seed_bank_registry(*connection);
    out << terminal_text(file) << ": " << report.created << " objetos criados, " << report.present
        << " já existentes\n";
    if (seeded.banks > 0 || seeded.types > 0)
        out << seeded.banks << " bancos cadastrados, " << seeded.types
            << " com o tipo de código de barras do boleto padrão\n";
    return 0;
}

}  // namespace host
