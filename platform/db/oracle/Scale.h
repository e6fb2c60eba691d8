#pragma once
// A NUMBER(p,s) column holds its value rounded to s decimals, as Oracle stores it: whatever a
// statement writes into it (a bound value, an expression, a default) reads back at its scale.
#include <string>
#include <string_view>

struct sqlite3;

namespace db::oracle {

// The rounding the stored value takes: ORACLE_SCALE(value, s), half away from zero on the
// value's decimal digits; a text or NULL is left as it is.
inline constexpr std::string_view kScaleFunction = "ORACLE_SCALE";

// The scale of a declared type: s of "NUMBER(p,s)" (also NUMERIC and DECIMAL) when s > 0,
// otherwise 0 (no rounding).
int declared_scale(std::string_view declared_type);

// Makes the table (its SQLite name, "SCHEMA.TABLE") round its scaled NUMBER columns on every
// insert and update, from the columns it has now; run again after its columns change.
void refresh_scale_triggers(sqlite3* handle, const std::string& table);

}  // namespace db::oracle
