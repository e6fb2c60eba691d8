#include "platform/db/DatabaseFileProbe.h"

#include <sqlite3.h>

#include "platform/core/Exceptions.h"

namespace db {

DatabaseFileContents read_database_file(const std::string& path, const std::string& table) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    struct Close {
        sqlite3* h;
        ~Close() { sqlite3_close_v2(h); }
    } close{handle};
    if (rc != SQLITE_OK) throw EDatabaseError("não foi possível abrir o arquivo " + path + " para leitura");
    return read_database_contents(handle, table);
}

DatabaseFileContents read_database_contents(sqlite3* handle, const std::string& table) {
    DatabaseFileContents contents;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*), COALESCE(SUM(type = 'table' AND name = ?1), 0) FROM sqlite_master",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return contents;  // not a database: SQLite cannot read its header
    }
    sqlite3_bind_text(stmt, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        contents.is_database = true;
        contents.objects = static_cast<long>(sqlite3_column_int64(stmt, 0));
        contents.has_table = sqlite3_column_int64(stmt, 1) > 0;
    }
    sqlite3_finalize(stmt);
    return contents;
}

}  // namespace db
