#include <sqlite3.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Names.h"

namespace db::oracle {

void run_plain(sqlite3* handle, const std::string& sql, std::string_view failure) {
    char* err = nullptr;
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(handle);
        sqlite3_free(err);
        // `failure` and the engine's text are the log's; the person reads why in Portuguese.
        const int code = sqlite3_extended_errcode(handle);
        throw logged_error("não foi possível preparar o banco de dados: " + user_text(code, msg),
                           std::string(failure) + ": " + msg + " in statement: " + sql);
    }
}

namespace {

void run_setup(sqlite3* handle, const std::string& sql) { run_plain(handle, sql, "Cannot prepare the database for Oracle SQL"); }

}  // namespace

std::shared_ptr<EngineState> install(sqlite3* handle, EngineHooks hooks) {
    auto state = std::make_shared<EngineState>();
    state->hooks = std::move(hooks);
    install_reader(handle, state);
    run_setup(handle, "CREATE TABLE IF NOT EXISTS " + std::string(kSequenceTable) +
                    " (NAME VARCHAR2(128) PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL,"
                    " INCREMENT_BY INTEGER NOT NULL)");
    return state;
}

void install_reader(sqlite3* handle, const std::shared_ptr<EngineState>& state) {
    // A double-quoted name is always a name: an unknown one is an error, never a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    install_text_functions(handle, state);
    install_date_number_functions(handle, state);
    install_sequences(handle, state);

    // DUAL is the handle's own one-row table (temp: nothing of it is written to the file).
    run_setup(handle, "CREATE TEMP TABLE IF NOT EXISTS " + std::string(kDualTable) +
                    " (DUMMY VARCHAR2(1)); INSERT INTO temp." + std::string(kDualTable) +
                    " SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp." + std::string(kDualTable) + ")");
    // ALL_TAB_COLUMNS, the catalogue's columns of every schema's tables and views, read from
    // the file's own tables named "SCHEMA.OBJECT" (temp: always the file's current tables).
    run_setup(handle, "CREATE TEMP VIEW IF NOT EXISTS " + std::string(kTabColumnsView) +
                    " AS SELECT substr(m.name, 1, instr(m.name, '.') - 1) AS OWNER,"
                    " substr(m.name, instr(m.name, '.') + 1) AS TABLE_NAME, p.name AS COLUMN_NAME,"
                    " p.type AS DATA_TYPE, p.cid + 1 AS COLUMN_ID"
                    " FROM main.sqlite_schema m JOIN pragma_table_info(m.name, 'main') p"
                    " WHERE m.type IN ('table', 'view') AND instr(m.name, '.') > 0");
}

}  // namespace db::oracle
