#pragma once
// What the registered functions share on one SQLite handle, and how they are registered:
// every call runs guarded, so no C++ exception unwinds through SQLite.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Formats.h"

namespace db::oracle {

struct EngineState {
    EngineHooks hooks;
    // Per sequence: the lowest value NEXTVAL may still hand out on this handle (kept here as
    // well as in the table, because a rollback rewinds the table), and the last value handed out.
    std::map<std::string, int64_t> next_floor;
    std::map<std::string, int64_t> current;
    // Room for a function's result before SQLite copies it, reused from call to call (no
    // function runs inside another on one handle).
    std::string scratch;
};

using FunctionImpl = void (*)(sqlite3_context*, int argc, sqlite3_value** argv, EngineState&);

// Registers name/argc on the handle; the handle keeps a share of the state.
void add_function(sqlite3* handle, const std::shared_ptr<EngineState>& state, const char* name,
                  int argc, bool deterministic, FunctionImpl impl);

// Runs SQLite text as it stands (no translation); an error raises EDatabaseError "<failure>: <why>".
void run_plain(sqlite3* handle, const std::string& sql, std::string_view failure);

void install_text_functions(sqlite3* handle, const std::shared_ptr<EngineState>& state);
void install_date_number_functions(sqlite3* handle, const std::shared_ptr<EngineState>& state);
void install_sequences(sqlite3* handle, const std::shared_ptr<EngineState>& state);

// --- Values as Oracle converts them -------------------------------------------------------

// Inline, as the functions ask these of every argument of every row.
inline bool is_null(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool is_date(sqlite3_value* v);  // a REAL carrying the date subtype
// The text of a value (numbers in the session's format, dates as DD/MM/YYYY); nullopt for NULL.
std::optional<std::string> text_of(sqlite3_value* v);
// The bytes of a TEXT value as SQLite holds them (valid until the value changes); nullopt for
// any other type, which needs text_of's conversion.
inline std::optional<std::string_view> stored_text(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    // As bytes: asking for text would make SQLite copy the value to end it in NUL.
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}
// The number of a value; a text that is not a number raises "ORA-01722: invalid number".
Decimal number_of(sqlite3_value* v);
double datetime_of(sqlite3_value* v, const char* function);
int64_t integer_of(sqlite3_value* v);  // the number truncated to a whole number

void result_text(sqlite3_context* c, std::string_view s);  // "" is NULL
void result_number(sqlite3_context* c, const Decimal& d);   // INTEGER when exact, else REAL
void result_date(sqlite3_context* c, double datetime);      // REAL with the date subtype

}  // namespace db::oracle
