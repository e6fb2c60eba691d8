#pragma once
// The references between tables that the ERP's foreign keys keep: a row that others refer to is
// not deleted while they do, and a row that names a parent which is not there (one another user
// deleted meanwhile) is not stored, whichever program writes. Each is kept in the file itself, as
// triggers of plain SQLite (no function of the system's own), so the sqlite3 shell is refused
// too; the refusal's text, the reference's `message` or `missing`, is what the person reads.
#include <string>
#include <vector>

namespace db {

class Connection;

struct Reference {
    std::string parent, parent_key;  // "VESKA_FIN.BANCO", "CODIGO_BANCO"
    std::string child, child_key;    // "VESKA_FIN.AGENCIA", "CODIGO_BANCO"
    std::string message;             // the parent's delete refused: what holds the row
    // The child's insert, or an update of its key, refused: the parent it names is missing. Empty
    // where a child may name a parent not (yet) registered, such as the code lists of a bank.
    std::string missing;
};

// Makes each reference kept on the database (those kept already stay as they are).
void keep_references(Connection& connection, const std::vector<Reference>& references);

}  // namespace db
