#pragma once
// The Oracle dialect on SQLite: the system speaks Oracle SQL; this turns one statement into
// what SQLite runs, and installs on a SQLite handle the functions that give Oracle's semantics.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

struct sqlite3;

namespace db::oracle {

enum class StatementKind {
    Query,     // yields rows
    Command,   // DML, DDL, a call of a stored procedure
    Commit,    // COMMIT inside a block or alone
    Rollback,  // ROLLBACK inside a block or alone
    Ignored,   // accepted and not run (SET ROLE ...)
};

// How the connection runs a Statement:
// - Query: step it and hand out its rows. Command: step it to the end and drop any row
//   (a stored procedure call arrives as "SELECT fn(args)" of kind Command).
// - assigns_param: ":x := expr" arrives as "SELECT expr"; the value of its one row goes to
//   parameter N (an output parameter of the block).
// - Commit / Rollback: end the connection's transaction as its own commit()/rollback() do
//   (sql holds "COMMIT" / "ROLLBACK"). Ignored: sql is empty; run nothing (SET ROLE ...).
// - sql never holds a value: parameters stay ?N, so the same text may be cached and rebound.
// - An empty text is NULL in Oracle: the connection binds "" as NULL (the translation turns
//   the literal '' into NULL and the functions give NULL for an empty result).
// - rownum_columns: result columns (0-based) that stand for ROWNUM in a plain query's select
//   list; sql yields NULL there and the connection numbers the rows itself (1, 2, ...).
struct Statement {
    Statement(StatementKind k = StatementKind::Command, std::string text = {}, std::optional<int> param = {},
              std::vector<int> rownum = {})
        : kind(k), sql(std::move(text)), assigns_param(param), rownum_columns(std::move(rownum)) {}
    StatementKind kind = StatementKind::Command;
    std::string sql;                   // SQLite text; parameters as ?N (N: the original's number)
    std::optional<int> assigns_param;  // ":x := expr": the one value of sql goes to parameter N
    std::vector<int> rownum_columns;
    // A query that only selects every column of one subquery ("SELECT V.* FROM (...) V") runs
    // as that subquery, which gives the same rows without copying each value through SQLite's
    // subquery; its result columns (names, declared types) are still those of the query as
    // written, which this SQLite text describes. Empty: sql describes its own columns.
    std::string described_by;
    // CREATE TABLE or ALTER TABLE: the table's SQLite name; once the statement ran, the
    // connection makes the table round its NUMBER(p,s) columns to their scale (Scale.h).
    std::string scales_table;
};

struct Translation {
    std::vector<Statement> statements;  // a BEGIN ... END block gives one per inner statement
};

// Answers whether an upper-case qualified name ("VESKA.PKG_VESKA.GET_EMPRESA") is a stored
// function or procedure registered on the connection (then naming it without parentheses calls it).
// When given, a schema-qualified call with parentheses, or a procedure called in a block, whose
// name it does not know raises EDatabaseError naming it; when empty, SQLite reports the call.
using IsStoredFunction = std::function<bool(std::string_view upper_qualified_name)>;

// Translates one Oracle statement whose parameters are already ?N placeholders.
// Raises EDatabaseError naming what it cannot translate.
// What it rewrites: SCHEMA.OBJECT of the ERP's schemas is the table "SCHEMA.OBJECT" (DDL too);
// unquoted names are upper case and select-list expressions are named as Oracle names them;
// SYSDATE, USER, UID, ROWNUM (select lists only), DUAL and VESKA.DUAL; sequences' NEXTVAL and
// CURRVAL; package functions with or without parentheses; || and / with Oracle's meaning;
// '' as NULL; MINUS; NULLs last in ascending ORDER BY (first in DESC); DELETE without FROM;
// CREATE SEQUENCE, CREATE OR REPLACE VIEW, TRUNCATE TABLE; SET ROLE (ignored); a BEGIN ... END
// block of procedure calls, DML, ":x := expr", SELECT ... INTO :x, COMMIT and ROLLBACK.
// Not supported (an error says so): other PL/SQL (DECLARE, IF, loops), ROWNUM in a condition,
// the (+) outer-join marker.
Translation translate(std::string_view oracle_sql, const IsStoredFunction& is_stored_function);

// The SQLite name under which a stored function of that qualified name is registered
// ("VESKA.PKG_VESKA.GET_EMPRESA" -> "VESKA__PKG_VESKA__GET_EMPRESA"); the translation calls that name.
std::string sqlite_function_name(std::string_view upper_qualified_name);

// What the functions installed on a handle need from the connection that owns it.
struct EngineHooks {
    std::function<TDateTime()> server_now;  // SYSDATE
    std::function<std::string()> user;      // USER
    std::function<int()> uid;               // UID
};

// Installs on the handle: the Oracle functions, the case-sensitive LIKE, the || function,
// sequences (their table and NEXTVAL/CURRVAL), DUAL and the catalogue view ALL_TAB_COLUMNS
// (OWNER, TABLE_NAME, COLUMN_NAME as the DDL spells them). Call once per handle, after opening it.
// Also turns off SQLite's fallback of an unknown "name" to a text. Raises EDatabaseError.
//
// Sequences live in the table ORACLE_SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY) of the file;
// CREATE SEQUENCE adds a row. A rollback rewinds that table, so the handle also keeps, in
// memory, the next value it may hand out: a value is never handed out twice by one handle.
// (Values handed out inside a transaction that was rolled back can come again only after the
// file is reopened by a new handle.) CURRVAL is the handle's last NEXTVAL of that sequence.
// Returns what the functions share, for the connection's read handles (install_reader).
struct EngineState;
std::shared_ptr<EngineState> install(sqlite3* handle, EngineHooks hooks);
// The same functions, DUAL and ALL_TAB_COLUMNS on another handle of the same file, sharing the
// first handle's state (its hooks, its sequences' last values for CURRVAL). Nothing is written.
void install_reader(sqlite3* handle, const std::shared_ptr<EngineState>& state);

// Dates are REAL day counts (TDateTime). SYSDATE, TO_DATE, ADD_MONTHS, TRUNC of a date (and
// NVL or DECODE passing one on) mark their value with this subtype. The rule for typing an
// expression column as a date field: sqlite3_value_subtype(sqlite3_column_value(stmt, i)) ==
// date_subtype. SQLite keeps the subtype only for a select-list expression of the statement
// itself: it is lost through a subquery or view, an ORDER BY, a compound select (UNION) and
// arithmetic (SYSDATE + 1). There the column falls back to sqlite3_column_decltype (a table
// column keeps its declared type "DATE" through subqueries and views), then to the storage class.
inline constexpr unsigned date_subtype = 'D';

}  // namespace db::oracle
