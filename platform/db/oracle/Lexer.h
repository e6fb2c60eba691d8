#pragma once
// Splits Oracle SQL text into tokens that keep their exact source text, so a rewrite can
// change some tokens and write the others back untouched.
#include <string>
#include <string_view>
#include <vector>

namespace db::oracle {

enum class TokenKind {
    Word,         // unquoted identifier or keyword
    QuotedIdent,  // "Name" (text keeps the quotes)
    String,       // 'text' (text keeps the quotes)
    Number,       // 12, 1.5, .5, 1e3
    Param,        // ?N
    Punct,        // operators and punctuation: ( ) , ; . || := <= >= <> != and single chars
    Space,        // blanks, line ends and comments: they only separate tokens
};

struct Token {
    TokenKind kind;
    std::string text;

    bool is_word(std::string_view upper) const;  // a Word equal to upper, ignoring case
    bool is_punct(std::string_view p) const { return kind == TokenKind::Punct && text == p; }
    std::string upper() const;                   // the text in upper case (ASCII)
};

// Raises EDatabaseError on an unterminated quote or comment.
std::vector<Token> tokenize(std::string_view sql);

// The tokens written back as text.
std::string join(const std::vector<Token>& tokens);

std::string ascii_upper(std::string_view s);

// The text of a "quoted" identifier or a 'string' token without its quotes (doubled quotes undone).
std::string unquote(const Token& t);

// A double-quoted identifier for a name.
std::string quote_ident(std::string_view name);

}  // namespace db::oracle
