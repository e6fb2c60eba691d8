/*
 * Turns Oracle's tokens into SQLite's through a chain of passes, each reading one token list and
 * building the next. rewrite names the select-list items, resolves names, replaces pseudo-columns,
 * orders NULLs, merges REPLACE chains and last turns operators into calls. The passes look at
 * direct neighbours and compare most words exactly, so the input must hold no Space tokens and
 * have its unquoted words in upper case. take_plain_rownum works in place on the untranslated
 * tokens and has to come before rewrite, which replaces the ROWNUM it looks for.
 */
#include "platform/db/oracle/Rewrite.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Names.h"

namespace db::oracle {

namespace {

// Compares the text exactly, unlike is_word, so a lower-case keyword is not found. A quoted name
// never matches, even when it spells a keyword.
bool word_in(const Token& t, std::initializer_list<std::string_view> words) {
    if (t.kind != TokenKind::Word) return false;
    return std::find(words.begin(), words.end(), t.text) != words.end();
}

Token word(std::string text) { return Token{TokenKind::Word, std::move(text)}; }
Token punct(std::string text) { return Token{TokenKind::Punct, std::move(text)}; }

void append(Tokens& out, const Tokens& more) { out.insert(out.end(), more.begin(), more.end()); }

// Keywords are Words too, so a caller that needs a real name must rule them out itself.
bool is_name(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent; }

// Words that end a select-list item's expression or join two expressions: never an alias.
bool is_operator_word(const Token& t) {
    return word_in(t, {"NOT", "AND", "OR", "LIKE", "IS", "IN", "BETWEEN", "ESCAPE", "THEN",
                       "ELSE", "WHEN", "CASE", "DISTINCT", "ALL", "SELECT", "PRIOR"});
}

// Words that cannot be an alias (the last word of an expression).
bool is_reserved(const Token& t) {
    return is_operator_word(t) || word_in(t, {"END", "NULL", "FROM", "AS"});
}

// Words that cannot start an operand of || (clause keywords and logical operators).
bool is_boundary_word(const Token& t) {
    return is_operator_word(t) ||
           word_in(t, {"FROM", "WHERE", "AS", "END", "ORDER", "BY", "GROUP", "HAVING", "ON",
                       "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "UNION",
                       "INTERSECT", "EXCEPT", "MINUS", "SET", "VALUES", "INTO", "ASC", "DESC",
                       "EXISTS", "INSERT", "UPDATE", "DELETE", "LIMIT", "OFFSET", "NULLS", "WITH",
                       "USING", "COLLATE", "OVER", "PARTITION", "DEFAULT", "TABLE", "VIEW"});
}

// Joins the first count names with dots; parts holds their places in t. A smaller count leaves out
// a trailing NEXTVAL or column.
std::string qualified(const Tokens& t, const std::vector<size_t>& parts, size_t count) {
    std::string r;
    for (size_t i = 0; i < count; ++i) {
        if (i) r += '.';
        r += t[parts[i]].text;
    }
    return r;
}

// --- Column names of select lists --------------------------------------------------------

bool is_plain_column(const Tokens& t, size_t a, size_t b, const IsStoredFunction& is_stored) {
    // Names and dots alternate, beginning and ending with a name, so an even length cannot be a
    // column path.
    if ((b - a) % 2 == 0) return false;
    std::string name;
    for (size_t i = a; i < b; ++i) {
        const bool name_slot = (i - a) % 2 == 0;
        if (name_slot ? !is_name(t[i]) : !t[i].is_punct(".")) return false;
        // These look like columns but are later rewritten as something else, so they need a
        // written name to keep theirs.
        if (name_slot && word_in(t[i], {"SYSDATE", "USER", "UID", "ROWNUM", "ROWID", "NULL",
                                        "NEXTVAL", "CURRVAL"})) {
            return false;
        }
        name += t[i].text;
    }
    // A dotted name of a stored function is a call without parentheses, not a column.
    return !(b - a > 1 && is_stored && is_stored(name));
}

// The name Oracle gives a select-list item, when SQLite would name it otherwise.
std::optional<std::string> implicit_name(const Tokens& t, size_t a, size_t b,
                                         const IsStoredFunction& is_stored) {
    if (a >= b) return std::nullopt;
    const Token& last = t[b - 1];
    // A star stands for many columns and cannot take an alias.
    if (last.is_punct("*")) return std::nullopt;
    if (b - a >= 2) {
        const Token& prev = t[b - 2];
        if (last.kind == TokenKind::QuotedIdent && !prev.is_punct(".")) return std::nullopt;
        // A last word right after a complete operand is an alias, as in SUM(X) TOTAL. AS is not an
        // operator word, so X AS TOTAL passes here too, while in A + B the word before is
        // punctuation and in NOT A it is an operator.
        if (last.kind == TokenKind::Word && !is_reserved(last) && !prev.is_punct(".") &&
            (prev.is_punct(")") || prev.kind == TokenKind::Number ||
             prev.kind == TokenKind::String || prev.kind == TokenKind::QuotedIdent ||
             prev.kind == TokenKind::Param ||
             (prev.kind == TokenKind::Word && !is_operator_word(prev)))) {
            return std::nullopt;  // it has an alias
        }
    }
    if (is_plain_column(t, a, b, is_stored)) return std::nullopt;
    // VESKA.S.NEXTVAL is named by its last word alone.
    if (word_in(last, {"NEXTVAL", "CURRVAL", "ROWID"})) return last.text;
    // The name is the expression's text with no blanks, such as COUNT(*) or A+B.
    std::string name;
    for (size_t i = a; i < b; ++i) name += t[i].text;
    return name;
}

size_t select_list_end(const Tokens& t, size_t k, size_t b) {
    int depth = 0;
    for (size_t j = k; j < b; ++j) {
        if (t[j].is_punct("(")) {
            ++depth;
        } else if (t[j].is_punct(")")) {
            // A closing parenthesis with none open belongs to the query around this one and ends
            // the list. Keywords inside parentheses, such as the FROM of a scalar subquery, do
            // not.
            if (depth == 0) return j;
            --depth;
        } else if (depth == 0 && (t[j].is_punct(";") ||
                                  word_in(t[j], {"FROM", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                                                 "ORDER", "INTO", "WHERE", "GROUP", "HAVING"}))) {
            return j;
        }
    }
    return b;
}

// Gives select-list items an explicit AS where SQLite would name them otherwise. Queries nested in
// an item are reached by the recursion; those after the list are met by the outer loop, as it goes
// on from the list's end.
Tokens name_select_lists(const Tokens& t, size_t a, size_t b, const IsStoredFunction& is_stored) {
    Tokens out;
    size_t k = a;
    while (k < b) {
        if (!t[k].is_word("SELECT")) {
            out.push_back(t[k++]);
            continue;
        }
        out.push_back(t[k++]);
        while (k < b && word_in(t[k], {"DISTINCT", "ALL", "UNIQUE"})) {
            out.push_back(t[k].is_word("UNIQUE") ? word("DISTINCT") : t[k]);
            ++k;
        }
        const size_t end = select_list_end(t, k, b);
        size_t item = k;
        while (item < end) {
            int depth = 0;
            size_t stop = item;
            for (; stop < end; ++stop) {
                if (t[stop].is_punct("(")) ++depth;
                if (t[stop].is_punct(")")) --depth;
                // Only a comma outside parentheses parts two items, so F(A, B) stays whole.
                if (depth == 0 && t[stop].is_punct(",")) break;
            }
            Tokens expr = name_select_lists(t, item, stop, is_stored);
            // ROWNUM in a select list numbers the rows as the query returns them.
            Tokens numbered;
            for (size_t i = 0; i < expr.size(); ++i) {
                if (expr[i].is_word("ROWNUM") && (i == 0 || !expr[i - 1].is_punct("."))) {
                    append(numbered, {word("ROW_NUMBER"), punct("("), punct(")"), word("OVER"),
                                      punct("("), punct(")")});
                } else {
                    numbered.push_back(expr[i]);
                }
            }
            append(out, numbered);
            // The name comes from the source tokens and not from the rewritten ones, so a ROWNUM
            // column is called ROWNUM and not by its window call.
            if (auto name = implicit_name(t, item, stop, is_stored)) {
                out.push_back(word("AS"));
                out.push_back(Token{TokenKind::QuotedIdent, quote_ident(*name)});
            }
            if (stop < end) out.push_back(t[stop]);  // the comma
            item = stop + 1;
        }
        k = end;
    }
    return out;
}

// --- Qualified names: tables, sequences, package functions ------------------------------

Token sequence_call_name(bool next) {
    return word(std::string(next ? kNextvalFunction : kCurrvalFunction));
}

void append_sequence_call(Tokens& out, const std::string& sequence, bool next) {
    // The sequence travels as a string argument, since SQLite has no such object to name:
    // VESKA.S.NEXTVAL becomes SEQUENCE_NEXTVAL('VESKA.S').
    append(out, {sequence_call_name(next), punct("("),
                 Token{TokenKind::String, "'" + sequence + "'"}, punct(")")});
}

// Reads each dotted path of unquoted names as a whole and decides what it stands for. The order of
// the cases matters: sequences, then functions named without a schema, then paths that stay as
// they are, DUAL, schema functions, and tables as what remains.
Tokens resolve_names(const Tokens& t, const IsStoredFunction& is_stored) {
    Tokens out;
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        const bool after_dot = i > 0 && t[i - 1].is_punct(".");
        if (t[i].kind != TokenKind::Word || after_dot) {
            out.push_back(t[i++]);
            continue;
        }
        std::vector<size_t> parts{i};
        size_t j = i;
        // Stops before a quoted name or a star, which are then copied by the main loop.
        while (j + 2 < n && t[j + 1].is_punct(".") && t[j + 2].kind == TokenKind::Word) {
            j += 2;
            parts.push_back(j);
        }
        const size_t end = j + 1;
        // After INTO, TABLE, REFERENCES... a name and "(" is a table and its column list.
        const bool table_place =
            i > 0 && (word_in(t[i - 1], {"TABLE", "INTO", "REFERENCES", "VIEW", "EXISTS", "INDEX"}) ||
                      (t[i - 1].is_word("ON") && t[0].is_word("CREATE")));
        const bool call = !table_place && end < n && t[end].is_punct("(");
        const Token& last = t[parts.back()];
        const bool sequence = parts.size() >= 2 && word_in(last, {"NEXTVAL", "CURRVAL"});
        // Takes S.NEXTVAL and SCHEMA.S.NEXTVAL; a longer path is not a sequence.
        if (sequence && parts.size() <= 3) {
            append_sequence_call(out, qualified(t, parts, parts.size() - 1), last.is_word("NEXTVAL"));
            i = end;
            continue;
        }
        if (!is_schema(t[i].text) && parts.size() >= 2 && is_stored &&
            is_stored(qualified(t, parts, parts.size()))) {
            // PACKAGE.FUNCTION of the connection's own schema, named without the schema.
            out.push_back(word(sqlite_function_name(qualified(t, parts, parts.size()))));
            if (!call) append(out, {punct("("), punct(")")});
            i = end;
            continue;
        }
        // A lone name or a path such as T.COL, whose first part is an alias or a table, needs no
        // change.
        if (!is_schema(t[i].text) || parts.size() == 1) {
            for (size_t k = i; k < end; ++k) out.push_back(t[k]);
            i = end;
            continue;
        }
        if (parts.size() == 2 && t[i].is_word("VESKA") && last.is_word("DUAL")) {
            out.push_back(word(std::string(kDualTable)));
            i = end;
            continue;
        }
        // SCHEMA.FUNCTION or SCHEMA.PACKAGE.FUNCTION, called with or without parentheses.
        if (parts.size() <= 3) {
            const std::string name = qualified(t, parts, parts.size());
            const bool stored = !table_place && is_stored && is_stored(name);
            if (call || stored) {
                // A call to an unknown function is refused here, by its Oracle name. Without a
                // lookup this cannot be told, and the call is written as it stands.
                if (call && is_stored && !stored) {
                    throw EDatabaseError("a função " + name + " não existe no banco de dados");
                }
                out.push_back(word(sqlite_function_name(name)));
                if (!call) append(out, {punct("("), punct(")")});
                i = end;
                continue;
            }
        }
        // SCHEMA.TABLE, then maybe .COLUMN (a "Quoted" column follows as it is)
        out.push_back(Token{TokenKind::QuotedIdent, quote_ident(qualified(t, parts, 2))});
        for (size_t k = parts[1] + 1; k < end; ++k) out.push_back(t[k]);
        i = end;
    }
    return out;
}

// --- Pseudo-columns, literals, set operators ---------------------------------------------

Tokens pseudo_columns(const Tokens& t) {
    Tokens out;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        const bool after_dot = i > 0 && t[i - 1].is_punct(".");
        const bool before_paren = i + 1 < t.size() && t[i + 1].is_punct("(");
        if (tok.kind == TokenKind::String && tok.text == "''") {
            out.push_back(word("NULL"));  // an empty text is NULL
        } else if (word_in(tok, {"SYSDATE", "USER", "UID"}) && !after_dot && !before_paren) {
            const bool in_default = i > 0 && t[i - 1].is_word("DEFAULT");
            // SQLite takes a call as a column default only inside parentheses, so DEFAULT SYSDATE
            // becomes DEFAULT (SYSDATE()).
            if (in_default) out.push_back(punct("("));
            append(out, {tok, punct("("), punct(")")});
            if (in_default) out.push_back(punct(")"));
        } else if (tok.is_word("MINUS") && !after_dot) {
            out.push_back(word("EXCEPT"));
        } else if (tok.is_word("ROWNUM") && !after_dot) {
            // name_select_lists has already replaced ROWNUM in select lists, so one found here
            // stands elsewhere, such as in a WHERE.
            throw malformed_statement("ROWNUM só é aceito na lista de colunas", render(t));
        } else if (tok.is_punct("(") && i + 2 < t.size() && t[i + 1].is_punct("+") &&
                   t[i + 2].is_punct(")")) {
            throw malformed_statement("a junção externa (+) não é aceita; use LEFT JOIN", render(t));
        } else {
            out.push_back(tok);
        }
    }
    return out;
}

// --- ORDER BY: Oracle sorts NULL as the highest value ------------------------------------

// Each ORDER BY item gets NULLS LAST (ascending) or NULLS FIRST (DESC) unless it says which.
Tokens null_ordering(const Tokens& t) {
    // SQLite sorts NULL as the lowest value, so the place of NULLs is written out: ORDER BY A, B
    // DESC becomes ORDER BY A NULLS LAST, B DESC NULLS FIRST. Clauses inside OVER (...) and
    // subqueries are handled alike.
    Tokens out;
    size_t i = 0;
    while (i < t.size()) {
        if (!(t[i].is_word("ORDER") && i + 1 < t.size() && t[i + 1].is_word("BY"))) {
            out.push_back(t[i++]);
            continue;
        }
        out.push_back(t[i++]);
        out.push_back(t[i++]);
        int depth = 0;
        bool has_nulls = false;
        bool descending = false;
        auto close_item = [&] {
            if (!has_nulls) append(out, {word("NULLS"), word(descending ? "FIRST" : "LAST")});
            has_nulls = descending = false;
        };
        while (i < t.size()) {
            const Token& tok = t[i];
            // The list ends at the parenthesis that closes its window or subquery, or at the
            // clause that follows it.
            if (depth == 0 && (tok.is_punct(")") || tok.is_punct(";") ||
                               word_in(tok, {"LIMIT", "OFFSET", "FETCH", "FOR"}))) {
                break;
            }
            if (tok.is_punct("(")) ++depth;
            if (tok.is_punct(")")) --depth;
            // Runs before the comma is copied, so the added words land inside the item they belong
            // to.
            if (depth == 0 && tok.is_punct(",")) close_item();
            if (depth == 0 && tok.is_word("NULLS")) has_nulls = true;
            if (depth == 0 && tok.is_word("DESC")) descending = true;
            if (depth == 0 && tok.is_word("ASC")) descending = false;
            out.push_back(tok);
            ++i;
        }
        // The last item has no comma after it and is closed here.
        close_item();
    }
    return out;
}

// --- || as Oracle's concatenation ----------------------------------------------------------

Tokens concat_level(const Tokens& t, size_t a, size_t b);

// Tells an operand from a keyword or a bare operator. It is what keeps the star of COUNT(*) from
// being read as a multiplication.
bool starts_operand(const Tokens& t, size_t k, size_t b) {
    if (k >= b) return false;
    const Token& tok = t[k];
    switch (tok.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Param:
        case TokenKind::QuotedIdent:
            return true;
        case TokenKind::Word:
            // CASE is among the boundary words, yet it opens an operand, so it is asked for first.
            return tok.is_word("CASE") || !is_boundary_word(tok);
        case TokenKind::Punct:
            if (tok.is_punct("(")) return true;
            // A sign starts an operand only if one follows it, after any further signs.
            return (tok.is_punct("+") || tok.is_punct("-")) && starts_operand(t, k + 1, b);
        default:
            return false;
    }
}

size_t matching_end(const Tokens& t, size_t case_at, size_t b) {
    int depth = 0;
    for (size_t j = case_at; j < b; ++j) {
        if (t[j].is_punct("(")) {
            // Parentheses are skipped whole, so only a CASE nested directly in this one changes
            // the depth.
            j = matching_paren(t, j);
        } else if (t[j].is_word("CASE")) {
            ++depth;
        } else if (t[j].is_word("END") && --depth == 0) {
            return j;
        }
    }
    throw malformed_statement("CASE sem END", render(t));
}

// Expects j at an opening parenthesis and leaves it just past the matching one, with the inside
// rewritten as a level of its own.
void append_group(Tokens& out, const Tokens& t, size_t& j) {
    const size_t close = matching_paren(t, j);
    out.push_back(t[j]);
    append(out, concat_level(t, j + 1, close));
    out.push_back(t[close]);
    j = close + 1;
}

// Reads one operand from j, which must be where starts_operand said yes, and leaves j at the token
// after it. Signs stay with the operand, and nested parts are rewritten on the way.
Tokens parse_operand(const Tokens& t, size_t& j, size_t b) {
    Tokens out;
    while (j < b && (t[j].is_punct("+") || t[j].is_punct("-"))) out.push_back(t[j++]);
    if (t[j].is_punct("(")) {
        append_group(out, t, j);
    } else if (t[j].is_word("CASE")) {
        const size_t end = matching_end(t, j, b);
        out.push_back(t[j]);
        append(out, concat_level(t, j + 1, end));
        out.push_back(t[end]);
        j = end + 1;
    } else if (is_name(t[j])) {
        out.push_back(t[j++]);
        // A star after a dot belongs to the name, so T.* is one operand.
        while (j + 1 < b && t[j].is_punct(".") && (is_name(t[j + 1]) || t[j + 1].is_punct("*"))) {
            out.push_back(t[j++]);
            out.push_back(t[j++]);
        }
        if (j < b && t[j].is_punct("(")) {
            append_group(out, t, j);
            // The window belongs to its function; left out, a following || would be cut off from
            // the call.
            if (j + 1 < b && t[j].is_word("OVER") && t[j + 1].is_punct("(")) {
                out.push_back(t[j++]);
                append_group(out, t, j);
            }
        }
    } else {
        out.push_back(t[j++]);
    }
    return out;
}

bool is_arith(const Token& t) {
    return t.is_punct("+") || t.is_punct("-") || t.is_punct("*") || t.is_punct("/") ||
           t.is_punct("||");
}

// Oracle: * and / bind tighter than + - and ||, which share one level, left to right.
// Every chain passes here, so / is Oracle's division everywhere.
Tokens fold_chain(const std::vector<Tokens>& operands, const std::vector<Token>& ops) {
    std::vector<Tokens> terms;
    std::vector<Token> term_ops;
    Tokens cur = operands[0];
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].is_punct("/")) {
            // Oracle divides exactly (7 / 2 is 3.5) and refuses a zero divisor.
            Tokens call{word(std::string(kDivideFunction)), punct("(")};
            // All of the product so far is the dividend: A * B / C gives ORACLE_DIVIDE(A * B, C).
            append(call, cur);
            call.push_back(punct(","));
            append(call, operands[i + 1]);
            call.push_back(punct(")"));
            cur = std::move(call);
        } else if (ops[i].is_punct("*")) {
            cur.push_back(ops[i]);
            append(cur, operands[i + 1]);
        } else {
            terms.push_back(std::move(cur));
            term_ops.push_back(ops[i]);
            cur = operands[i + 1];
        }
    }
    terms.push_back(std::move(cur));
    Tokens acc = terms[0];
    for (size_t i = 0; i < term_ops.size(); ++i) {
        if (term_ops[i].is_punct("||")) {
            Tokens call{word(std::string(kConcatFunction)), punct("(")};
            // Everything to the left becomes the first argument, so A + B || C adds first and then
            // concatenates.
            append(call, acc);
            call.push_back(punct(","));
            append(call, terms[i + 1]);
            call.push_back(punct(")"));
            acc = std::move(call);
        } else {
            acc.push_back(term_ops[i]);
            append(acc, terms[i + 1]);
        }
    }
    return acc;
}

// Walks [a, b), copying keywords, commas and comparisons as they are and folding each run of
// operands joined by operators. Parentheses and CASE bodies come back here through parse_operand,
// so nested chains are folded as well.
Tokens concat_level(const Tokens& t, size_t a, size_t b) {
    Tokens out;
    size_t k = a;
    while (k < b) {
        if (!starts_operand(t, k, b)) {
            if (t[k].is_punct("(")) {
                append_group(out, t, k);
            } else {
                out.push_back(t[k++]);
            }
            continue;
        }
        std::vector<Tokens> operands{parse_operand(t, k, b)};
        std::vector<Token> ops;
        // An operator with no operand after it does not extend the chain and is copied by the next
        // turn.
        while (k + 1 < b && is_arith(t[k]) && starts_operand(t, k + 1, b)) {
            ops.push_back(t[k++]);
            operands.push_back(parse_operand(t, k, b));
        }
        append(out, fold_chain(operands, ops));
    }
    return out;
}

}  // namespace

// Expects t[open] to be an opening parenthesis. It searches to the end of the whole list, so a
// caller working on a part must compare the result with its own limit.
size_t matching_paren(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t j = open; j < t.size(); ++j) {
        if (t[j].is_punct("(")) ++depth;
        if (t[j].is_punct(")") && --depth == 0) return j;
    }
    throw malformed_statement("parênteses sem par", render(t));
}

// Puts NULL in place of select-list items that are just ROWNUM and returns their zero-based
// positions in ascending order. SELECT ROWNUM, A FROM T becomes SELECT NULL "ROWNUM", A FROM T
// with the result {0}. When the query's shape does not allow it, the tokens stay untouched and the
// result is empty.
std::vector<int> take_plain_rownum(Tokens& t) {
    if (t.empty() || !t[0].is_word("SELECT")) return {};
    const size_t list = 1;
    // DISTINCT would compare rows after the numbers had become NULL and merge rows that differ
    // only by number.
    if (list < t.size() && word_in(t[list], {"DISTINCT", "UNIQUE", "ALL"})) return {};
    const size_t end = select_list_end(t, list, t.size());
    // What follows the list at the query's own level must keep the rows as they are made.
    int depth = 0;
    for (size_t j = end; j < t.size(); ++j) {
        if (t[j].is_punct("(")) ++depth;
        if (t[j].is_punct(")")) --depth;
        // Sorting, grouping and set operators reorder or merge the rows, so a number given by
        // output order would differ. Inside parentheses they belong to a subquery and do no harm.
        if (depth == 0 && word_in(t[j], {"ORDER", "GROUP", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                                         "CONNECT", "START", "INTO"}))
            return {};
    }
    std::vector<int> columns;
    std::vector<std::pair<size_t, size_t>> items;  // [from, to) of each item
    for (size_t item = list; item < end;) {
        size_t stop = item;
        for (int d = 0; stop < end; ++stop) {
            if (t[stop].is_punct("(")) ++d;
            if (t[stop].is_punct(")")) --d;
            if (d == 0 && t[stop].is_punct(",")) break;
        }
        items.emplace_back(item, stop);
        item = stop + 1;
    }
    for (size_t k = 0; k < items.size(); ++k) {
        const auto [a, b] = items[k];
        // After * or t.* the places of the later columns are not known.
        if (b > a && t[b - 1].is_punct("*") && (b - a == 1 || t[b - 2].is_punct("."))) break;
        if (!t[a].is_word("ROWNUM")) continue;
        const size_t n = b - a;
        const bool alias = n == 2 && is_name(t[a + 1]) && !is_reserved(t[a + 1]);
        const bool as_alias = n == 3 && t[a + 1].is_word("AS") && is_name(t[a + 2]);
        // Accepts ROWNUM, ROWNUM N and ROWNUM AS N. An expression such as ROWNUM + 1 is left for
        // rewrite.
        if (n != 1 && !alias && !as_alias) continue;
        columns.push_back(static_cast<int>(k));
    }
    // Replaced from the last, so that the places found above stay right.
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        const size_t a = items[static_cast<size_t>(*it)].first;
        t[a] = word("NULL");
        // Without an alias the column would be named after the NULL, so it gets its old name.
        if (items[static_cast<size_t>(*it)].second - a == 1)
            t.insert(t.begin() + static_cast<long>(a) + 1, Token{TokenKind::QuotedIdent, quote_ident("ROWNUM")});
    }
    return columns;
}

namespace {

// The one printable ASCII character of a literal such as '-' (not a quote); none otherwise.
std::optional<char> one_char_literal(const Token& t) {
    // Two quotes and one byte make three, so a literal with a multi-byte UTF-8 character does not
    // qualify.
    if (t.kind != TokenKind::String || t.text.size() != 3) return std::nullopt;
    const char c = t.text[1];
    if (c == '\'' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return std::nullopt;
    return c;
}

Tokens removal_chains(const Tokens& t, size_t a, size_t b);

// REPLACE(x, 'c') at `at` (two arguments, the search one character): the end of the call, where x
// lies and c. Nothing for any other call.
struct Removal {
    // end is the place of the closing parenthesis; x lies in [x_from, x_to).
    size_t end, x_from, x_to;
    char c;
};
std::optional<Removal> removal_at(const Tokens& t, size_t at, size_t b) {
    if (!t[at].is_word("REPLACE") || at + 1 >= b || !t[at + 1].is_punct("(")) return std::nullopt;
    const size_t close = matching_paren(t, at + 1);
    // The shortest call, with x a single token, closes five places after REPLACE. The comma must
    // stand right before the literal, so the literal is a whole argument.
    if (close >= b || close < at + 5 || !t[close - 2].is_punct(",")) return std::nullopt;
    const std::optional<char> c = one_char_literal(t[close - 1]);
    if (!c) return std::nullopt;
    int depth = 0;
    for (size_t k = at + 2; k < close - 2; ++k) {
        if (t[k].is_punct("(")) ++depth;
        if (t[k].is_punct(")")) --depth;
        if (depth == 0 && t[k].is_punct(",")) return std::nullopt;  // the comma found is not the call's
    }
    return Removal{close, at + 2, close - 2, *c};
}

// Nested REPLACE calls that each remove one character become one call that removes them all in
// one pass: removing a character cannot make another appear, so the result is the same, and the
// values of the host's clean-up chains are built once instead of once per call.
Tokens removal_chains(const Tokens& t, size_t a, size_t b) {
    Tokens out;
    for (size_t i = a; i < b;) {
        std::optional<Removal> outer = removal_at(t, i, b);
        if (!outer) {
            out.push_back(t[i++]);
            continue;
        }
        std::string chars(1, outer->c);
        size_t from = outer->x_from, to = outer->x_to;
        while (std::optional<Removal> inner = removal_at(t, from, to)) {
            // In REPLACE(REPLACE(X, '.') || Y, '-') the inner call ends before x does, and merging
            // would also strip the dots of Y.
            if (inner->end + 1 != to) break;  // x is more than the inner call
            // Inner characters go in front, so the list reads from the innermost call out:
            // REPLACE(REPLACE(X, '.'), '-') becomes ORACLE_REMOVE_CHARS(X, '.-').
            chars.insert(chars.begin(), inner->c);
            from = inner->x_from;
            to = inner->x_to;
        }
        if (chars.size() == 1) {
            // A single removal stays a REPLACE. Only this word is copied, so the next turns still
            // search its arguments for chains.
            out.push_back(t[i++]);
            continue;
        }
        out.push_back(Token{TokenKind::Word, std::string(kRemoveCharsFunction)});
        out.push_back(Token{TokenKind::Punct, "("});
        append(out, removal_chains(t, from, to));
        out.push_back(Token{TokenKind::Punct, ","});
        out.push_back(Token{TokenKind::String, "'" + chars + "'"});
        out.push_back(Token{TokenKind::Punct, ")"});
        i = outer->end + 1;
    }
    return out;
}

}  // namespace

// Naming must come first, as it takes column names from the text as written and replaces the
// ROWNUMs that pseudo_columns would refuse. Operators are folded last, over the tokens of all
// earlier passes.
Tokens rewrite(const Tokens& tokens, const IsStoredFunction& is_stored) {
    Tokens named = name_select_lists(tokens, 0, tokens.size(), is_stored);
    Tokens resolved = null_ordering(pseudo_columns(resolve_names(named, is_stored)));
    resolved = removal_chains(resolved, 0, resolved.size());
    return concat_level(resolved, 0, resolved.size());
}

std::string render(const Tokens& tokens) {
    std::string r;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i > 0) {
            const Token& p = tokens[i - 1];
            // Blanks are left out around dots, before commas and inside parentheses, and between a
            // word and its "(", giving F(A, B). Elsewhere one blank keeps neighbouring words
            // apart, as the tokens carry none themselves.
            const bool tight = t.is_punct(".") || p.is_punct(".") || t.is_punct(",") ||
                               t.is_punct(")") || p.is_punct("(") ||
                               (t.is_punct("(") && p.kind == TokenKind::Word);
            if (!tight) r += ' ';
        }
        r += t.text;
    }
    return r;
}

}  // namespace db::oracle
