// FloatToStrF: the platform's general, exponent, fixed, number and currency formats.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Decimal.h"
#include "platform/core/SysUtils.h"

namespace {

using core::decimal::Decimal;

std::string exponent_text(int e, int min_digits, bool always_sign) {
    std::string digits = std::to_string(std::abs(e));
    // Limits only the zero padding; a longer exponent is never cut. With a minimum of 2, exponent
    // 3 gives 03, or +03 when the sign is asked for.
    min_digits = std::clamp(min_digits, 0, 4);
    if (static_cast<int>(digits.size()) < min_digits)
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    if (e < 0) return "-" + digits;
    return always_sign ? "+" + digits : digits;
}

// d.ddd with `decimals` digits after the point (trailing zeros dropped when `trim`).
std::string mantissa(const Decimal& d, int decimals, bool trim, char separator) {
    std::string all = d.digits;
    // Pads or cuts without rounding, so d must already be rounded to the wanted digits.
    all.resize(static_cast<std::size_t>(decimals) + 1, '0');
    std::string rest = all.substr(1);
    if (trim) {
        // Nothing is found when the rest is empty or all zeros; it then becomes empty and the
        // separator is left out too.
        const std::size_t last = rest.find_last_not_of('0');
        rest.resize(last == std::string::npos ? 0 : last + 1);
    }
    std::string out(1, all[0]);
    if (!rest.empty()) out += separator + rest;
    return out;
}

std::string general(Decimal d, int precision, int digits, const TFormatSettings& fs) {
    // Rounding comes before the choice of notation because it can raise the exponent: 999.6 to 3
    // digits becomes 1000, exponent 4, and is shown as 1E3.
    core::decimal::round_significant(d, precision);
    if (d.zero()) return "0";
    // Small values stay in plain notation down to 0.00001, which has exponent -4 here; 0.000001
    // has -5 and becomes 1E-6.
    if (d.exponent > precision || d.exponent < -4) {
        // Decimal puts the point before the first digit and the text puts it after, so the
        // exponent shown is one less.
        const int shown = d.exponent - 1;
        return mantissa(d, static_cast<int>(d.digits.size()) - 1, true, fs.DecimalSeparator) + "E" +
               exponent_text(shown, digits, false);
    }
    std::string out = core::decimal::integer_digits(d);
    if (out.empty()) out = "0";
    // Digits left after the integer part: 12.5 has 3 - 2 = 1, 0.05 has 1 + 1 = 2, and 1200 would
    // give -2, so it is held at 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    if (decimals > 0) out += fs.DecimalSeparator + core::decimal::decimal_digits(d, decimals);
    return out;
}

std::string exponent(Decimal d, int precision, int digits, const TFormatSettings& fs) {
    core::decimal::round_significant(d, precision);
    // Zero has exponent 0 in Decimal, and taking 1 off would show it as E-1.
    const int shown = d.zero() ? 0 : d.exponent - 1;
    if (d.zero()) d.digits = "0";
    // Trailing zeros stay, so the width is steady: 1234.5 with precision 3 and 2 exponent digits
    // gives 1.23E+03.
    return mantissa(d, precision - 1, false, fs.DecimalSeparator) + "E" + exponent_text(shown, digits, true);
}

std::string fixed(Decimal d, int precision, int digits, bool thousands, const TFormatSettings& fs) {
    // Precision applies before the decimals: 1234.567 with precision 5 and 2 decimals becomes
    // 1234.6 and is shown as 1234.60.
    core::decimal::round_significant(d, precision);
    core::decimal::round_to(d, digits);
    std::string whole = core::decimal::integer_digits(d);
    if (whole.empty()) whole = "0";
    std::string out = thousands ? core::decimal::grouped(whole, fs.ThousandSeparator) : whole;
    if (digits > 0) out += fs.DecimalSeparator + core::decimal::decimal_digits(d, digits);
    return out;
}

// Expects the amount without its sign; the layout chosen here places the minus or the parentheses.
std::string place_currency(const std::string& amount, bool negative, const TFormatSettings& fs) {
    const std::string& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
            case 0: return c + amount;
            case 1: return amount + c;
            case 3: return amount + " " + c;
            // Takes format 2 and any value outside 0 to 3.
            default: return c + " " + amount;
        }
    }
    const std::string& a = amount;
    switch (fs.NegCurrFormat) {
        case 0: return "(" + c + a + ")";
        case 1: return "-" + c + a;
        case 2: return c + "-" + a;
        case 3: return c + a + "-";
        case 4: return "(" + a + c + ")";
        case 5: return "-" + a + c;
        case 6: return a + "-" + c;
        case 7: return a + c + "-";
        case 8: return "-" + a + " " + c;
        case 10: return a + " " + c + "-";
        case 11: return c + " " + a + "-";
        case 12: return c + " -" + a;
        case 13: return a + "- " + c;
        case 14: return "(" + c + " " + a + ")";
        case 15: return "(" + a + " " + c + ")";
        // Takes format 9 and any value not listed.
        default: return "-" + c + " " + a;
    }
}

}  // namespace

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(v, format, precision, digits, FormatSettings());
}

std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    // Must come before to_decimal, which turns NaN and infinity into zero.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 15);
    const Decimal d = core::decimal::to_decimal(v);
    // Kept from v because d holds only the size. Negative zero is not below 0, so it gets no sign.
    const bool negative = v < 0;
    std::string body;
    switch (format) {
        case TFloatFormat::ffGeneral:
            body = general(d, precision, digits, fs);
            break;
        case TFloatFormat::ffExponent:
            body = exponent(d, precision, digits, fs);
            break;
        case TFloatFormat::ffFixed:
        case TFloatFormat::ffNumber:
        case TFloatFormat::ffCurrency: {
            // Here digits means decimals, while the general and exponent formats use it as the
            // least number of exponent digits.
            digits = std::clamp(digits, 0, 18);
            // The integer part has more digits than the precision, so the value goes to scientific
            // form: 1234567 with precision 5 gives 1.2346E6. This return also skips grouping and
            // the currency symbol.
            if (d.exponent > precision) return (negative ? "-" : "") + general(d, precision, 0, fs);
            body = fixed(d, precision, digits, format != TFloatFormat::ffFixed, fs);
            break;
        }
    }
    // A value that rounds to zero shows no sign.
    const bool shows_sign = negative && body.find_first_of("123456789") != std::string::npos &&
                            body.find_first_of("123456789") < body.find('E');
    // The sign is judged on the finished text, so -0.001 with 2 decimals uses the layout for
    // positive amounts. Only digits before an E count, and place_currency writes the sign itself.
    if (format == TFloatFormat::ffCurrency) return place_currency(body, shows_sign, fs);
    return shows_sign ? "-" + body : body;
}
