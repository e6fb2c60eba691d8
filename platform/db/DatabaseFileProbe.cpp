/*
 * Reads a file's schema table to tell whether it is a SQLite database, how many objects it holds
 * and whether a given table is there. read_database_file opens and closes its own read-only
 * handle, then leaves the query to read_database_contents, which leaves the caller's handle open.
 * A lock is thrown as an error; other failures of the query give the default contents.
 */
#include "platform/db/DatabaseFileProbe.h"

#include <sqlite3.h>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"

namespace db {

DatabaseFileContents read_database_file(const std::string& path, const std::string& table, int wait_ms) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite may give a handle even when opening fails, so the guard stands before the check of
    // `rc`.
    struct Close {
        sqlite3* h;
        ~Close() { sqlite3_close_v2(h); }
    } close{handle};
    if (rc != SQLITE_OK) throw EDatabaseError("não foi possível abrir o arquivo " + path + " para leitura");
    sqlite3_busy_timeout(handle, wait_ms);
    return read_database_contents(handle, table, wait_ms);
}

DatabaseFileContents read_database_contents(sqlite3* handle, const std::string& table, int waited_ms) {
    DatabaseFileContents contents;
    sqlite3_stmt* stmt = nullptr;
    // Another program's lock keeps the header from being read: that says nothing of what the file is.
    const auto locked = [&](int rc) {
        if ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED) return;
        // A wait of 5000 is logged as "5 s", one of 1500 as "1500 ms".
        const std::string technical = std::string(sqlite3_errmsg(handle)) + " (another connection held it for more than " +
                                      (waited_ms % 1000 == 0 ? std::to_string(waited_ms / 1000) + " s"
                                                             : std::to_string(waited_ms) + " ms") +
                                      ") reading the schema of " +
                                      sqlite3_db_filename(handle, "main");
        // Finalizing a null statement does nothing, so this serves a failed prepare as well as a
        // failed step.
        sqlite3_finalize(stmt);
        throw engine_error(rc, sqlite3_errmsg(handle), technical);
    };
    // SUM over no rows is null; COALESCE makes it 0 for an empty database.
    const int prepared = sqlite3_prepare_v2(
        handle, "SELECT COUNT(*), COALESCE(SUM(type = 'table' AND name = ?1), 0) FROM sqlite_master", -1, &stmt, nullptr);
    if (prepared != SQLITE_OK) {
        locked(prepared);
        sqlite3_finalize(stmt);
        return contents;  // not a database: SQLite cannot read its header
    }
    sqlite3_bind_text(stmt, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    const int stepped = sqlite3_step(stmt);
    locked(stepped);
    if (stepped == SQLITE_ROW) {
        contents.is_database = true;
        contents.objects = static_cast<long>(sqlite3_column_int64(stmt, 0));
        contents.has_table = sqlite3_column_int64(stmt, 1) > 0;
    }
    sqlite3_finalize(stmt);
    return contents;
}

}  // namespace db
