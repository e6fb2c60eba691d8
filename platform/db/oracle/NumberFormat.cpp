// Oracle's numbers as exact decimals: their texts, TO_NUMBER's reading and TO_CHAR's number models.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/db/oracle/Formats.h"

namespace db::oracle {

namespace {

// A text of zeros only gives "", which is how Decimal writes a zero part.
std::string strip_leading_zeros(std::string s) {
    const size_t p = s.find_first_not_of('0');
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::string strip_trailing_zeros(std::string s) {
    const size_t p = s.find_last_not_of('0');
    return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

// Brings a value to the one form the other methods count on: no padding zeros, and no sign on
// zero. Without it is_zero would miss "0" and a rounded -0,001 would print as "-0".
Decimal normalized(Decimal d) {
    d.int_digits = strip_leading_zeros(std::move(d.int_digits));
    d.frac_digits = strip_trailing_zeros(std::move(d.frac_digits));
    if (d.is_zero()) d.negative = false;
    return d;
}

// Adds one unit at the last digit of the decimal digit string (carry to the left).
std::string increment(std::string digits) {
    // "199" becomes "200". When all digits are 9 the result is one digit longer, "99" to "100",
    // and the caller must allow for that.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return digits;
        }
    }
    return "1" + digits;
}

// The prefix must be in upper case, as only the text is folded.
bool number_starts_with_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Decimal Decimal::from_int(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Through unsigned so the most negative value has a magnitude too.
    uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    d.int_digits = mag == 0 ? std::string() : std::to_string(mag);
    return d;
}

Decimal Decimal::from_double(double v) {
    // Infinity and NaN are written without an exponent, which the parsing below needs to find.
    if (!std::isfinite(v)) throw EDatabaseError("número fora do intervalo: o valor não é finito");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);  // [-]d[.ddd]e[+-]xx
    Decimal d;
    size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = s.find('e');
    std::string mantissa;
    for (size_t k = i; k < e; ++k) {
        if (s[k] != '.') mantissa += s[k];
    }
    const int exp = std::atoi(s.c_str() + e + 1);
    // The mantissa loses its point and this index puts it back: 12.5 is written 1.25e+01, so the
    // mantissa is 125, the index 2, and the parts are "12" and "5".
    const int point = exp + 1;  // digits of mantissa before the decimal point
    if (point <= 0) {
        // 0.005 is 5e-03: the index is -2, so two zeros go before the 5 and the decimals are
        // "005".
        d.frac_digits = std::string(-point, '0') + mantissa;
    } else if (point >= static_cast<int>(mantissa.size())) {
        // 5000 is 5e+03: the index is 4 and the mantissa has one digit, so three zeros follow it.
        d.int_digits = mantissa + std::string(point - mantissa.size(), '0');
    } else {
        d.int_digits = mantissa.substr(0, point);
        d.frac_digits = mantissa.substr(point);
    }
    return normalized(std::move(d));
}

// Cuts toward zero, as digits are dropped whatever the sign. A negative count blanks whole digits
// with zeros: 1234 at -2 gives 1200, and 50 at -2 gives zero.
Decimal Decimal::truncated(int decimals) const {
    Decimal d = *this;
    if (decimals >= 0) {
        if (static_cast<int>(d.frac_digits.size()) > decimals) d.frac_digits.resize(decimals);
    } else {
        d.frac_digits.clear();
        const size_t cut = static_cast<size_t>(-decimals);
        if (d.int_digits.size() <= cut) {
            d.int_digits.clear();
        } else {
            d.int_digits.replace(d.int_digits.size() - cut, cut, std::string(cut, '0'));
        }
    }
    return normalized(std::move(d));
}

Decimal Decimal::rounded(int decimals) const {
    if (decimals < 0) throw EDatabaseError("arredondamento a casas decimais negativas não é aceito");
    if (static_cast<int>(frac_digits.size()) <= decimals) return *this;
    Decimal d = *this;
    // The first dropped digit decides alone, as the digits are exact. The sign plays no part,
    // which makes halves go away from zero.
    const bool up = frac_digits[decimals] >= '5';
    d.frac_digits.resize(decimals);
    if (up) {
        std::string all = d.int_digits + d.frac_digits;
        // With no digits left there must still be one to add to: 0.6 at 0 decimals turns "" into
        // "0" and then "1".
        all = increment(all.empty() ? std::string("0") : all);
        // The decimals keep their length, so a carry lengthens the integer part. 9.996 at 2
        // decimals joins "9" and "99", gets "1000", and splits it into "10" and "00".
        const size_t int_len = all.size() - d.frac_digits.size();
        d.int_digits = all.substr(0, int_len);
        d.frac_digits = all.substr(int_len);
    }
    return normalized(std::move(d));
}

std::optional<int64_t> Decimal::to_int64() const {
    if (!frac_digits.empty()) return std::nullopt;
    if (int_digits.empty()) return 0;
    uint64_t mag = 0;
    auto res = std::from_chars(int_digits.data(), int_digits.data() + int_digits.size(), mag);
    // More digits than an unsigned 64-bit value holds end here.
    if (res.ec != std::errc()) return std::nullopt;
    if (negative) {
        // The negative range reaches one further than the positive one, so a magnitude of 2^63
        // passes only with a minus sign.
        if (mag > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
        return static_cast<int64_t>(0 - mag);
    }
    if (mag > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(mag);
}

double Decimal::to_double() const {
    std::string s = (negative ? "-" : "") + (int_digits.empty() ? std::string("0") : int_digits);
    if (!frac_digits.empty()) s += "." + frac_digits;
    double v = 0;
    // from_chars reads "." as the point under any C locale, so the text above is built with "."
    // and not with the session's comma.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string number_text(const Decimal& d) {
    std::string s = d.negative ? "-" : "";
    if (d.is_zero()) return "0";
    s += d.int_digits;
    if (!d.frac_digits.empty()) s += kNlsDecimal + d.frac_digits;
    return s;
}

std::optional<Decimal> parse_number(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string_view t = text.substr(b, e - b);
    Decimal d;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
    bool point = false, any = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            (point ? d.frac_digits : d.int_digits) += c;
            any = true;
        } else if ((c == ',' || c == '.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A digit on either side of the separator is enough, so ",5" and "5," are numbers while ","
    // and "-" are not.
    if (!any) return std::nullopt;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
        ++i;
        int exp = 0;
        // from_chars accepts a minus but no plus, so a plus is stepped over first.
        auto res = std::from_chars(t.data() + i + (i < t.size() && t[i] == '+'), t.data() + t.size(), exp);
        // The exponent must use up the rest of the text. Its limit also bounds how many zeros the
        // lines below can add.
        if (res.ec != std::errc() || res.ptr != t.data() + t.size() || std::abs(exp) > 400) {
            return std::nullopt;
        }
        std::string all = d.int_digits + d.frac_digits;
        // Moves the separator by the exponent: "1,25e1" has digits 125 and the point at 2, giving
        // 12,5. For "5e-3" the point falls at -2, so two zeros are put in front.
        int point_at = static_cast<int>(d.int_digits.size()) + exp;
        if (point_at < 0) {
            all.insert(0, -point_at, '0');
            point_at = 0;
        }
        if (point_at > static_cast<int>(all.size())) all.append(point_at - all.size(), '0');
        d.int_digits = all.substr(0, point_at);
        d.frac_digits = all.substr(point_at);
    }
    return normalized(std::move(d));
}

bool is_number_model(std::string_view model) {
    std::string_view m = model;
    if (number_starts_with_ci(m, "FM")) m.remove_prefix(2);
    if (m.empty()) return false;
    bool digit = false;
    for (char c : m) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == '9' || u == '0') {
            digit = true;
        } else if (u != ',' && u != '.' && u != 'D' && u != 'G') {
            return false;
        }
    }
    // At least one digit position is required, so "D" alone or a bare "FM" is left to the date
    // models.
    return digit;
}

std::string format_number(const Decimal& value, std::string_view model) {
    std::string_view m = model;
    const bool fm = number_starts_with_ci(m, "FM");
    if (fm) m.remove_prefix(2);
    std::string int_slots, frac_slots;  // 9 0 and separators already in the NLS characters
    bool in_frac = false;
    for (char c : m) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == '.' || u == 'D') {
            if (in_frac) throw EDatabaseError("formato de número inválido: " + std::string(model));
            in_frac = true;
            continue;
        }
        if (u == ',' || u == 'G') {
            if (in_frac) throw EDatabaseError("formato de número inválido: " + std::string(model));
            // G gives the session's group character while a comma in the model stays a comma.
            int_slots += u == 'G' ? kNlsGroup : ',';
            continue;
        }
        if (u != '9' && u != '0') {
            throw EDatabaseError("formato de número inválido: " + std::string(model));
        }
        (in_frac ? frac_slots : int_slots) += u;
    }
    const bool has_point = in_frac;
    // A "." in the model prints as ".", and only D prints the session's decimal comma.
    char point_char = '.';
    for (char c : m) {
        if (c == 'D' || c == 'd') point_char = kNlsDecimal;
    }
    // Rounding comes before the width check because it can add a digit: 99.96 under 99.9 becomes
    // 100.0, which no longer fits and gives "#####".
    const Decimal v = value.rounded(static_cast<int>(frac_slots.size()));
    size_t int_positions = 0;
    for (char c : int_slots) int_positions += (c == '9' || c == '0');
    if (v.int_digits.size() > int_positions) {
        return std::string(m.size() + 1, '#');
    }
    // Integer part, right to left: digits, then zeros up to the leftmost 0, then blanks.
    const size_t first_zero = int_slots.find('0');
    std::string int_text(int_slots.size(), ' ');
    size_t digit_index = v.int_digits.size();
    bool blanking = false;
    for (size_t p = int_slots.size(); p-- > 0;) {
        const char slot = int_slots[p];
        if (slot != '9' && slot != '0') {
            // Digits can run out right at a separator: 234 under 9G999 writes the "." before
            // blanking is set, and the loop further down blanks it.
            int_text[p] = (blanking ? ' ' : slot);
            continue;
        }
        if (digit_index > 0) {
            int_text[p] = v.int_digits[--digit_index];
        } else if (first_zero != std::string::npos && p >= first_zero) {
            // A 0 in the model forces digits from its place rightward: 5 under 0999 gives "0005".
            int_text[p] = '0';
        } else {
            blanking = true;
            int_text[p] = ' ';
        }
    }
    // A separator left of the first digit shown is a blank too.
    for (size_t p = 0; p < int_text.size() && !std::isdigit(static_cast<unsigned char>(int_text[p])); ++p) {
        int_text[p] = ' ';
    }
    if (v.is_zero() && frac_slots.empty() && !int_text.empty() &&
        int_text.find_first_not_of(' ') == std::string::npos) {
        int_text.back() = '0';  // zero shows one digit when there is no decimal part
    }
    // The value was rounded to this many decimals, so the difference cannot go below zero.
    std::string frac_text = v.frac_digits + std::string(frac_slots.size() - v.frac_digits.size(), '0');
    if (fm) {
        // The fill mode drops the zeros of trailing 9 positions.
        size_t keep = frac_text.size();
        while (keep > 0 && frac_slots[keep - 1] == '9' && frac_text[keep - 1] == '0') --keep;
        // Under FM, 1.5 gives "1.5" with 99.99 but "1.50" with 99.90, as a 0 position keeps its
        // digit. The point stays even when no decimals do.
        frac_text.resize(keep);
    }
    std::string body = int_text;
    if (has_point) body += point_char + frac_text;
    const size_t first = body.find_first_not_of(' ');
    const std::string lead = first == std::string::npos ? body : body.substr(0, first);
    std::string rest = first == std::string::npos ? std::string() : body.substr(first);
    // The sign sits between the blanks and the first character shown: -12 under 9999 gives "
    // -12". A blank takes its place for other values, so the width stays the same, one more than
    // the model.
    const std::string sign = v.negative ? "-" : (fm ? "" : " ");
    return fm ? sign + rest : lead + sign + rest;
}

}  // namespace db::oracle
