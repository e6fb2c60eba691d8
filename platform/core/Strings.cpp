// Text routines of the platform over UTF-8: positions and lengths count code points.
#include <algorithm>

#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"

namespace {

// The cast matters where char is signed: the bytes of accented letters, 0x80 and up, would be
// negative there, and Trim would take them for blanks.
bool is_blank_char(char c) { return static_cast<unsigned char>(c) <= ' '; }
// In UTF-8 each byte of a character after its first has the form 10xxxxxx, so the other bytes mark
// where code points start.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the code point with the given 0-based index (s.size() when past the end).
std::size_t byte_offset(std::string_view s, int index) {
    std::size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        // Only a byte that starts a code point is counted: in "ação" index 2 is at byte 3, as ç
        // takes two bytes.
        if (!is_continuation(s[i])) {
            if (n == index) return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

// Upper-case partner of an accented Latin letter (Windows-1252 repertoire); 0 when none.
char32_t accented_upper(char32_t cp) {
    // These letters lie 0x20 above their capitals; 0xF7 is the division sign, and the capital of
    // 0xFF lies outside the block. Both letters of each pair take two bytes in UTF-8, which
    // StringReplace relies on.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    switch (cp) {
        case 0xFF: return 0x178;
        case 0x161: return 0x160;
        case 0x153: return 0x152;
        case 0x17E: return 0x17D;
        default: return 0;
    }
}

char32_t accented_lower(char32_t cp) {
    // 0xD7 is the multiplication sign, not a letter.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    switch (cp) {
        case 0x178: return 0xFF;
        case 0x160: return 0x161;
        case 0x152: return 0x153;
        case 0x17D: return 0x17E;
        default: return 0;
    }
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && is_blank_char(s[i])) ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && is_blank_char(s[n - 1])) --n;
    return s.substr(0, n);
}

// Works byte by byte on UTF-8 because the bytes of an accented letter are all 0x80 or above and
// stay as they are.
std::string UpperCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = ascii_upper(c);
    return out;
}

std::string LowerCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = ascii_lower(c);
    return out;
}

std::string AnsiUpperCase(const std::string& s) {
    std::u32string cps = core::utf8_decode(s);
    for (char32_t& cp : cps) {
        if (cp >= 'a' && cp <= 'z') cp -= 32;
        else if (char32_t u = accented_upper(cp)) cp = u;
    }
    return core::utf8_encode(cps);
}

std::string AnsiLowerCase(const std::string& s) {
    std::u32string cps = core::utf8_decode(s);
    for (char32_t& cp : cps) {
        if (cp >= 'A' && cp <= 'Z') cp += 32;
        else if (char32_t l = accented_lower(cp)) cp = l;
    }
    return core::utf8_encode(cps);
}

bool SameText(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

// Orders by upper-cased bytes, then by length, so a prefix comes first. Accented letters are not
// folded: "É" and "é" differ, for SameText too.
int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(ascii_upper(a[i]));
        const int cb = static_cast<unsigned char>(ascii_upper(b[i]));
        if (ca != cb) return ca - cb;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

std::string QuotedStr(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

int Length(std::string_view s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(c); }));
}

// An index below 1 counts as 1, and a count past the end gives what is left: Copy("ação", 2, 2) is
// "çã" and Copy("ação", 3, 9) is "ão".
std::string Copy(std::string_view s, int index, int count) {
    if (count <= 0) return {};
    const int start = index < 1 ? 0 : index - 1;
    const std::size_t from = byte_offset(s, start);
    if (from >= s.size()) return {};
    const std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, byte_offset(rest, count)));
}

int Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

// offset and result both count code points from the start of s, so PosEx("a", "banana", 3) is 4.
// The search itself runs on bytes, hence the conversion before and after it. An empty sub or an
// offset below 1 gives 0.
int PosEx(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1) return 0;
    const std::size_t from = byte_offset(s, offset - 1);
    if (from >= s.size()) return 0;
    const std::size_t at = s.find(sub, from);
    if (at == std::string_view::npos) return 0;
    return Length(s.substr(0, at)) + 1;
}

std::string Char(char32_t ch) {
    std::string out;
    core::utf8_append(out, ch);
    return out;
}

std::string StringOfChar(char32_t ch, int count) {
    const std::string one = Char(ch);
    std::string out;
    if (count <= 0) return out;
    out.reserve(one.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += one;
    return out;
}

std::string StringReplace(const std::string& s, const std::string& old_pattern,
                          const std::string& new_pattern, bool replace_all, bool ignore_case) {
    // An empty pattern would match without moving from forward, and the loop below would not end.
    if (old_pattern.empty()) return s;
    // Case folding of the letters we know keeps every byte length, so offsets carry over.
    // Malformed UTF-8 would not keep them: fold only a-z then.
    std::string hay = ignore_case ? AnsiUpperCase(s) : s;
    std::string needle = ignore_case ? AnsiUpperCase(old_pattern) : old_pattern;
    if (hay.size() != s.size() || needle.size() != old_pattern.size()) {
        hay = UpperCase(s);
        needle = UpperCase(old_pattern);
    }
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = hay.find(needle, from);
        if (at == std::string::npos) break;
        // Matches are found in the folded copy, but the text is taken from s so that it keeps its
        // case.
        out.append(s, from, at - from);
        out += new_pattern;
        // The search goes on after the match in the source, so inserted text is not searched
        // again: replacing "a" by "aa" ends, and "aaa" with "aa" replaced by "b" gives "ba".
        from = at + needle.size();
        if (!replace_all) break;
    }
    out.append(s, from, std::string::npos);
    return out;
}
