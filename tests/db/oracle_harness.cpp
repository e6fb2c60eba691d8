/*
 * Runs Oracle SQL on an in-memory SQLite database and returns the results as text. Engine's
 * constructor installs the dialect with fixed answers for the clock, the user name and the user
 * number. run() translates the text into statements, then prepares, binds and steps them in order;
 * value() narrows the result to one cell. A stored function has to be added before a statement
 * that uses it is run, because the translation looks its name up in the set of known functions and
 * SQLite needs the callback registered.
 */
#include <algorithm>

#include "oracle_harness.h"

#include "platform/core/Exceptions.h"
#include "platform/db/oracle/Calendar.h"

namespace oracle_test {

using namespace db::oracle;

double server_now() { return to_datetime(CivilDateTime{CivilDate{2026, 12, 15}, 10, 30, 0}); }

Engine::Engine() {
    if (sqlite3_open(":memory:", &handle) != SQLITE_OK) throw EDatabaseError("cannot open");
    install(handle, EngineHooks{[] { return server_now(); }, [] { return std::string("FINANCEIRO"); },
                                [] { return 42; }});
}

Engine::~Engine() {
    // The handle closes first because the registered callbacks still point at these pairs, and
    // SQLite was given no destructor to free them.
    sqlite3_close(handle);
    for (auto* r : registrations_) delete r;
}

namespace {

// One callback serves all the stored functions; the user data tells it which engine logs the call
// and what to answer. Arguments 1 and NULL are logged as "1,<null>", and a call without arguments
// as an empty text.
void stored_function(sqlite3_context* c, int argc, sqlite3_value** argv) {
    auto* r = static_cast<std::pair<Engine*, std::string>*>(sqlite3_user_data(c));
    std::string seen;
    for (int i = 0; i < argc; ++i) {
        const auto* t = sqlite3_value_text(argv[i]);
        seen += (i ? "," : "") + std::string(t ? reinterpret_cast<const char*>(t) : "<null>");
    }
    r->first->calls.push_back(seen);
    sqlite3_result_text(c, r->second.c_str(), -1, SQLITE_TRANSIENT);
}

}  // namespace

void Engine::add_stored_function(const std::string& qualified_name, int argc, std::string answer) {
    auto* r = new std::pair<Engine*, std::string>(this, std::move(answer));
    registrations_.push_back(r);
    // The lookup is exact and the translation asks in upper case, so the name has to be registered
    // in upper case.
    stored.insert(qualified_name);
    sqlite3_create_function(handle, sqlite_function_name(qualified_name).c_str(), argc, SQLITE_UTF8,
                            r, stored_function, nullptr, nullptr);
}

Result Engine::run(const std::string& oracle_sql, std::vector<std::string> params) {
    const Translation tr = translate(oracle_sql, [this](std::string_view name) {
        return stored.count(std::string(name)) > 0;
    });
    Result result;
    for (const Statement& st : tr.statements) {
        if (st.kind == StatementKind::Ignored) continue;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(handle, st.sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            throw EDatabaseError(std::string(sqlite3_errmsg(handle)) + " in: " + st.sql);
        }
        for (size_t i = 0; i < params.size(); ++i) {
            const int index = sqlite3_bind_parameter_index(s, ("?" + std::to_string(i + 1)).c_str());
            // An index of 0 means this statement does not use the parameter, as happens when the
            // statements of a block share one list.
            if (index > 0) sqlite3_bind_text(s, index, params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (st.assigns_param) {
                const auto* t = sqlite3_column_text(s, 0);
                // The value goes back into the shared list, so later statements of the block bind
                // the new one. NULL is written back as an empty text.
                params.resize(std::max<size_t>(params.size(), *st.assigns_param));
                params[*st.assigns_param - 1] = t ? reinterpret_cast<const char*>(t) : "";
            }
            if (st.kind != StatementKind::Query) continue;
            // Names are taken from the first row, so a query without rows leaves columns empty.
            if (result.columns.empty()) {
                for (int i = 0; i < sqlite3_column_count(s); ++i) {
                    result.columns.push_back(sqlite3_column_name(s, i));
                    result.first_row_subtypes.push_back(sqlite3_value_subtype(sqlite3_column_value(s, i)));
                }
            }
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // A ROWNUM column the translation leaves to the connection: the row's number.
                if (std::find(st.rownum_columns.begin(), st.rownum_columns.end(), i) != st.rownum_columns.end()) {
                    row.push_back(std::to_string(result.rows.size() + 1));
                    continue;
                }
                const auto* t = sqlite3_column_text(s, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            result.rows.push_back(std::move(row));
        }
        // The message is read before finalizing, and the throw waits until after it, so a failed
        // step does not leave its statement open.
        const std::string err = sqlite3_errmsg(handle);
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) throw EDatabaseError(err + " in: " + st.sql);
    }
    last_params = params;
    return result;
}

std::string Engine::value(const std::string& oracle_sql, std::vector<std::string> params) {
    Result r = run(oracle_sql, std::move(params));
    if (r.rows.size() != 1 || r.rows[0].size() != 1) {
        throw EDatabaseError("expected one value from: " + oracle_sql);
    }
    return r.rows[0][0];
}

}  // namespace oracle_test
