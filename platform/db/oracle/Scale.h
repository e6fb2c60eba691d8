#pragma once
// A NUMBER(p,s) column holds its value rounded to s decimals, as Oracle stores it: whatever a
// statement writes into it (a bound value, an expression, a default) reads back at its scale.
#include <string>
#include <string_view>

struct sqlite3;

namespace db::oracle {

// The triggers use SQLite's built-in functions only, so any SQLite client that writes into the
// file keeps the scale as the system does: a REAL is rounded half away from zero on its first 15
// significant digits (the digits SQLite shows of it), so 100.005 is stored 100.01; an integer,
// a text, NULL and a value with no room for the decimals in 15 digits are left as they are.

// The scale of a declared type: s of "NUMBER(p,s)" (also NUMERIC and DECIMAL) when s > 0,
// otherwise 0 (no rounding).
int declared_scale(std::string_view declared_type);

// Makes the table (its SQLite name, "SCHEMA.TABLE") round its scaled NUMBER columns on every
// insert and update, from the columns it has now; run again after its columns change.
void refresh_scale_triggers(sqlite3* handle, const std::string& table);

}  // namespace db::oracle
