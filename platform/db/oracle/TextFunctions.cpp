// Oracle's text functions: ||, NVL, DECODE, INSTR, SUBSTR, LPAD, RPAD, REPLACE, UPPER, LOWER,
// TRIM, LTRIM, RTRIM and a case-sensitive LIKE. An empty result is NULL, as in Oracle.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Names.h"
#include "platform/db/oracle/Utf8.h"

namespace db::oracle {

namespace {

// NULL decodes to an empty sequence here, so a caller that must tell NULL from an empty text has
// to test is_null first.
std::u32string chars_of(sqlite3_value* v) { return decode_utf8(text_of(v).value_or("")); }

// A text argument as bytes: SQLite's own when it is stored as text, else converted into `keep`.
std::string_view text_arg(sqlite3_value* v, std::string& keep) {
    // The returned view points either at SQLite's bytes for this argument or into `keep`, so each
    // argument needs a `keep` of its own that lives as long as the view is read.
    if (auto t = stored_text(v)) return *t;
    keep = text_of(v).value_or("");
    return keep;
}

// Positions count characters; a text of ASCII alone has one byte per character, so the
// functions below work on its bytes without decoding.
template <typename Text>
void substr_of(sqlite3_context* c, const Text& s, int argc, sqlite3_value** argv) {
    const auto n = static_cast<int64_t>(s.size());
    int64_t pos = integer_of(argv[1]);
    if (pos == 0) pos = 1;
    // A negative position counts back from the end: for 'ABCDE' a position of -2 gives 5 - 2 = 3,
    // which starts at 'D'. A position of -6 gives -1, before the text, and the result is NULL.
    const int64_t start = pos > 0 ? pos - 1 : n + pos;
    if (start < 0 || start >= n) return sqlite3_result_null(c);
    int64_t len = n - start;
    if (argc > 2) {
        const int64_t want = integer_of(argv[2]);
        if (want < 1) return sqlite3_result_null(c);
        // Taking the smaller of the two keeps the cut inside the text, and no start + length sum
        // is formed that a huge requested length could overflow.
        len = std::min(len, want);
    }
    // The view case can pass a slice of the argument's bytes straight on, while decoded characters
    // have to be encoded again first.
    if constexpr (std::is_same_v<Text, std::string_view>) {
        result_text(c, s.substr(static_cast<size_t>(start), static_cast<size_t>(len)));
    } else {
        result_text(c, encode_utf8(s.substr(static_cast<size_t>(start), static_cast<size_t>(len))));
    }
}

// Sizes are in units of Text, bytes for an ASCII view and code points for a decoded text, so both
// the text and the filler must come in the same form.
template <typename Text>
void pad_of(sqlite3_context* c, const Text& s, int64_t width, const Text& filler, bool left) {
    // An empty filler has to stop here, because the fill loop takes a remainder by its size. A
    // width below 1 must also go before the cast to an unsigned type.
    if (width < 1 || filler.empty()) return sqlite3_result_null(c);
    // The limit is checked before the result is built, so one call cannot ask for an enormous
    // string.
    if (width > 1000000) throw EDatabaseError("largura de preenchimento fora do intervalo (máximo 1000000): " + std::to_string(width));
    const auto w = static_cast<size_t>(width);
    // Bytes are read in place and the result built in a string of its own.
    using Owned = std::conditional_t<std::is_same_v<Text, std::string_view>, std::string, Text>;
    Owned out;
    // A text already wide enough is cut to its first characters on both sides' functions:
    // LPAD('ABCDE', 3) gives 'ABC', not 'CDE'.
    if (s.size() >= w) {
        out = Owned(s.substr(0, w));
    } else {
        // The filler repeats and may stop partway: LPAD('7', 6, 'ab') needs 5 characters, gets
        // 'ababa' and returns 'ababa7'. The subtraction cannot wrap, since this branch has
        // s.size() below w.
        Owned fill;
        while (fill.size() < w - s.size()) fill += filler[fill.size() % filler.size()];
        out = left ? fill + Owned(s) : Owned(s) + fill;
    }
    if constexpr (std::is_same_v<Text, std::string_view>) {
        result_text(c, out);
    } else {
        result_text(c, encode_utf8(out));
    }
}

bool any_null(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (is_null(argv[i])) return true;
    }
    return false;
}

// A NULL side counts as an empty text, so joining 'A' with NULL gives 'A'. Both buffers stay alive
// until the two views have been appended.
void concat(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) {
    std::string k0, k1;
    const std::string_view a = is_null(argv[0]) ? std::string_view() : text_arg(argv[0], k0);
    const std::string_view b = is_null(argv[1]) ? std::string_view() : text_arg(argv[1], k1);
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    result_text(c, out);
}

// The chosen argument is returned as the value it is, so a number stays a number instead of
// passing through text.
void nvl(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) {
    sqlite3_result_value(c, is_null(argv[0]) ? argv[1] : argv[0]);
}

bool is_numeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// DECODE's comparison: NULL matches NULL; a number compares as a number.
bool decode_equal(sqlite3_value* a, sqlite3_value* b) {
    // Past this line neither side is NULL, and the typed comparisons below depend on that.
    if (is_null(a) || is_null(b)) return is_null(a) && is_null(b);
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    // Two integers are compared directly as 64-bit values, without the cost of building decimals.
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) return *stored_text(a) == *stored_text(b);
    // One numeric side is enough to compare both as decimals, so a text on the other side goes
    // through number_of too. Equality is by sign and digits, which relies on number_of giving one
    // digit form per value.
    if (is_numeric(a) || is_numeric(b)) {
        const Decimal x = number_of(a), y = number_of(b);
        return x.negative == y.negative && x.int_digits == y.int_digits &&
               x.frac_digits == y.frac_digits;
    }
    return *text_of(a) == *text_of(b);
}

void decode(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    // The function is registered for any number of arguments, so the minimum is enforced here.
    if (argc < 3) throw EDatabaseError("DECODE precisa de pelo menos 3 argumentos");
    int i = 1;
    // Arguments after the first go in pairs of search and result, and the first match wins. With 6
    // arguments i stops at 5, which is the unpaired default; with 5 arguments it also stops at 5,
    // past the end, and the result is NULL.
    for (; i + 1 < argc; i += 2) {
        if (decode_equal(argv[0], argv[i])) {
            sqlite3_result_value(c, argv[i + 1]);
            return;
        }
    }
    if (i < argc) {
        sqlite3_result_value(c, argv[i]);  // the default
    } else {
        sqlite3_result_null(c);
    }
}

void instr(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    if (any_null(argc, argv)) return sqlite3_result_null(c);
    // Both texts are decoded because the answer is a position in characters, which byte offsets
    // would not give for accented text.
    const std::u32string s = chars_of(argv[0]), sub = chars_of(argv[1]);
    const int64_t pos = argc > 2 ? integer_of(argv[2]) : 1;
    const int64_t occurrence = argc > 3 ? integer_of(argv[3]) : 1;
    if (occurrence < 1) throw EDatabaseError("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
    const auto n = static_cast<int64_t>(s.size()), m = static_cast<int64_t>(sub.size());
    int64_t found = 0;
    if (pos > 0) {
        // The scan moves one character at a time, so overlapping matches count: INSTR('AAAA',
        // 'AA', 1, 2) finds matches at 1 and 2 and returns 2.
        for (int64_t i = pos - 1; i + m <= n; ++i) {
            if (s.compare(static_cast<size_t>(i), static_cast<size_t>(m), sub) == 0 && ++found == occurrence) {
                return sqlite3_result_int64(c, i + 1);
            }
        }
    } else if (pos < 0) {
        // A negative position searches backwards, starting no later than the last place where the
        // search text still fits. INSTR('ABCABC', 'B', -3) starts at index min(3, 5) = 3, passes
        // 'A' and 'C', and returns 2.
        for (int64_t i = std::min(n + pos, n - m); i >= 0; --i) {
            if (s.compare(static_cast<size_t>(i), static_cast<size_t>(m), sub) == 0 && ++found == occurrence) {
                return sqlite3_result_int64(c, i + 1);
            }
        }
    }
    // Position 0 enters neither loop and ends here, with the same 0 as a search that finds
    // nothing.
    sqlite3_result_int64(c, 0);
}

void substr(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    if (any_null(argc, argv)) return sqlite3_result_null(c);
    // A stored text is cut in place: no copy of it per row.
    std::string keep;
    const std::string_view s = text_arg(argv[0], keep);
    // This call cuts bytes of the view in place; the one below cuts decoded characters, so that a
    // cut never falls inside a multi-byte character.
    if (core::is_ascii(s)) return substr_of(c, s, argc, argv);
    substr_of(c, decode_utf8(s), argc, argv);
}

void pad(sqlite3_context* c, int argc, sqlite3_value** argv, bool left) {
    if (any_null(argc, argv)) return sqlite3_result_null(c);
    std::string k0, k2;
    const std::string_view s = text_arg(argv[0], k0);
    const int64_t width = integer_of(argv[1]);
    const std::string_view filler = argc > 2 ? text_arg(argv[2], k2) : std::string_view(" ");
    // Both texts must be ASCII for the byte path. A single accented character in the filler sends
    // both through decoding, as the width would otherwise count its bytes.
    if (core::is_ascii(s) && core::is_ascii(filler)) return pad_of(c, s, width, filler, left);
    pad_of(c, decode_utf8(s), width, decode_utf8(filler), left);
}

void lpad(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) { pad(c, argc, argv, true); }
void rpad(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) { pad(c, argc, argv, false); }

// Each character maps to exactly one other, so the count of characters stays the same, though the
// text is encoded afresh.
void change_case(sqlite3_context* c, sqlite3_value* v, char32_t (*f)(char32_t)) {
    if (is_null(v)) return sqlite3_result_null(c);
    std::u32string s = chars_of(v);
    std::transform(s.begin(), s.end(), s.begin(), f);
    result_text(c, encode_utf8(s));
}

void upper(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) { change_case(c, argv[0], upper_char); }
void lower(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) { change_case(c, argv[0], lower_char); }

void trim_sides(sqlite3_context* c, int argc, sqlite3_value** argv, bool leading, bool trailing) {
    if (any_null(argc, argv)) return sqlite3_result_null(c);
    const std::u32string s = chars_of(argv[0]);
    // The second argument is a set of characters, not a prefix to match whole: LTRIM('xyxA', 'xy')
    // gives 'A'.
    const std::u32string set = argc > 1 ? chars_of(argv[1]) : U" ";
    size_t b = 0, e = s.size();
    if (leading) {
        while (b < e && set.find(s[b]) != std::u32string::npos) ++b;
    }
    // The leading pass runs first and e never drops below b, so a text made only of trimmed
    // characters ends as an empty range and the subtraction below cannot wrap.
    if (trailing) {
        while (e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
    }
    result_text(c, encode_utf8(s.substr(b, e - b)));
}

void trim(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) { trim_sides(c, argc, argv, true, true); }
void ltrim(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) { trim_sides(c, argc, argv, true, false); }
void rtrim(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) { trim_sides(c, argc, argv, false, true); }

// One element of a LIKE pattern: a literal character, _ (any one) or % (any run).
struct LikeElement {
    enum Kind { Literal, One, Run } kind;
    // Compared with the text only for a Literal; a Run stores 0 here and a One stores its
    // underscore.
    char32_t ch;
};

std::vector<LikeElement> like_pattern(const std::u32string& p, std::optional<char32_t> esc) {
    std::vector<LikeElement> out;
    for (size_t i = 0; i < p.size(); ++i) {
        // The escape is tested before % and _, so the character after it is taken literally
        // whatever it is. An escape that ends the pattern has nothing to protect and is an error.
        if (esc && p[i] == *esc) {
            if (++i >= p.size()) {
                throw EDatabaseError("ORA-01424: missing or illegal character following the escape character");
            }
            out.push_back({LikeElement::Literal, p[i]});
        } else if (p[i] == U'%') {
            // Neighbouring % signs become one Run, as 'a%%b' matches the same texts as 'a%b'.
            if (out.empty() || out.back().kind != LikeElement::Run) out.push_back({LikeElement::Run, 0});
        } else {
            out.push_back({p[i] == U'_' ? LikeElement::One : LikeElement::Literal, p[i]});
        }
    }
    return out;
}

// Greedy match that backtracks only to the last %: time bounded by pattern x text.
bool like_match(const std::vector<LikeElement>& p, const std::u32string& s) {
    size_t pi = 0, si = 0;
    // `star` is the pattern index of the last % seen and `star_s` the text index where the attempt
    // after it began; npos means there is no % to fall back on.
    size_t star = std::u32string::npos, star_s = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == LikeElement::Run) {
            star = pi++;
            star_s = si;
        } else if (pi < p.size() && (p[pi].kind == LikeElement::One || p[pi].ch == s[si])) {
            ++pi;
            ++si;
        } else if (star != std::u32string::npos) {
            // On a mismatch the last % swallows one more character and the pattern resumes just
            // after it. For '%ab' against 'aab', 'b' fails at index 1, the retry starts there and
            // then matches 'ab'.
            pi = star + 1;
            si = ++star_s;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == LikeElement::Run) ++pi;
    // With the text used up, only a trailing % may remain: 'a%' matches 'a', while 'a_' does not.
    return pi == p.size();
}

// SQLite calls like(pattern, text[, escape]) for "text LIKE pattern [ESCAPE e]".
void like(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    if (any_null(argc, argv)) return sqlite3_result_null(c);
    std::optional<char32_t> esc;
    if (argc > 2) {
        const std::u32string e = chars_of(argv[2]);
        // The length is counted after decoding, so one accented character of several bytes is a
        // valid escape.
        if (e.size() != 1) throw EDatabaseError("ORA-01425: escape character must be character string of length 1");
        esc = e[0];
    }
    sqlite3_result_int(c, like_match(like_pattern(chars_of(argv[0]), esc), chars_of(argv[1])) ? 1 : 0);
}

// REPLACE(s, search [, replacement]): a NULL search leaves s as it is, a NULL or missing
// replacement removes every occurrence (an empty text is NULL).
void replace(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState& st) {
    if (is_null(argv[0])) return sqlite3_result_null(c);
    std::string k0, k1, k2;
    const std::string_view s = text_arg(argv[0], k0);
    const std::string_view search = is_null(argv[1]) ? std::string_view() : text_arg(argv[1], k1);
    // The empty search must leave here: it would be found at every position without moving `from`
    // on, and the loop below would never end.
    if (search.empty() || s.find(search) == std::string_view::npos) {
        // Nothing to replace: a text comes back as it is, without a copy of ours.
        if (!s.empty() && sqlite3_value_type(argv[0]) == SQLITE_TEXT) return sqlite3_result_value(c, argv[0]);
        // A number, for example, comes this way and is returned as text, so the result type does
        // not depend on whether a match was found.
        return result_text(c, std::string(s));
    }
    const std::string_view with = argc > 2 && !is_null(argv[2]) ? text_arg(argv[2], k2) : std::string_view();
    // The buffer belongs to the engine state and is reused from call to call, so it must be
    // cleared before use and holds nothing to rely on afterwards.
    std::string& out = st.scratch;
    out.clear();
    size_t from = 0;
    // The search goes on after the matched text and never looks into what was inserted:
    // REPLACE('aaa', 'aa', 'a') gives 'aa'.
    for (size_t at = s.find(search); at != std::string_view::npos; at = s.find(search, from)) {
        out.append(s.substr(from, at - from)).append(with);
        from = at + search.size();
    }
    out.append(s.substr(from));
    result_text(c, out);
}

// The text without any of the characters of the second argument (a literal the translation
// writes for a chain of REPLACE calls that each remove one character): what the chain gives.
void remove_chars(sqlite3_context* c, int, sqlite3_value** argv, EngineState& st) {
    if (is_null(argv[0])) return sqlite3_result_null(c);
    std::string k0, k1;
    const std::string_view s = text_arg(argv[0], k0);
    const std::string_view chars = is_null(argv[1]) ? std::string_view() : text_arg(argv[1], k1);
    const size_t first = s.find_first_of(chars);
    if (chars.empty() || first == std::string_view::npos) {
        if (!s.empty() && sqlite3_value_type(argv[0]) == SQLITE_TEXT) return sqlite3_result_value(c, argv[0]);
        return result_text(c, std::string(s));
    }
    std::string& out = st.scratch;
    // Everything before the first hit is copied at once and the loop starts just after it.
    // Matching is byte by byte, so each character of the set must be a single byte: '1.2-3'
    // without '.-' gives '123'.
    out.assign(s.substr(0, first));
    for (size_t i = first + 1; i < s.size(); ++i) {
        if (chars.find(s[i]) == std::string_view::npos) out += s[i];
    }
    result_text(c, out);
}

}  // namespace

// Each accepted argument count is registered separately, so SQLite can refuse the others; DECODE
// alone passes -1 for any count. Registering LIKE also changes the LIKE operator, which SQLite
// evaluates through the function of that name.
void install_text_functions(sqlite3* h, const std::shared_ptr<EngineState>& st) {
    add_function(h, st, std::string(kConcatFunction).c_str(), 2, true, concat);
    add_function(h, st, "NVL", 2, true, nvl);
    add_function(h, st, "DECODE", -1, true, decode);
    for (int n : {2, 3, 4}) add_function(h, st, "INSTR", n, true, instr);
    for (int n : {2, 3}) {
        add_function(h, st, "SUBSTR", n, true, substr);
        add_function(h, st, "LPAD", n, true, lpad);
        add_function(h, st, "RPAD", n, true, rpad);
        add_function(h, st, "LIKE", n, true, like);
    }
    for (int n : {2, 3}) add_function(h, st, "REPLACE", n, true, replace);
    add_function(h, st, std::string(kRemoveCharsFunction).c_str(), 2, true, remove_chars);
    add_function(h, st, "UPPER", 1, true, upper);
    add_function(h, st, "LOWER", 1, true, lower);
    for (int n : {1, 2}) {
        add_function(h, st, "TRIM", n, true, trim);
        add_function(h, st, "LTRIM", n, true, ltrim);
        add_function(h, st, "RTRIM", n, true, rtrim);
    }
}

}  // namespace db::oracle
