/*
 * Turns UTF-8 text into single printer bytes or plain ASCII, and supplies the command that makes
 * the printer read those bytes alike. Both conversions decode to code points and try the same
 * steps in order: ASCII, a 96-entry table for U+00A0 to U+00FF, the typographic marks, then "?".
 * The command from select_table has to reach the printer before text encoded for the same table,
 * or the high bytes print as other characters.
 */
#include "platform/textprint/Charset.h"

#include "platform/core/Encoding.h"

namespace textprint {

namespace {

// U+00A0 to U+00FF in plain letters.
constexpr const char* kPlain[96] = {
    " ", "!", "c", "L", "$", "Y", "|", "S", "\"", "(C)", "a", "\"",
    "-", "-", "(R)", "-", "o", "+-", "2", "3", "'", "u", "P", ".",
    ",", "1", "o", "\"", "1/4", "1/2", "3/4", "?", "A", "A", "A", "A",
    "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U",
    "U", "Y", "Th", "ss", "a", "a", "a", "a", "a", "a", "ae", "c",
    "e", "e", "e", "e", "i", "i", "i", "i", "d", "n", "o", "o",
    "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

// U+00A0 to U+00FF in code page 850.
constexpr unsigned char kPc850[96] = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE,
    0xAA, 0xF0, 0xA9, 0xEE, 0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA,
    0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8, 0xB7, 0xB5, 0xB6, 0xC7,
    0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA,
    0x9A, 0xED, 0xE8, 0xE1, 0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87,
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B, 0xD0, 0xA4, 0x95, 0xA2,
    0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// Marks of the typographer beyond Latin-1, in their plain forms.
const char* plain_mark(char32_t c) {
    // nullptr means no plain form is known, which both callers turn into "?". A mark may grow: one
    // ellipsis becomes three characters, so later text on the line shifts.
    switch (c) {
        case U'\u2018': case U'\u2019': case U'\u201A': return "'";
        case U'\u201C': case U'\u201D': case U'\u201E': return "\"";
        case U'\u2013': case U'\u2014': return "-";
        case U'\u2026': return "...";
        case U'\u20AC': return "EUR";
        case U'\u2022': return "*";
        default: return nullptr;
    }
}

}  // namespace

std::string transliterate(std::string_view utf8) {
    std::string out;
    for (char32_t c : core::utf8_decode(utf8)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xA0 && c <= 0xFF) {
            // The range test keeps the index within 0 to 95. For "ç", U+00E7, it is 0xE7 - 0xA0 =
            // 71: "c" here, 0x87 in kPc850.
            out += kPlain[c - 0xA0];
        } else if (const char* mark = plain_mark(c)) {
            out += mark;
        } else {
            out += '?';
        }
    }
    return out;
}

std::string encode(std::string_view utf8, CharacterTable table) {
    if (table == CharacterTable::Transliterated) return transliterate(utf8);
    std::string out;
    for (char32_t c : core::utf8_decode(utf8)) {
        // ASCII control characters pass through unchanged; a caller that must keep them from the
        // printer filters the result.
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c >= 0xA0 && c <= 0xFF)
            out += static_cast<char>(kPc850[c - 0xA0]);
        else if (const char* mark = plain_mark(c))
            out += mark;
        else
            out += '?';
    }
    return out;
}

std::string select_table(CharacterTable table) {
    constexpr char ESC = 27;
    // The command contains zero bytes, so it is built from a character list; a C string literal
    // would end at the first zero.
    switch (table) {
        case CharacterTable::Transliterated: return {};
        // Table 1 assigned code page 850, then table 1 chosen.
        case CharacterTable::Pc850: return {ESC, '(', 't', 3, 0, 1, 3, 0, ESC, 't', 1};
    }
    return {};
}

}  // namespace textprint
