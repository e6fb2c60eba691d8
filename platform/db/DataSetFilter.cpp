/*
 * Turns a filter text into a tree of conditions and tests that tree against the field values of a
 * row. parse_filter cuts the text into tokens and descends through them by precedence: OR binds
 * loosest, then AND, then NOT, then a single comparison or a group in parentheses. evaluate_filter
 * walks the tree and asks the caller's lookup for a field when a condition needs it, so the tree
 * holds names and literals but no row data. A text that cannot be read raises EDatabaseError while
 * it is being parsed.
 */
#include "platform/db/DataSetFilter.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace db {

// A node uses only the members of its kind: And and Or take a and b, Not takes a, the two null
// tests take left, and Compare takes op, left and right.
struct FilterExpr {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    std::string op;  // for Compare
    // Operands of a comparison: a field name or a literal.
    struct Operand {
        // Chooses between the two members below: the literal is used only when this is false.
        bool is_field = false;
        std::string field;
        Variant literal;
    } left, right;
    std::shared_ptr<const FilterExpr> a, b;
};

namespace {

struct Token {
    enum Kind { Name, Number, Text, Op, LParen, RParen, End } kind;
    std::string text;
};

// The closing End token lets the parser look at the current token without a bounds check.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(' || c == ')') {
            out.push_back({c == '(' ? Token::LParen : Token::RParen, std::string(1, c)});
            ++i;
        } else if (c == '\'') {
            std::string text;
            size_t j = i + 1;
            for (;;) {
                if (j >= s.size()) throw EDatabaseError("texto sem fim no filtro: " + s);
                if (s[j] == '\'') {
                    // A doubled quote stands for one quote inside the text, and a lone one closes
                    // it: 'a''b' gives a'b.
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s[j++];
            }
            out.push_back({Token::Text, text});
            i = j + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '.') && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // The first character, a digit, a sign or a dot, is accepted already. Further dots are
            // taken without counting them; number_of decides whether the whole token is a number.
            size_t j = i + 1;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            out.push_back({Token::Number, s.substr(i, j - i)});
            i = j;
        } else if (c == '<' || c == '>' || c == '=') {
            std::string op(1, c);
            // Two-character operators are taken whole, so A<=5 gives A, <= and 5 rather than a <
            // followed by a stray =.
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) op += s[i + 1];
            out.push_back({Token::Op, op});
            i += op.size();
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '[' || c == '"') {
            if (c == '[' || c == '"') {
                const char close = c == '[' ? ']' : '"';
                // The name is taken as it stands between its delimiters, so it can hold spaces, as
                // in [Unit price], but not the closing delimiter itself.
                const size_t e = s.find(close, i + 1);
                if (e == std::string::npos) throw EDatabaseError("nome de campo sem fim no filtro: " + s);
                out.push_back({Token::Name, s.substr(i + 1, e - i - 1)});
                i = e + 1;
            } else {
                size_t j = i;
                // A dot belongs to the name: T.CODE is one token and reaches the lookup whole.
                while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$' ||
                                        s[j] == '#' || s[j] == '.'))
                    ++j;
                out.push_back({Token::Name, s.substr(i, j - i)});
                i = j;
            }
        } else {
            throw EDatabaseError("caractere inesperado '" + std::string(1, c) + "' no filtro: " + s);
        }
    }
    out.push_back({Token::End, ""});
    return out;
}

// Recursive descent: each rule starts at t_[i_] and leaves i_ on the first token it did not use.
// No rule steps past End, which keeps i_ within the list.
class Parser {
public:
    Parser(const std::string& text) : text_(text), t_(tokenize(text)) {}

    std::shared_ptr<const FilterExpr> parse() {
        auto e = disjunction();
        // A = 1 B = 2 is refused here at B: the comparison ends after 1, and no AND or OR joins
        // the rest to it.
        if (t_[i_].kind != Token::End) fail("inesperado: " + t_[i_].text);
        return e;
    }

private:
    // A whole number as an integer while it fits, else (or with its one '.') as a double.
    Variant number_of(const std::string& text) const {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // 12 becomes an integer, while 99999999999999999999 does not fit in 64 bits and goes on to
        // be read as a double.
        if (text.find('.') == std::string::npos) {
            int64_t whole = 0;
            const auto [end, ec] = std::from_chars(first, last, whole);
            if (ec == std::errc() && end == last) return Variant::FromInt64(whole);
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(first, last, d);
        // The whole token has to be used: 1.2.3 is read as 1.2, which leaves end short of last,
        // and is refused.
        if (ec != std::errc() || end != last) fail("o número " + text + " não pode ser lido");
        return Variant(d);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw EDatabaseError("filtro inválido (" + why + "): " + text_);
    }
    // Only a Name token can be a keyword, so the quoted text 'or' stays a value. Letter case does
    // not matter.
    bool keyword(const char* w) const { return t_[i_].kind == Token::Name && SameText(t_[i_].text, w); }

    // Each side is a whole conjunction, so A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2 AND
    // C = 3). Repeated ORs group from the left.
    std::shared_ptr<const FilterExpr> disjunction() {
        auto left = conjunction();
        while (keyword("or")) {
            ++i_;
            auto e = std::make_shared<FilterExpr>();
            e->kind = FilterExpr::Or;
            e->a = left;
            e->b = conjunction();
            left = e;
        }
        return left;
    }
    std::shared_ptr<const FilterExpr> conjunction() {
        auto left = negation();
        while (keyword("and")) {
            ++i_;
            auto e = std::make_shared<FilterExpr>();
            e->kind = FilterExpr::And;
            e->a = left;
            e->b = negation();
            left = e;
        }
        return left;
    }
    // NOT takes just the next condition or group: NOT A = 1 AND B = 2 groups as (NOT A = 1) AND B
    // = 2. It calls itself, so NOT can be repeated.
    std::shared_ptr<const FilterExpr> negation() {
        if (keyword("not")) {
            ++i_;
            auto e = std::make_shared<FilterExpr>();
            e->kind = FilterExpr::Not;
            e->a = negation();
            return e;
        }
        // Parentheses hold a whole condition, not an operand: (A) = 1 fails inside the group,
        // where A has no comparison.
        if (t_[i_].kind == Token::LParen) {
            ++i_;
            auto e = disjunction();
            if (t_[i_].kind != Token::RParen) fail("falta ')'");
            ++i_;
            return e;
        }
        return comparison();
    }
    FilterExpr::Operand operand() {
        FilterExpr::Operand o;
        const Token& t = t_[i_];
        if (t.kind == Token::Name) {
            // A = NULL can be parsed, but it is false on every row; IS NULL is the test that finds
            // nulls.
            if (SameText(t.text, "null")) {
                o.literal = Variant::Null();
            } else {
                o.is_field = true;
                o.field = t.text;
            }
        } else if (t.kind == Token::Number) {
            o.literal = number_of(t.text);
        } else if (t.kind == Token::Text) {
            o.literal = Variant(t.text);
        } else {
            fail("falta um campo ou um valor");
        }
        ++i_;
        return o;
    }
    std::shared_ptr<const FilterExpr> comparison() {
        auto e = std::make_shared<FilterExpr>();
        e->left = operand();
        if (keyword("is")) {
            ++i_;
            e->kind = FilterExpr::IsNull;
            if (keyword("not")) {
                ++i_;
                e->kind = FilterExpr::IsNotNull;
            }
            if (!keyword("null")) fail("falta NULL depois de IS");
            ++i_;
            return e;
        }
        if (t_[i_].kind != Token::Op) fail("falta uma comparação");
        e->op = t_[i_++].text;
        e->right = operand();
        return e;
    }

    // A reference, kept for the error messages: the text must outlive the parser, as it does in
    // parse_filter.
    const std::string& text_;
    std::vector<Token> t_;
    size_t i_ = 0;
};

Variant value_of(const FilterExpr::Operand& o, const FieldLookup& field) {
    return o.is_field ? field(o.field) : o.literal;
}

// Dates and booleans count as numbers here, so they are compared through AsFloat and not as texts.
bool is_number(const Variant& v) { return v.IsNumeric() || v.Type() == VarType::Date || v.Type() == VarType::Boolean; }

}  // namespace

std::shared_ptr<const FilterExpr> parse_filter(const std::string& expression) { return Parser(expression).parse(); }

int compare_values(const Variant& a, const Variant& b, bool case_insensitive) {
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return -2;
    if (is_number(a) && is_number(b)) {
        const double x = a.AsFloat(), y = b.AsFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (is_number(a) != is_number(b)) {
        // A text against a number: compare as numbers when the text is one.
        double x = 0, y = 0;
        // The text '10' against the number 9 gives 1, where comparing texts would put '10' before
        // '9'. A text such as 'abc' fails the conversion, and both values are then compared as
        // texts.
        const bool ok_a = is_number(a) ? (x = a.AsFloat(), true) : TryStrToFloat(a.AsString(), x);
        const bool ok_b = is_number(b) ? (y = b.AsFloat(), true) : TryStrToFloat(b.AsString(), y);
        if (ok_a && ok_b) return x < y ? -1 : (x > y ? 1 : 0);
    }
    const std::string x = case_insensitive ? AnsiUpperCase(a.AsString()) : a.AsString();
    const std::string y = case_insensitive ? AnsiUpperCase(b.AsString()) : b.AsString();
    const int c = x.compare(y);
    // std::string::compare promises only a sign, so the result is reduced to -1, 0 or 1; passed on
    // raw, a -2 would be taken for a null.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool evaluate_filter(const FilterExpr& e, const FieldLookup& field) {
    switch (e.kind) {
        case FilterExpr::And:
            // The right side is evaluated only when the left one holds, so its fields may not be
            // looked up at all; Or skips it when the left one holds.
            return evaluate_filter(*e.a, field) && evaluate_filter(*e.b, field);
        case FilterExpr::Or:
            return evaluate_filter(*e.a, field) || evaluate_filter(*e.b, field);
        case FilterExpr::Not:
            // A comparison with null counts as plain false, so NOT makes it true: with A null, NOT
            // (A = 5) accepts the row while A <> 5 does not.
            return !evaluate_filter(*e.a, field);
        case FilterExpr::IsNull:
            return value_of(e.left, field).IsNullOrEmpty();
        case FilterExpr::IsNotNull:
            return !value_of(e.left, field).IsNullOrEmpty();
        case FilterExpr::Compare: {
            const int c = compare_values(value_of(e.left, field), value_of(e.right, field));
            // This has to come before the operators: -2 is below zero and not zero, so with A null
            // both A < 5 and A <> 5 would hold.
            if (c == -2) return false;  // a comparison with null is never true
            if (e.op == "=") return c == 0;
            if (e.op == "<>") return c != 0;
            if (e.op == "<") return c < 0;
            if (e.op == "<=") return c <= 0;
            if (e.op == ">") return c > 0;
            if (e.op == ">=") return c >= 0;
            return false;
        }
    }
    return false;
}

}  // namespace db
