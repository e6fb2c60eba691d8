// Integer conversions of the platform: decimal with an optional sign, or hexadecimal with
// '$' or "0x"; leading blanks are skipped, anything else makes the text invalid.
#include <cstdio>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads blanks, a sign, a base prefix and digits in that order, so "-$10" is -16, while "12 " and
// a bare "$" are refused. out is written only on success.
bool parse_int64(const std::string& s, int64_t& out) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    // Accumulate as a negative number so that the minimum value fits.
    const int64_t limit = std::numeric_limits<int64_t>::min();
    int64_t acc = 0;
    for (; i < s.size(); ++i) {
        const int d = base == 16 ? hex_value(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (d < 0) return false;
        // Tells whether acc * base - d would pass the limit without computing it, as that could
        // overflow. With acc at -922337203685477580 in base 10, a digit 8 passes and lands on the
        // minimum, while 9 is refused.
        if (acc < (limit + d) / base) return false;
        acc = acc * base - d;
    }
    if (!negative) {
        // The minimum has no positive counterpart in int64_t, so 9223372036854775808 without a '-'
        // is refused.
        if (acc == limit) return false;
        acc = -acc;
    }
    out = acc;
    return true;
}

[[noreturn]] void invalid_integer(const std::string& s) {
    throw EConvertError(core::quoted_value(s) + " is not a valid integer value");
}

}  // namespace

std::string IntToStr(int64_t v) { return std::to_string(v); }

// digits is a least width, not a limit: 255 with 4 gives 00FF. A negative value shows its 64-bit
// two's complement, so -1 gives sixteen F's.
std::string IntToHex(int64_t v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits < 0 ? 0 : digits,
                  static_cast<unsigned long long>(v));
    return buf;
}

bool TryStrToInt64(const std::string& s, int64_t& out) { return parse_int64(s, out); }

bool TryStrToInt(const std::string& s, int& out) {
    int64_t v = 0;
    if (!parse_int64(s, v)) return false;
    // The range is checked on the 64-bit value, because the cast below would turn 4294967296 into
    // 0 without notice.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& s) {
    int v = 0;
    if (!TryStrToInt(s, v)) invalid_integer(s);
    return v;
}

int64_t StrToInt64(const std::string& s) {
    int64_t v = 0;
    if (!TryStrToInt64(s, v)) invalid_integer(s);
    return v;
}

int StrToIntDef(const std::string& s, int def) {
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}
