/*
 * Cuts a statement into tokens in one pass from left to right, where the first character of each
 * token picks its kind and so the branch that finds its end. Each byte lands in a token except
 * those of comments, which become a single blank, so join gives the source back but for its
 * comments. The quoting helpers work on one token or name at a time and hold no state.
 */
#include "platform/db/oracle/Lexer.h"

#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"

namespace db::oracle {

namespace {

// Bytes from 0x80 up count as letters, so a name with UTF-8 accents stays one Word.
bool ident_start(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool ident_char(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// Position after a quoted run starting at i (the opening quote); a doubled quote stays inside.
size_t skip_quoted(std::string_view sql, size_t i, char q) {
    size_t j = i + 1;
    for (;;) {
        if (j >= sql.size()) {
            throw malformed_statement(q == '\'' ? "texto entre aspas sem fim" : "nome entre aspas sem fim", sql);
        }
        if (sql[j] == q) {
            // Two quotes in a row are stepped over together: in 'it''s' the pair is passed and the
            // run ends at the last quote.
            if (j + 1 < sql.size() && sql[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
}

}  // namespace

// Only the token's own text is folded, so the argument must already be in upper case. A quoted
// identifier never matches, whatever it spells.
bool Token::is_word(std::string_view upper_text) const {
    if (kind != TokenKind::Word || text.size() != upper_text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != upper_text[i]) return false;
    }
    return true;
}

std::string Token::upper() const { return ascii_upper(text); }

std::string ascii_upper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = sql.size();
    auto push = [&](TokenKind k, size_t from, size_t to) {
        out.push_back(Token{k, std::string(sql.substr(from, to - from))});
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const size_t start = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            push(TokenKind::Space, start, i);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            // The line end is not consumed here; it becomes a Space token of its own on the next
            // turn.
            out.push_back(Token{TokenKind::Space, " "});
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) {
                throw malformed_statement("comentário sem fim", sql);
            }
            i = end + 2;
            out.push_back(Token{TokenKind::Space, " "});
        } else if (c == '\'') {
            i = skip_quoted(sql, i, '\'');
            push(TokenKind::String, start, i);
        } else if (c == '"') {
            i = skip_quoted(sql, i, '"');
            push(TokenKind::QuotedIdent, start, i);
        } else if (ident_start(c)) {
            while (i < n && ident_char(static_cast<unsigned char>(sql[i]))) ++i;
            push(TokenKind::Word, start, i);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            if (i < n && sql[i] == '.') {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            }
            // The exponent is taken only when a digit follows, after an optional sign. Otherwise
            // the letter starts the next token: 12ELSE gives the Number 12 and the Word ELSE.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (c == '?') {
            ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            push(TokenKind::Param, start, i);
        } else {
            // Pairs are tried before single characters, or "||" would come out as two tokens and
            // never match as concatenation.
            static constexpr std::string_view two[] = {"||", ":=", "<=", ">=", "<>", "!=", "=>"};
            bool matched = false;
            for (auto t : two) {
                if (sql.substr(i, 2) == t) {
                    i += 2;
                    matched = true;
                    break;
                }
            }
            if (!matched) ++i;
            push(TokenKind::Punct, start, i);
        }
    }
    return out;
}

std::string join(const std::vector<Token>& tokens) {
    std::string r;
    for (const auto& t : tokens) r += t.text;
    return r;
}

// Needs a token that still has its quotes, as the first character tells which quote is doubled:
// "a""b" gives a"b.
std::string unquote(const Token& t) {
    const char q = t.text.front();
    std::string r;
    for (size_t i = 1; i + 1 < t.text.size(); ++i) {
        r += t.text[i];
        if (t.text[i] == q) ++i;  // a doubled quote
    }
    return r;
}

std::string quote_ident(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        r += c;
        if (c == '"') r += '"';
    }
    return r + "\"";
}

}  // namespace db::oracle
