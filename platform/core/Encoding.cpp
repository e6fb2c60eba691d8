/*
 * Converts text between UTF-8, code points and Windows-1252 bytes. Reading UTF-8 goes through
 * next_code_point and writing it through utf8_append, so both directions share one set of validity
 * rules. Bad input does not stop a conversion: it turns into U+FFFD, or into '?' on the way to
 * Windows-1252. The two byte conversions first ask is_ascii, because plain ASCII can be copied as
 * it is.
 */
#include "platform/core/Encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 control of that value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F a byte equals its code point; the rest are searched in kHigh, where U+20AC
// at index 0 gives 0x80. Returns -1 when no byte exists.
int cp1252_byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one code point at s[i], advancing i; malformed input yields U+FFFD for one byte.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    // The caller guarantees i < s.size(). The unsigned cast keeps bytes from 0x80 up from becoming
    // negative.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte tells how many bytes follow, and min is the smallest value that needs that
    // length.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return kReplacement; }
    // A sequence cut off by the end of the text gives one U+FFFD for each byte left, as the loose
    // continuation bytes fail in turn.
    if (i + extra >= s.size()) { ++i; return kReplacement; }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so a good character after it survives: C3 41 gives U+FFFD
        // and then A.
        if ((b & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below 0x80), surrogates and values past the
    // Unicode limit.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += extra + 1;
    return cp;
}

}  // namespace

void utf8_append(std::string& out, char32_t cp) {
    // Replaced before encoding, so the bytes added are valid UTF-8 whatever the caller passes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room for the whole result.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out += next_code_point(s, i);
    return out;
}

std::string utf8_encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) utf8_append(out, cp);
    return out;
}

bool is_ascii(std::string_view s) {
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    const char* p = s.data();
    size_t n = s.size();
    // Collects the bits of every byte and tests them once at the end. Byte order does not matter
    // because the mask checks all eight positions; empty text counts as ASCII.
    uint64_t seen = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        // Copied with memcpy because p may not be aligned for a 64-bit read.
        std::memcpy(&word, p, 8);
        seen |= word;
    }
    for (; n > 0; ++p, --n) seen |= static_cast<unsigned char>(*p);
    return (seen & kHighBits) == 0;
}

std::string utf8_to_cp1252(std::string_view s) {
    if (is_ascii(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Malformed UTF-8 arrives as U+FFFD, which has no byte in the table, so it also ends as
        // '?'.
        const int b = cp1252_byte(next_code_point(s, i));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

char32_t cp1252_char(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

std::string cp1252_to_utf8(std::string_view bytes) {
    if (is_ascii(bytes)) return std::string(bytes);
    std::string out;
    // A first estimate only: byte 0x80 grows to the three bytes of U+20AC.
    out.reserve(bytes.size());
    for (char c : bytes) utf8_append(out, cp1252_char(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace core
