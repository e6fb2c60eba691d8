#pragma once
// Currency: a fixed-point amount, int64 with four decimals (1.0000 is 10000).
#include <compare>
#include <cstdint>
#include <string>

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static Currency FromDouble(double v);  // rounds half to even at the fourth decimal
    static constexpr Currency FromInt(int64_t v) { return FromRaw(v * 10000); }
    // Exact parse of a decimal text with '.' or the format settings' decimal separator.
    static Currency FromString(const std::string& text);  // EConvertError when it is not one

    constexpr int64_t raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // Amount in cents (or other 10^-decimals units), rounded half to even.
    int64_t Scaled(int decimals) const;

    constexpr Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    Currency operator*(Currency o) const;   // rounded half to even
    Currency operator*(int64_t n) const { return FromRaw(raw_ * n); }
    Currency operator/(Currency o) const;   // rounded half to even
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

std::string CurrToStr(Currency c);  // like FloatToStr: no thousands, trailing zeros dropped
