/*
 * Turns the size of a double into a string of decimal digits with an exponent, so that rounding
 * works on the digits a reader sees and not on the binary value. A value goes through to_decimal,
 * is rounded in place, and is then written out by integer_digits and decimal_digits. The sign is
 * dropped at the start, so the caller has to keep it. Rounding strips trailing zeros, and the
 * writing functions put back those that are needed.
 */
#include "platform/core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core::decimal {

namespace {

void strip_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero keeps a single form, with no digits and exponent 0.
    if (d.digits.empty()) d.exponent = 0;
}

}  // namespace

Decimal to_decimal(double v) {
    Decimal d;
    v = std::fabs(v);
    // Infinity and NaN come out as zero here, so callers must test for them first.
    if (v == 0.0 || !std::isfinite(v)) return d;
    // Beyond 15 integer digits the integer itself is what is shown: keep all 17 digits.
    const int precision = v >= 1e15 ? 16 : 14;
    // The digits as printf's "%.*e" gives them, without its cost.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, precision).ptr = '\0';
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    // The text has one digit before the point and Decimal has none, hence the 1: 1234.5 is read as
    // e+03 and becomes 12345 with exponent 4.
    d.exponent = std::atoi(p + 1) + 1;
    strip_zeros(d);
    return d;
}

void round_to(Decimal& d, int decimals) {
    if (d.zero()) return;
    // Counts the digits kept from the first one, so it falls to 0 or below for small values.
    const long keep = static_cast<long>(d.exponent) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // Even the first digit lies past the rounding position, so the value is under a half: 0.0009
    // to 2 decimals is zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const std::size_t k = static_cast<std::size_t>(keep);
    // The platform's number formatting rounds a half away from zero (on the decimal digits,
    // so 2.675 shows as 2,68): unlike Round, which rounds half to even.
    const bool up = d.digits[k] >= '5';
    d.digits.resize(k);
    if (up) {
        std::size_t i = k;
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        // The carry ran through every digit: 0.996 to 2 decimals goes from 99 to 00, then 100 with
        // exponent 1, which is 1.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    strip_zeros(d);
}

void round_significant(Decimal& d, int digits) {
    // The count of decimals may be negative: 12345 to 2 digits asks for -3 and leaves 12 with
    // exponent 5, that is 12000.
    if (!d.zero()) round_to(d, digits - d.exponent);
}

std::string integer_digits(const Decimal& d) {
    if (d.exponent <= 0) return {};
    std::string out = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.exponent)));
    // Restores stripped zeros: 12 with exponent 4 gives 1200.
    out.resize(static_cast<std::size_t>(d.exponent), '0');
    return out;
}

std::string decimal_digits(const Decimal& d, int count) {
    std::string out;
    for (int j = 0; j < count; ++j) {
        // A negative position is a zero between the point and the first digit: 0.05 has exponent
        // -1 and gives 05. Digits past count are cut, so round first.
        const long at = static_cast<long>(d.exponent) + j;
        out += (at >= 0 && at < static_cast<long>(d.digits.size())) ? d.digits[static_cast<std::size_t>(at)] : '0';
    }
    return out;
}

std::string grouped(const std::string& digits, char separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        // Expects bare digits, since a sign would be counted as one.
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += separator;
    }
    return out;
}

}  // namespace core::decimal
