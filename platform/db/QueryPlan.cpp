/*
 * Has the connection's own translation turn an Oracle text into SQLite statements, then asks the
 * engine for the plan of each one that is a query. The steps of several queries follow one another
 * in a single list, in statement order.
 */
#include "platform/db/QueryPlan.h"

#include <sqlite3.h>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/oracle/Dialect.h"

namespace db {

std::vector<PlanStep> query_plan(Connection& connection, const std::string& oracle_sql) {
    Connection::Impl& impl = connection.impl();
    const ScannedSql scanned = scan_params(oracle_sql);
    const oracle::Translation translation = oracle::translate(scanned.sql, [&impl](std::string_view name) {
        return impl.stored.count(std::string(name)) > 0;
    });
    std::vector<PlanStep> steps;
    for (const oracle::Statement& s : translation.statements) {
        // A text with no query in it gives an empty list, not an error.
        if (s.kind != oracle::StatementKind::Query) continue;
        const std::string text = "EXPLAIN QUERY PLAN " + s.sql;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(impl.handle, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
            // Code and message are copied before another call on the handle can replace them. The
            // mask below leaves the primary code: 257 & 0xFF is 1, SQLITE_ERROR.
            const int code = sqlite3_extended_errcode(impl.handle);
            const std::string msg = sqlite3_errmsg(impl.handle);
            sqlite3_finalize(stmt);
            raise_engine_error(code, msg, impl.error_text(code & 0xFF, msg) + " in statement: " +
                                              first_line(mask_secrets(oracle_sql)));
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Column 2 is unused by SQLite.
            const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            steps.push_back({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1), detail ? detail : ""});
        }
        sqlite3_finalize(stmt);
    }
    return steps;
}

}  // namespace db
