#pragma once
// The database file of a command. A command that works on data already there (remessa,
// retorno...) refuses a missing or empty file, so a mistyped --db never becomes a fresh, empty
// database; and no command installs the ERP's schema into a SQLite database of another program
// (one without the schema's marker, VESKA.SCHEMA_INSTALADO): such a file is refused before it
// is opened for writing, so not a byte of it changes.
#include <memory>
#include <string>

namespace db {
class Connection;
}

namespace host {

// The open connection; Exception naming `veska init --db FILE` when the file is missing or
// empty (nothing is created), and Exception when it is not a database of the ERP.
std::shared_ptr<db::Connection> open_existing_database(const std::string& file);

// The connection of a command that may create its database (init): a missing file, a file of
// 0 bytes or a SQLite database without any table is made the ERP's; a database of the ERP is
// completed; anything else is refused.
std::shared_ptr<db::Connection> open_or_create_database(const std::string& file);

}  // namespace host
