// The platform's number patterns: up to three sections (positive;negative;zero), digit
// placeholders 0 and #, the first '.' as the decimal point, ',' for thousands grouping,
// E+ E- e+ e- for scientific notation, and quoted text. The value is first read to 15
// significant digits (as FloatToStr shows it), then rounded half away from zero at the last place.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/SysUtils.h"

namespace {

using core::decimal::Decimal;
using core::decimal::round_to;
using core::decimal::to_decimal;

// Cuts the pattern at each ';' outside quotes, keeping the quotes for analyse and render to read
// again. At least one section comes back, so index 0 is valid even for an empty pattern.
std::vector<std::string> split_sections(const std::string& format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            // What follows a third ';' is dropped.
            if (sections.size() == 3) break;
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// What render must know of a section before it writes the first character. "#,##0.0#" gives
// int_places 4, first_int_zero 3, dec_places 2 and last_dec_zero 0; an index of -1 means no '0' on
// that side.
struct Layout {
    int int_places = 0;       // placeholders before the decimal point
    int first_int_zero = -1;  // index of the first '0' among them
    int dec_places = 0;       // placeholders after it
    int last_dec_zero = -1;   // index of the last '0' among them
    bool thousands = false;
    bool scientific = false;
};

bool is_exponent_at(const std::string& s, std::size_t i) {
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Skips quoted text and tests characters in the same order as render; a change to one walk needs
// the same change in the other, or the counts no longer fit the places filled.
Layout analyse(const std::string& section) {
    Layout l;
    bool after_point = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            if (close == std::string::npos) break;
            i = close;
        } else if (is_exponent_at(section, i)) {
            // Zeros after the exponent sign set the exponent's least width, which render reads
            // itself, so they must not count as places.
            l.scientific = true;
            break;
        } else if (c == '0' || c == '#') {
            if (after_point) {
                if (c == '0') l.last_dec_zero = l.dec_places;
                ++l.dec_places;
            } else {
                if (c == '0' && l.first_int_zero < 0) l.first_int_zero = l.int_places;
                ++l.int_places;
            }
        } else if (c == '.') {
            after_point = true;
        } else if (c == ',') {
            l.thousands = true;
        }
    }
    return l;
}

// Fills the placeholders as render meets them, left to right. The number must already be rounded
// by round_for. Its digits are copied at construction, but the layout and settings are held by
// reference and must outlive the object.
class Renderer {
public:
    Renderer(const Layout& l, const Decimal& d, const TFormatSettings& fs, bool grouping)
        : l_(l), fs_(fs), grouping_(grouping) {
        int_digits_ = core::decimal::integer_digits(d);
        dec_digits_ = core::decimal::decimal_digits(d, l.dec_places);
        // Decimals past the last '0' show only while they are not trailing zeros.
        std::size_t keep = dec_digits_.find_last_not_of('0');
        keep = keep == std::string::npos ? 0 : keep + 1;
        // With "0.0##", 1.5 has the decimals 500 and keeps 1 of them. For 2 the decimals 000 would
        // keep none, but the '0' placeholder raises that to 1.
        keep = std::max<std::size_t>(keep, static_cast<std::size_t>(l.last_dec_zero + 1));
        dec_digits_.resize(keep);
    }

    void integer_placeholder(std::string& out) {
        const int total = static_cast<int>(int_digits_.size());
        // The first placeholder also takes the digits that have no place of their own: 1234567 in
        // "#,##0" has 7 digits for 4 places, so 1, 2 and 3 go out here.
        if (int_index_ == 0) {
            for (int k = total - 1; k >= l_.int_places; --k) emit_int(out, k);
        }
        // k counts places from the units, which are 0. Beyond the number's length a place is
        // written only from the first '0' on, so "#00" shows 7 as 07.
        const int k = l_.int_places - 1 - int_index_;
        if (k < total || (l_.first_int_zero >= 0 && int_index_ >= l_.first_int_zero)) emit_int(out, k);
        ++int_index_;
    }

    void decimal_point(std::string& out) {
        // Without an integer placeholder nothing has written the integer part yet: ".00" must
        // still show the 12 of 12.5.
        if (l_.int_places == 0) {
            for (int k = static_cast<int>(int_digits_.size()) - 1; k >= 0; --k) emit_int(out, k);
        }
        if (!dec_digits_.empty()) out += fs_.DecimalSeparator;
    }

    void decimal_placeholder(std::string& out) {
        if (dec_index_ < dec_digits_.size()) out += dec_digits_[dec_index_];
        ++dec_index_;
    }

private:
    void emit_int(std::string& out, int k) {
        const int total = static_cast<int>(int_digits_.size());
        out += k < total ? int_digits_[static_cast<std::size_t>(total - 1 - k)] : '0';
        // The separator follows a digit whose place is a multiple of 3, padding zeros included, so
        // "0,000" shows 7 as 0.007 when ThousandSeparator is '.'.
        if (grouping_ && l_.thousands && k > 0 && k % 3 == 0) out += fs_.ThousandSeparator;
    }

    const Layout& l_;
    const TFormatSettings& fs_;
    bool grouping_;
    std::string int_digits_;
    std::string dec_digits_;
    int int_index_ = 0;
    std::size_t dec_index_ = 0;
};

std::string render(const std::string& section, const Layout& l, const Decimal& d, int sci_exponent,
                   const TFormatSettings& fs) {
    Renderer r(l, d, fs, !l.scientific);
    std::string out;
    bool after_point = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            if (close == std::string::npos) {
                out += section.substr(i + 1);
                break;
            }
            out += section.substr(i + 1, close - i - 1);
            i = close;
        } else if (is_exponent_at(section, i)) {
            out += c;
            const bool always_sign = section[i + 1] == '+';
            if (sci_exponent < 0) out += '-';
            else if (always_sign) out += '+';
            std::size_t j = i + 2;
            int min_digits = 0;
            while (j < section.size() && section[j] == '0') { ++min_digits; ++j; }
            std::string e = std::to_string(std::abs(sci_exponent));
            // Pads the exponent to the number of zeros in the pattern, at most 4, and never cuts
            // it: "E+00" shows 4 as E+04.
            if (static_cast<int>(e.size()) < std::min(min_digits, 4))
                e.insert(0, static_cast<std::size_t>(std::min(min_digits, 4)) - e.size(), '0');
            out += e;
            i = j - 1;
        } else if (c == '0' || c == '#') {
            if (after_point) r.decimal_placeholder(out);
            else r.integer_placeholder(out);
        } else if (c == '.' && !after_point) {
            after_point = true;
            r.decimal_point(out);
        } else if (c == ',') {
            // grouping is a property of the whole section
        } else {
            out += c;
        }
    }
    return out;
}

// Rounds as the section asks; returns the exponent shown in scientific notation.
int round_for(const Layout& l, Decimal& d) {
    if (!l.scientific) {
        round_to(d, l.dec_places);
        return 0;
    }
    const int int_places = std::max(l.int_places, 1);
    // d.exponent is the count of digits before the decimal point, so 12345 in "0.00E+00" is
    // rounded at 1 + 2 - 5 = -2 places, to 12300, and is shown with exponent 5 - 1 = 4.
    round_to(d, int_places + l.dec_places - d.exponent);
    if (d.zero()) return 0;
    // Read after rounding, because a carry can add an integer digit: 9.996 becomes 10.00, so the
    // exponent is 1, not 0.
    const int shown = d.exponent - int_places;
    d.exponent = int_places;
    return shown;
}

// A pattern's sections and their layouts, worked out once per thread for the last few patterns:
// a grid or a listing formats every row's values with the same two or three.
struct Pattern {
    std::string format;
    std::vector<std::string> sections;
    std::vector<Layout> layouts;
};

// On a miss the four slots are overwritten in turn, so the reference holds only until later misses
// reach its slot; use it within the call. The slots belong to one thread and need no lock.
const Pattern& pattern_of(const std::string& format) {
    thread_local std::array<Pattern, 4> recent;
    thread_local std::size_t filled = 0, next = 0;
    for (std::size_t i = 0; i < filled; ++i)
        if (recent[i].format == format) return recent[i];
    Pattern& p = recent[next];
    next = (next + 1) % recent.size();
    filled = std::min(filled + 1, recent.size());
    p.format = format;
    p.sections = split_sections(format);
    p.layouts.clear();
    for (const std::string& section : p.sections) p.layouts.push_back(analyse(section));
    return p;
}

}  // namespace

std::string FormatFloat(const std::string& format, double v) { return FormatFloat(format, v, FormatSettings()); }

std::string FormatFloat(const std::string& format, double v, const TFormatSettings& fs) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    const Pattern& pattern = pattern_of(format);
    const std::vector<std::string>& sections = pattern.sections;
    const bool negative = v < 0;
    std::size_t chosen = 0;
    // A negative value falls back to the first section when the second is absent or empty, and
    // only then gets a '-' in front: "0;(0)" shows -5 as (5), "0" as -5.
    if (negative && sections.size() >= 2 && !sections[1].empty()) chosen = 1;

    if (sections[chosen].empty()) return FloatToStr(v, fs);
    Decimal d = to_decimal(v);
    int sci = round_for(pattern.layouts[chosen], d);
    // This branch returns before the '-' is added, so -0.001 in "0.00" is shown as zero without a
    // sign.
    if (d.zero()) {
        // A value that rounds to zero is shown by the zero section, else by the positive one.
        chosen = (sections.size() >= 3 && !sections[2].empty()) ? 2 : 0;
        if (sections[chosen].empty()) return FloatToStr(0.0, fs);
        d = Decimal{};
        sci = 0;
        return render(sections[chosen], pattern.layouts[chosen], d, sci, fs);
    }
    std::string out = render(sections[chosen], pattern.layouts[chosen], d, sci, fs);
    if (negative && chosen == 0) out.insert(0, 1, '-');
    return out;
}

// The '.' and ',' built in here are pattern characters; the output takes the current settings'
// separators, so 1234.5 with 2 decimals and thousands gives 1.234,50 under the defaults. Zero or
// negative decimals give no decimal part.
std::string FloatToStrFixed(double v, int decimals, bool thousands) {
    std::string format = thousands ? "#,##0" : "0";
    if (decimals > 0) format.append(1, '.').append(static_cast<std::size_t>(decimals), '0');
    return FormatFloat(format, v);
}
