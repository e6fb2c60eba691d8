#pragma once
// The bare SQLite library on a database file, as the sqlite3 shell or a script opens it: no
// function, collation or trigger of the system's.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace host_test {

struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const std::string& file) { sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Plain() { sqlite3_close(db); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    // The statement's error, or "" when it ran.
    std::string run(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return "";
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        return msg.empty() ? "error" : msg;
    }
    std::string prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        sqlite3_finalize(s);
        return rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
    }
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                row.emplace_back(t ? t : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    }
    // The rows of a table ("VESKA_FIN.BANCO"), -1 when it cannot be read.
    long long count(const std::string& table) {
        const auto r = rows("SELECT COUNT(*) FROM \"" + table + "\"");
        return r.empty() ? -1 : std::stoll(r[0][0]);
    }
};

}  // namespace host_test
