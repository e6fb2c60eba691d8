#pragma once
// Installs the ERP's schema (host/schema, one Oracle DDL file per schema) on a database.
// Installing again creates only what is missing and keeps every row already there: the host
// records each object it created in VESKA.SCHEMA_INSTALADO, and the statements after a CREATE
// (its first rows) run only when that CREATE ran.
#include <filesystem>
#include <vector>

namespace db {
class Connection;
}

namespace host {

// The folder of the DDL files of this build.
std::filesystem::path default_schema_dir();

// The schema files of a folder in the order they install: VESKA first, then the others in the
// ERP's order of schemas; a schema without a file is skipped. Raises Exception for a missing
// folder and for a .sql file that does not name one of the ERP's schemas.
std::vector<std::filesystem::path> schema_files(const std::filesystem::path& dir);

struct SchemaReport {
    int created = 0;  // objects created by this installation
    int present = 0;  // objects that were there already
};

// Installs every schema file of dir in one transaction: all or nothing. Raises Exception
// naming the file and line of the statement that failed, with the database's message.
SchemaReport install_schema(db::Connection& connection,
                            const std::filesystem::path& dir = default_schema_dir());

}  // namespace host
