#pragma once
// The Oracle dialect on SQLite: the system speaks Oracle SQL; this turns one statement into
// what SQLite runs, and installs on a SQLite handle the functions that give Oracle's semantics.
#include <functional>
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

struct Statement {
    StatementKind kind = StatementKind::Command;
    std::string sql;                   // SQLite text; parameters as ?N (N: the original's number)
    std::optional<int> assigns_param;  // ":x := expr": the one value of sql goes to parameter N
};

struct Translation {
    std::vector<Statement> statements;  // a BEGIN ... END block gives one per inner statement
};

// Answers whether an upper-case qualified name ("VESKA.PKG_VESKA.GET_EMPRESA") is a stored
// function or procedure registered on the connection (then naming it without parentheses calls it).
using IsStoredFunction = std::function<bool(std::string_view upper_qualified_name)>;

// Translates one Oracle statement whose parameters are already ?N placeholders.
// Raises EDatabaseError naming what it cannot translate.
Translation translate(std::string_view oracle_sql, const IsStoredFunction& is_stored_function);

// The SQLite name under which a stored function of that qualified name is registered.
std::string sqlite_function_name(std::string_view upper_qualified_name);

// What the functions installed on a handle need from the connection that owns it.
struct EngineHooks {
    std::function<TDateTime()> server_now;  // SYSDATE
    std::function<std::string()> user;      // USER
    std::function<int()> uid;               // UID
};

// Installs on the handle: the Oracle functions, the case-sensitive LIKE, the || function,
// sequences (their table and NEXTVAL/CURRVAL), DUAL. Call once per handle, after opening it.
void install(sqlite3* handle, EngineHooks hooks);

}  // namespace db::oracle
