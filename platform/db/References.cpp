/*
 * Keeps references between tables by means of triggers in the database itself, so the engine
 * refuses a breaking statement whichever code runs it. Each reference whose tables exist gets a
 * guard on deleting parent rows and, when it has a text for a missing parent, two more on writing
 * child rows. A trigger whose name is already there stays as it was, so a changed message does not
 * reach it.
 */
#include "platform/db/References.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/oracle/Lexer.h"

namespace db {

namespace {

// The message is written into the trigger's text, as SQLite allows no bound parameters there.
// Quotes are doubled: a'b becomes 'a''b'.
std::string text_literal(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Both tables of a reference are there (a partial schema keeps the references it can).
bool tables_exist(sqlite3* handle, const Reference& r) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN (?1, ?2)", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_bind_text(stmt, 1, r.parent.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, r.child.c_str(), -1, SQLITE_TRANSIENT);
    // A table that refers to itself matches a single row, so 1 is expected then, not 2. Names
    // compare case-sensitively.
    const bool both = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == (r.parent == r.child ? 1 : 2);
    sqlite3_finalize(stmt);
    return both;
}

}  // namespace

void keep_references(Connection& connection, const std::vector<Reference>& references) {
    Connection::Impl& impl = connection.impl();
    for (const Reference& r : references) {
        if (!tables_exist(impl.handle, r)) continue;
        const std::string parent = oracle::quote_ident(r.parent), child = oracle::quote_ident(r.child);
        const std::string parent_key = oracle::quote_ident(r.parent_key), child_key = oracle::quote_ident(r.child_key);
        // The child's key is part of the name, so two references between the same tables get a
        // trigger each.
        const std::string name = r.parent + "#referido_por#" + r.child + "." + r.child_key;
        // ABORT undoes the whole deleting statement but leaves the transaction open.
        impl.exec_plain(("CREATE TRIGGER IF NOT EXISTS " + oracle::quote_ident(name) + " BEFORE DELETE ON " + parent +
                         " FOR EACH ROW WHEN EXISTS (SELECT 1 FROM " + child + " WHERE " + child_key + " = OLD." +
                         parent_key + ") BEGIN SELECT RAISE(ABORT, " + text_literal(r.message) + "); END")
                            .c_str());
        // Without this text only the parent's side is guarded.
        if (r.missing.empty()) continue;
        // A null child key refers to nothing and passes.
        const std::string orphan = " FOR EACH ROW WHEN NEW." + child_key + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " +
                                   parent + " WHERE " + parent_key + " = NEW." + child_key +
                                   ") BEGIN SELECT RAISE(ABORT, " + text_literal(r.missing) + "); END";
        const std::string named = r.child + "." + r.child_key + "#refere#" + r.parent;
        impl.exec_plain(("CREATE TRIGGER IF NOT EXISTS " + oracle::quote_ident(named + "#insert") + " BEFORE INSERT ON " +
                         child + orphan)
                            .c_str());
        // Fires only for updates that set the key column, so others skip the parent lookup.
        impl.exec_plain(("CREATE TRIGGER IF NOT EXISTS " + oracle::quote_ident(named + "#update") + " BEFORE UPDATE OF " +
                         child_key + " ON " + child + orphan)
                            .c_str());
    }
}

}  // namespace db
