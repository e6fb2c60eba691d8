#pragma once
// Rewrites the text of one Oracle statement into SQLite's: schema-qualified names, sequences,
// package functions, pseudo-columns, the names of select-list columns, || and '', / and the
// place of NULL in ORDER BY.
// Works on tokens without blanks whose words are already upper case.
#include <string>
#include <vector>

#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Lexer.h"

namespace db::oracle {

using Tokens = std::vector<Token>;

Tokens rewrite(const Tokens& tokens, const IsStoredFunction& is_stored);

// In a query whose rows come out as its one SELECT makes them (no ORDER BY, GROUP BY, DISTINCT
// or set operator at its own level), each select-list item that is ROWNUM alone (maybe with an
// alias) becomes NULL under its name, and its column's place is returned: the caller numbers
// the rows. Anything else stays for rewrite(), which numbers them in SQL.
std::vector<int> take_plain_rownum(Tokens& select);

// The tokens as SQL text, with blanks between them where SQL needs or allows them.
std::string render(const Tokens& tokens);

// Index of the ')' that closes the '(' at `open`; EDatabaseError when there is none.
size_t matching_paren(const Tokens& tokens, size_t open);

}  // namespace db::oracle
