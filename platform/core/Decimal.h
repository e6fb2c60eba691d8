#pragma once
// Internal to the core: a double as decimal digits, for the number formatting routines.
#include <string>

namespace core::decimal {

// |value| = 0.d1d2d3... x 10^exponent; no digits means zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool zero() const { return digits.empty(); }
};

// The digits of |v| as the platform shows it: 15 significant digits, all the integer's
// digits when it has more.
Decimal to_decimal(double v);
// Rounds half away from zero keeping `decimals` digits after the decimal point.
void round_to(Decimal& d, int decimals);
// Rounds half away from zero keeping `digits` significant digits.
void round_significant(Decimal& d, int digits);
// The integer part's digits ("" for zero) and `count` decimals (zeros added).
std::string integer_digits(const Decimal& d);
std::string decimal_digits(const Decimal& d, int count);
// Digits with the thousands separator every three from the right.
std::string grouped(const std::string& digits, char separator);

}  // namespace core::decimal
