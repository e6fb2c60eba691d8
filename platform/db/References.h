#pragma once
// The references between tables that the ERP's foreign keys keep: a row that others refer to is
// not deleted while they do, whichever program deletes it. Each is kept in the file itself, as a
// trigger of plain SQLite (no function of the system's own), so the sqlite3 shell is refused too;
// the refusal's text, the reference's `message`, is what the person reads.
#include <string>
#include <vector>

namespace db {

class Connection;

struct Reference {
    std::string parent, parent_key;  // "VESKA_FIN.BANCO", "CODIGO_BANCO"
    std::string child, child_key;    // "VESKA_FIN.AGENCIA", "CODIGO_BANCO"
    std::string message;             // what holds the row, in the system's words
};

// Makes each reference kept on the database (those kept already stay as they are).
void keep_references(Connection& connection, const std::vector<Reference>& references);

}  // namespace db
