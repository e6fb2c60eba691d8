#pragma once
// Oracle's format models for TO_CHAR and TO_DATE, its number texts (TO_NUMBER, the text of a
// number in || and SUBSTR) and its date texts, under the session's national settings: decimal
// ",", group ".", date "DD/MM/YYYY".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/oracle/Calendar.h"

namespace db::oracle {

inline constexpr char kNlsDecimal = ',';
inline constexpr char kNlsGroup = '.';
inline constexpr std::string_view kNlsDateFormat = "DD/MM/YYYY";

// A number as Oracle keeps it: exact decimal digits (no binary rounding in the text).
struct Decimal {
    bool negative = false;
    std::string int_digits;   // without leading zeros ("" for zero)
    std::string frac_digits;  // without trailing zeros

    static Decimal from_int(int64_t v);
    static Decimal from_double(double v);  // the shortest text that reads back as v
    bool is_zero() const { return int_digits.empty() && frac_digits.empty(); }
    // Rounded (half away from zero) or cut to the given number of decimals.
    Decimal rounded(int decimals) const;
    Decimal truncated(int decimals) const;
    // The value as an int64 when it is integral and fits, else nullopt.
    std::optional<int64_t> to_int64() const;
    double to_double() const;
};

// Oracle's text of a number without a format: "12", "12,5", ",5", "-3".
std::string number_text(const Decimal& d);

// Reads a number text (TO_NUMBER and the implicit conversions): blanks around, a sign,
// digits with one decimal separator ("," or "."), an exponent. nullopt when it is not a number.
std::optional<Decimal> parse_number(std::string_view text);

// True when the model is a number model (9 0 , . D G with FM), false for a date model.
bool is_number_model(std::string_view model);

// TO_CHAR of a number. Raises EDatabaseError on a model element it does not know.
std::string format_number(const Decimal& value, std::string_view model);

// TO_CHAR of a date (DD MM YYYY YY HH24 HH MI SS DDD D MON MONTH AM FM, punctuation, "text").
std::string format_date(double datetime, std::string_view model);

// TO_DATE: reads the text by the model; any punctuation of the text matches any separator of
// the model; a missing day is the 1st, a missing month or year today's, a missing time 00:00:00.
// Raises EDatabaseError with Oracle's reason and the text.
double parse_date(std::string_view text, std::string_view model, const CivilDate& today);

}  // namespace db::oracle
