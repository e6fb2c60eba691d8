#pragma once
// A VARCHAR2(n) or CHAR(n) column refuses a text longer than n characters, as Oracle refuses
// it. The file itself holds the rule (triggers of SQLite's built-in functions, so another
// SQLite client cannot store an over-long text either; it is told the column and its width);
// the system's connection adds triggers of its own (TEMP, never in the file) that run first and
// name the value's length as well: "valor muito grande para a coluna BANCO.NOME (tamanho 75,
// máximo 60)". Never cut silently.
#include <string>
#include <string_view>

#include "platform/db/Connection.h"

namespace db {

// The width of a declared type: n of "VARCHAR2(n)" (also VARCHAR, CHAR, NVARCHAR2, NCHAR, with
// or without CHAR or BYTE after n), otherwise 0 (no width).
int declared_width(std::string_view declared_type);

// The message of a text too long for its column ("BANCO.NOME").
std::string text_too_long_message(const std::string& column, long long length, int width);

// Registers the connection's message function and has the connection note the tables that the
// statements it prepares write into: run once when the connection opens. The connection's own
// triggers of a table are added only before its first write there (most tables of the file are
// never written by one command, and read handles never write).
void install_text_widths(Connection::Impl& impl);

// Adds the connection's triggers to the tables noted since the last call that lack them; true
// when it noted any (the statements prepared since must then be prepared again to run them).
bool add_wanted_text_widths(Connection::Impl& impl);

// After a rollback, which takes away the triggers added inside what it undid: forgets the tables
// whose triggers are gone, to add them again at their next write.
void recheck_text_widths(Connection::Impl& impl);

// Makes the table (its SQLite name) refuse over-long texts, from the columns it has now, in the
// file and on this connection; run again after its columns change.
void refresh_text_widths(Connection::Impl& impl, const std::string& table);

}  // namespace db
