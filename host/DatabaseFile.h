#pragma once
// The database file of a command that works on data already there (remessa, retorno): a
// missing or empty file is refused, so a mistyped --db never becomes a fresh, empty database.
#include <memory>
#include <string>

namespace db {
class Connection;
}

namespace host {

// The open connection; Exception naming `veska init --db FILE` when the file is missing or
// empty (nothing is created).
std::shared_ptr<db::Connection> open_existing_database(const std::string& file);

}  // namespace host
