// Currency arithmetic: an int64 count of ten-thousandths, rounded half to even.
#include "platform/core/Currency.h"

#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace {

using i128 = __int128;

// num / den rounded half to even (den != 0).
int64_t divide_half_even(i128 num, i128 den) {
    // The sign moves to the numerator, so the remainder tests below can assume a positive den.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    // Division truncates toward zero; this turns it into a floor with 0 <= r < den. For -12350 /
    // 100, q = -123 and r = -50 become q = -124 and r = 50.
    if (r < 0) {
        r += den;
        --q;
    }
    // Comparing 2 * r with den avoids halving an odd den. On a tie only an odd q moves up: 12350 /
    // 100 gives 124, and 12450 / 100 stays at 124.
    const i128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw EConvertError("Currency value out of range");
    return static_cast<int64_t>(q);
}

[[noreturn]] void invalid_currency(const std::string& text) {
    throw EConvertError(core::quoted_value(text) + " is not a valid floating point value");
}

}  // namespace

Currency Currency::FromDouble(double v) {
    const double scaled = v * 10000.0;
    // The bound is 2^63, the first double beyond int64. NaN and infinity are caught here too,
    // before the conversion to an integer.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2233720368547758e18)
        throw EConvertError("Currency value out of range: " + FloatToStr(v));
    return FromRaw(Round(scaled));
}

// Digits build up in value without a floating-point step. The sign is applied last, so rounding
// works on the magnitude and treats both signs alike.
Currency Currency::FromString(const std::string& text) {
    const std::string t = Trim(text);
    const char sep = FormatSettings().DecimalSeparator;
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    i128 value = 0;
    int digits = 0;
    int decimals = -1;  // digits after the separator, -1 before it
    bool more_nonzero = false;
    int round_digit = -1;  // the fifth decimal, which decides the rounding
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (decimals < 0 || decimals < 4) {
                value = value * 10 + (c - '0');
                // Checking after each digit keeps value far below the 128-bit limit, however long
                // the text is.
                if (value > std::numeric_limits<int64_t>::max()) invalid_currency(text);
                if (decimals >= 0) ++decimals;
            } else if (round_digit < 0) {
                // Later digits matter only as zero or not zero, since they can do no more than
                // break a tie on this one.
                round_digit = c - '0';
            } else if (c != '0') {
                more_nonzero = true;
            }
        } else if ((c == '.' || c == sep) && decimals < 0) {
            decimals = 0;
        } else {
            invalid_currency(text);
        }
    }
    if (digits == 0) invalid_currency(text);
    // Pads to four decimals: "1.5" has value 15 and one decimal, so three steps make it 15000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) value *= 10;
    // "0.00025" leaves value 2 with round digit 5 and stays at 2; "0.00035" goes from 3 to 4, and
    // "0.000251" goes to 3 because of the digit after the 5.
    if (round_digit > 5 || (round_digit == 5 && (more_nonzero || value % 2 != 0))) ++value;
    if (value > std::numeric_limits<int64_t>::max()) invalid_currency(text);
    return FromRaw(static_cast<int64_t>(negative ? -value : value));
}

int64_t Currency::Scaled(int decimals) const {
    if (decimals >= 4) {
        i128 v = raw_;
        for (int d = 4; d < decimals; ++d) v *= 10;
        if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
            throw EConvertError("Currency value out of range");
        return static_cast<int64_t>(v);
    }
    i128 den = 1;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) den *= 10;
    // Negative decimals round to tens, hundreds and so on: -1 makes den 100000, so 25.0000 becomes
    // 2 tens.
    for (int d = decimals; d < 0; ++d) den *= 10;
    return divide_half_even(raw_, den);
}

Currency Currency::operator*(Currency o) const {
    // Both factors carry the 10000 scale, so one is divided out: 1.5 * 1.5 is 15000 * 15000 /
    // 10000 = 22500, or 2.25. The product needs 128 bits.
    return FromRaw(divide_half_even(static_cast<i128>(raw_) * o.raw_, 10000));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw EZeroDivide("Division by zero");
    // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 gives 3333, or 0.3333.
    return FromRaw(divide_half_even(static_cast<i128>(raw_) * 10000, o.raw_));
}

std::string CurrToStr(Currency c) {
    const int64_t raw = c.raw();
    // Negating the lowest int64 would overflow, so the code negates raw + 1 and adds the 1 back as
    // unsigned.
    const uint64_t mag = raw < 0 ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
    std::string out = raw < 0 ? "-" : "";
    out += std::to_string(mag / 10000);
    std::string frac = std::to_string(mag % 10000);
    // The leading zeros hold the decimal place: raw 10500 has the remainder 500, padded to "0500"
    // and then trimmed to "05", giving 1.05.
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) {
        out += FormatSettings().DecimalSeparator;
        out += frac;
    }
    return out;
}
