/*
 * Turns Oracle SQL text into the list of statements the connection runs on SQLite. The text is cut
 * into tokens, spaces are dropped and words upper-cased, a block loses its BEGIN and END, and the
 * rest is split at semicolons. Each piece is then matched by its first words: some shapes get a
 * kind or a text of their own, the others go through rewrite and render. The matching compares
 * upper-case text, so it works only on tokens that translate has prepared. No state outlives a
 * call.
 */
#include "platform/db/oracle/Dialect.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Lexer.h"
#include "platform/db/oracle/Names.h"
#include "platform/db/oracle/Rewrite.h"

namespace db::oracle {

namespace {

// The kind must be Word, so a string literal with the same text never matches.
bool token_word_in(const Token& t, std::initializer_list<std::string_view> words) {
    return t.kind == TokenKind::Word && std::find(words.begin(), words.end(), t.text) != words.end();
}

Token dialect_word(std::string text) { return Token{TokenKind::Word, std::move(text)}; }

// Pieces of a token range split at ';' outside parentheses; empty pieces are dropped.
std::vector<Tokens> split_statements(const Tokens& t, size_t a, size_t b) {
    // Starting with one empty piece makes back() valid for the first token. A; B;; gives A, B and
    // two empty pieces; the erase below drops the empty ones, so translate_piece may read p[0]
    // without a test.
    std::vector<Tokens> pieces(1);
    int depth = 0;
    for (size_t i = a; i < b; ++i) {
        if (t[i].is_punct("(")) ++depth;
        if (t[i].is_punct(")")) --depth;
        if (depth == 0 && t[i].is_punct(";")) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(t[i]);
        }
    }
    std::erase_if(pieces, [](const Tokens& p) { return p.empty(); });
    return pieces;
}

std::string sql_context(const Tokens& t) { return render(t); }

// "[WITH ...] SELECT V.* FROM (subquery) V" or "SELECT * FROM (subquery) [V]" with nothing
// more: the same rows as the subquery alone, under the WITH of the query. Empty when the query
// has any other shape, or holds ROWNUM (numbered apart by the connection).
std::optional<Tokens> only_subquery(const Tokens& s) {
    // ROWNUM at any depth rules the shape out, because the caller returns the inner query early
    // and never reaches take_plain_rownum.
    for (const Token& t : s) {
        if (t.is_word("ROWNUM")) return std::nullopt;
    }
    // main is the index of the outer SELECT: 0 without a WITH, else the first SELECT outside the
    // parentheses of the WITH. If there is none, main ends at s.size() and the query is refused.
    size_t main = 0;
    if (!s.empty() && s[0].is_word("WITH")) {
        int depth = 0;
        for (main = 1; main < s.size(); ++main) {
            if (s[main].is_punct("(")) ++depth;
            if (s[main].is_punct(")")) --depth;
            if (depth == 0 && s[main].is_word("SELECT")) break;
        }
    }
    if (main >= s.size() || !s[main].is_word("SELECT")) return std::nullopt;
    size_t i = main + 1;
    std::string alias;
    if (i + 1 < s.size() && s[i].kind == TokenKind::Word && s[i + 1].is_punct(".")) {
        alias = s[i].text;
        i += 2;
    }
    if (i + 2 >= s.size() || !s[i].is_punct("*") || !s[i + 1].is_word("FROM") || !s[i + 2].is_punct("(")) {
        return std::nullopt;
    }
    const size_t open = i + 2;
    const size_t close = matching_paren(s, open);
    size_t after = close + 1;
    if (after < s.size() && s[after].is_word("AS")) ++after;
    // After V.* this word has to be V. After a plain asterisk any word passes as the alias, even
    // the ORDER of an ORDER BY, but the tokens behind it then fail the test for the end of the
    // query.
    if (after < s.size() && s[after].kind == TokenKind::Word && (alias.empty() || s[after].text == alias)) {
        ++after;
    } else if (!alias.empty()) {
        return std::nullopt;
    }
    if (after != s.size() || open + 1 >= close) return std::nullopt;
    // The subquery is a SELECT (a compound of them included); one with its own WITH only where
    // the query has none.
    const Token& first = s[open + 1];
    // Two WITH clauses cannot follow each other, so an inner one passes only when main is 0.
    if (!first.is_word("SELECT") && !(main == 0 && first.is_word("WITH"))) return std::nullopt;
    // WITH A AS (...) SELECT V.* FROM (SELECT X FROM A) V becomes WITH A AS (...) SELECT X FROM A.
    Tokens inner(s.begin(), s.begin() + static_cast<long>(main));
    inner.insert(inner.end(), s.begin() + static_cast<long>(open) + 1, s.begin() + static_cast<long>(close));
    return inner;
}

// "name(args)" or "name" alone, as a statement of a block: a call of a stored procedure.
bool is_procedure_call(const Tokens& p) {
    if (p[0].kind != TokenKind::Word ||
        token_word_in(p[0], {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "CREATE", "DROP", "ALTER",
                       "COMMIT", "ROLLBACK", "SAVEPOINT", "SET", "WITH", "NULL", "BEGIN", "END",
                       "DECLARE", "PRAGMA", "REPLACE", "TRUNCATE", "GRANT", "REVOKE", "IF", "FOR",
                       "WHILE", "LOOP", "EXCEPTION", "RELEASE", "VACUUM", "ANALYZE"})) {
        return false;
    }
    // For PKG.PROC j goes from 1 to 3, the end, so it is a call. For PKG.PROC(1) it stops at the
    // parenthesis, whose partner must be the last token; F(1) + 2 is therefore not a call.
    size_t j = 1;
    while (j + 1 < p.size() && p[j].is_punct(".") && p[j + 1].kind == TokenKind::Word) j += 2;
    if (j == p.size()) return true;
    return p[j].is_punct("(") && matching_paren(p, j) == p.size() - 1;
}

Statement procedure_call(const Tokens& p, const IsStoredFunction& is_stored) {
    std::string name;
    size_t j = 0;
    for (; j < p.size() && !p[j].is_punct("("); ++j) name += p[j].text;
    if (is_stored && !is_stored(name)) {
        throw EDatabaseError("o procedimento " + name + " não existe no banco de dados");
    }
    Tokens call{dialect_word("SELECT"), dialect_word(sqlite_function_name(name)), Token{TokenKind::Punct, "("}};
    if (j < p.size()) {
        Tokens args(p.begin() + static_cast<long>(j) + 1, p.end() - 1);
        Tokens done = rewrite(args, is_stored);
        call.insert(call.end(), done.begin(), done.end());
    }
    call.push_back(Token{TokenKind::Punct, ")"});
    return Statement{StatementKind::Command, render(call), std::nullopt};
}

// Reads an optional sign and a whole number, and leaves i on the token after them. The token may
// hold digits only, so 1.5 is refused.
int64_t sequence_option(const Tokens& p, size_t& i) {
    bool negative = false;
    if (i < p.size() && (p[i].is_punct("-") || p[i].is_punct("+"))) negative = p[i++].is_punct("-");
    if (i >= p.size() || p[i].kind != TokenKind::Number ||
        p[i].text.find_first_not_of("0123456789") != std::string::npos) {
        throw malformed_statement("CREATE SEQUENCE espera um número inteiro", sql_context(p));
    }
    int64_t v = 0;
    const std::string& digits = p[i++].text;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (res.ec != std::errc()) throw malformed_statement("valor de CREATE SEQUENCE fora do intervalo: " + digits, sql_context(p));
    return negative ? -v : v;
}

// Joins the tokens of VESKA.T into one text and leaves i after them. A dot with no word behind it
// stays for the caller.
std::string qualified_name_at(const Tokens& p, size_t& i) {
    std::string name;
    if (i >= p.size() || p[i].kind != TokenKind::Word) {
        throw malformed_statement("falta um nome", sql_context(p));
    }
    name = p[i++].text;
    while (i + 1 < p.size() && p[i].is_punct(".") && p[i + 1].kind == TokenKind::Word) {
        name += "." + p[i + 1].text;
        i += 2;
    }
    return name;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [MINVALUE n] [NOCACHE] ...
Statement create_sequence(const Tokens& p) {
    size_t i = 2;
    const std::string name = qualified_name_at(p, i);
    int64_t start = 1, increment = 1;
    bool has_start = false;
    std::optional<int64_t> minvalue;
    while (i < p.size()) {
        if (p[i].is_word("START") && i + 1 < p.size() && p[i + 1].is_word("WITH")) {
            i += 2;
            start = sequence_option(p, i);
            has_start = true;
        } else if (p[i].is_word("INCREMENT") && i + 1 < p.size() && p[i + 1].is_word("BY")) {
            i += 2;
            increment = sequence_option(p, i);
            if (increment == 0) throw malformed_statement("a sequência " + name + " não pode ter incremento 0", sql_context(p));
        } else if (token_word_in(p[i], {"MINVALUE", "MAXVALUE", "CACHE"})) {
            // The numbers of MAXVALUE and CACHE are read only to move i past them; MINVALUE alone
            // is kept.
            const bool is_min = p[i].is_word("MINVALUE");
            ++i;
            const int64_t v = sequence_option(p, i);
            if (is_min) minvalue = v;
        } else if (token_word_in(p[i], {"NOCACHE", "NOCYCLE", "ORDER", "NOORDER", "NOMINVALUE",
                                  "NOMAXVALUE"})) {
            ++i;
        } else {
            throw malformed_statement("opção de CREATE SEQUENCE não aceita: " + p[i].text, sql_context(p));
        }
    }
    // Options come in any order, so this waits for the end of the loop. MINVALUE 10 alone starts
    // an ascending sequence at 10; START WITH wins over it, and a descending sequence without
    // START WITH starts at 1.
    if (!has_start && minvalue && increment > 0) start = *minvalue;
    return Statement{StatementKind::Command,
                     "INSERT INTO " + std::string(kSequenceTable) +
                         " (NAME, NEXT_VALUE, INCREMENT_BY) VALUES ('" + name + "', " +
                         std::to_string(start) + ", " + std::to_string(increment) + ")",
                     std::nullopt};
}

// Appends nothing for NULL, two statements for CREATE OR REPLACE VIEW and one for the rest. The
// special forms must be tested before the general rewrite at the end, which would take them as
// ordinary SQL. p must not be empty.
void translate_piece(const Tokens& p, const IsStoredFunction& is_stored, std::vector<Statement>& out) {
    const Token& first = p[0];
    if (first.is_word("COMMIT")) {
        out.push_back({StatementKind::Commit, "COMMIT", std::nullopt});
        return;
    }
    // ROLLBACK TO a savepoint must not end the transaction, so it goes on to the end and becomes a
    // Command.
    if (first.is_word("ROLLBACK") && !(p.size() > 1 && p[1].is_word("TO"))) {
        out.push_back({StatementKind::Rollback, "ROLLBACK", std::nullopt});
        return;
    }
    if (first.is_word("NULL") && p.size() == 1) return;  // PL/SQL's empty statement
    if (first.is_word("SET") && p.size() > 1 && p[1].is_word("ROLE")) {
        out.push_back({StatementKind::Ignored, "", std::nullopt});
        return;
    }
    // ?3 := A + 1 becomes SELECT A + 1 with parameter 3. The number is read from the second
    // character on, and the size tests ensure that one exists and that an expression follows.
    if (first.kind == TokenKind::Param && first.text.size() > 1 && p.size() > 2 &&
        p[1].is_punct(":=")) {
        int param = 0;
        const std::string& n = first.text;
        auto res = std::from_chars(n.data() + 1, n.data() + n.size(), param);
        if (res.ec != std::errc() || param < 1) throw malformed_statement("número de parâmetro inválido: " + n, sql_context(p));
        Tokens expr{dialect_word("SELECT")};
        expr.insert(expr.end(), p.begin() + 2, p.end());
        out.push_back({StatementKind::Command, render(rewrite(expr, is_stored)), param});
        return;
    }
    if (first.is_word("CREATE") && p.size() > 2 && p[1].is_word("SEQUENCE")) {
        out.push_back(create_sequence(p));
        return;
    }
    if (first.is_word("DROP") && p.size() > 2 && p[1].is_word("SEQUENCE")) {
        size_t i = 2;
        const std::string name = qualified_name_at(p, i);
        out.push_back({StatementKind::Command,
                       "DELETE FROM " + std::string(kSequenceTable) + " WHERE NAME = '" + name + "'",
                       std::nullopt});
        return;
    }
    // translate has already removed the outer BEGIN, so a BEGIN seen here opens a nested block.
    if (token_word_in(first, {"DECLARE", "BEGIN", "IF", "FOR", "WHILE", "LOOP", "EXCEPTION"})) {
        throw malformed_statement("PL/SQL " + first.text + " não é aceito aqui", sql_context(p));
    }
    if (is_procedure_call(p)) {
        out.push_back(procedure_call(p, is_stored));
        return;
    }
    // first still refers to p, so the tests below see the original first word even after s[0] is
    // replaced.
    Tokens s = p;
    if (first.is_word("DELETE") && (s.size() < 2 || !s[1].is_word("FROM"))) {
        s.insert(s.begin() + 1, dialect_word("FROM"));  // Oracle's DELETE table WHERE ...
    }
    if (first.is_word("TRUNCATE") && s.size() > 1 && s[1].is_word("TABLE")) {
        s[0] = dialect_word("DELETE");
        s[1] = dialect_word("FROM");
    }
    if (first.is_word("CREATE") && s.size() > 4 && s[1].is_word("OR") && s[2].is_word("REPLACE") &&
        s[3].is_word("VIEW")) {
        // This leaves CREATE VIEW with the name at index 2. The DROP is appended here and the
        // CREATE at the end of the function; in the other order the new view would be dropped.
        s.erase(s.begin() + 1, s.begin() + 3);
        size_t i = 2;
        const size_t name_at = i;
        qualified_name_at(s, i);
        Tokens drop{dialect_word("DROP"), dialect_word("VIEW"), dialect_word("IF"), dialect_word("EXISTS")};
        drop.insert(drop.end(), s.begin() + static_cast<long>(name_at), s.begin() + static_cast<long>(i));
        out.push_back({StatementKind::Command, render(rewrite(drop, is_stored)), std::nullopt});
    }
    if (first.is_word("SELECT")) {
        // PL/SQL's SELECT expr INTO :x FROM ...: the one value goes to the parameter.
        int depth = 0;
        // Only an INTO outside parentheses counts. SELECT A INTO ?1 FROM T is rebuilt as ?1 := A
        // FROM T, which the nested call turns into SELECT A FROM T with parameter 1.
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i].is_punct("(")) ++depth;
            if (s[i].is_punct(")")) --depth;
            if (depth != 0 || !s[i].is_word("INTO")) continue;
            if (s[i + 1].kind != TokenKind::Param || (i + 2 < s.size() && s[i + 2].is_punct(","))) {
                throw malformed_statement("SELECT ... INTO aceita um só parâmetro", sql_context(p));
            }
            Tokens assign{s[i + 1], Token{TokenKind::Punct, ":="}};
            assign.insert(assign.end(), s.begin() + 1, s.begin() + static_cast<long>(i));
            assign.insert(assign.end(), s.begin() + static_cast<long>(i) + 2, s.end());
            translate_piece(assign, is_stored, out);
            return;
        }
    }
    const bool query = token_word_in(first, {"SELECT", "WITH"}) || first.is_punct("(");
    if (query) {
        if (std::optional<Tokens> inner = only_subquery(s)) {
            Statement st{StatementKind::Query, render(rewrite(*inner, is_stored))};
            st.described_by = render(rewrite(s, is_stored));
            out.push_back(std::move(st));
            return;
        }
    }
    // ROWNUM of a plain query is numbered by the connection: in SQL it would be a window, which
    // holds the rows in a temporary table on every run.
    std::vector<int> rownum = query ? take_plain_rownum(s) : std::vector<int>{};
    out.push_back({query ? StatementKind::Query : StatementKind::Command,
                   render(rewrite(s, is_stored)), std::nullopt, std::move(rownum)});
    // Must follow the push, as it fills in out.back(). The name is at index 2, or at 5 after IF
    // NOT EXISTS.
    if ((first.is_word("CREATE") || first.is_word("ALTER")) && s.size() > 2 && s[1].is_word("TABLE")) {
        size_t i = 2;
        if (i + 2 < s.size() && s[i].is_word("IF") && s[i + 1].is_word("NOT") && s[i + 2].is_word("EXISTS")) i += 3;
        if (i < s.size() && s[i].kind == TokenKind::Word) out.back().scales_table = qualified_name_at(s, i);
    }
}

}  // namespace

Translation translate(std::string_view oracle_sql, const IsStoredFunction& is_stored) {
    Tokens t;
    for (auto& tok : tokenize(oracle_sql)) {
        if (tok.kind == TokenKind::Space) continue;
        if (tok.kind == TokenKind::Word) tok.text = tok.upper();
        t.push_back(std::move(tok));
    }
    Translation result;
    if (t.empty()) return result;
    size_t a = 0, b = t.size();
    if (t[0].is_word("BEGIN")) {
        // BEGIN s1; s2; ... END; (also "...;END;" and a trailing "/")
        while (b > 0 && (t[b - 1].is_punct(";") || t[b - 1].is_punct("/"))) --b;
        if (b > 2 && t[b - 2].is_word("END") && t[b - 1].kind == TokenKind::Word) --b;  // END label
        // b <= 1 catches a lone BEGIN. For BEGIN P; END; the last semicolon is already cut and END
        // is found; a = 1 and the reduced b then leave P; to be split.
        if (b <= 1 || !t[b - 1].is_word("END")) {
            throw malformed_statement("um bloco PL/SQL deve terminar com END", oracle_sql);
        }
        a = 1;
        --b;
    } else if (t[0].is_word("DECLARE")) {
        throw malformed_statement("declarações PL/SQL não são aceitas", oracle_sql);
    }
    // Text outside a block is split too, so A; B gives two entries in that order.
    for (const Tokens& piece : split_statements(t, a, b)) {
        translate_piece(piece, is_stored, result.statements);
    }
    return result;
}

// SQLite would not read an unquoted dotted name as one function name. Calls and registrations must
// both take the name from here, or they would not meet.
std::string sqlite_function_name(std::string_view upper_qualified_name) {
    std::string r;
    for (char c : ascii_upper(upper_qualified_name)) {
        if (c == '.') {
            r += "__";
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace db::oracle
