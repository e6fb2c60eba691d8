// Oracle's date format models: TO_CHAR of a date and TO_DATE.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/db/oracle/Formats.h"
#include "platform/core/VisibleText.h"

namespace db::oracle {

namespace {

// Indexed by month - 1, in UTF-8 and in capitals, as starts_with_ci needs its prefix.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
    "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr std::array<std::string_view, 12> kMonthAbbrev = {
    "JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Independent of the locale; the bytes of accented letters pass unchanged.
char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only s is folded, so prefix must be given in capitals.
bool starts_with_ci(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (upper_ascii(s[i]) != prefix[i]) return false;
    }
    return true;
}

// v's digits (v >= 0), with leading zeros up to width when fill is set.
void append_number(std::string& out, int64_t v, int width, bool fill) {
    // The digits are produced last first and then copied backwards. Width is a minimum, not a
    // limit: 7 with width 2 gives "07", while 2024 would keep its four digits. Zero still writes
    // one digit.
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 20);
    if (fill) out.append(static_cast<size_t>(std::max(0, width - n)), '0');
    while (n > 0) out += digits[--n];
}

// The date model's elements, longest first so HH24 wins over HH and DDD over DD.
constexpr std::array<std::string_view, 19> kDateElements = {
    "HH24", "HH12", "YYYY", "RRRR", "MONTH", "A.M.", "P.M.", "DDD", "YYY", "MON",
    "HH",   "MI",   "SS",   "YY",   "RR",    "MM",   "DD",   "AM",  "PM"};

// Gives the element that the model starts with, or an empty view when there is none; the model
// must not be empty.
std::string_view date_element_at(std::string_view model) {
    const char first = upper_ascii(model[0]);
    for (auto e : kDateElements) {
        if (e[0] == first && starts_with_ci(model, e)) return e;
    }
    // The one-letter elements come after the table, so that D is taken only where neither DDD nor
    // DD fits.
    if (starts_with_ci(model, "D") || starts_with_ci(model, "Y")) return model.substr(0, 1);
    return {};
}

[[noreturn]] void date_error(std::string_view reason, std::string_view text,
                             std::string_view model) {
    throw EDatabaseError(std::string(reason) + " (TO_DATE(" + core::quoted_value(text) + ", " +
                         core::quoted_value(model) + "))");
}

}  // namespace

// Walks the model from left to right: an FM switches the fill, a quoted text is copied without its
// quotes, an element is replaced by its value, and other punctuation is copied. A letter or digit
// that begins none of these makes the model invalid.
std::string format_date(double datetime, std::string_view model) {
    const CivilDateTime dt = civil_datetime(datetime);
    const int64_t day = day_number(dt.date);
    std::string out;
    // The all-digit models that queries apply to every row, written without the element search.
    if (model == "YYYYMMDD" || model == "DDMMYYYY") {
        // 05/03/2024 gives "20240305" or "05032024". The same models in small letters miss this
        // shortcut and reach the same text through the loop.
        const bool year_first = model[0] == 'Y';
        if (year_first) append_number(out, dt.date.year, 4, true);
        append_number(out, year_first ? dt.date.month : dt.date.day, 2, true);
        append_number(out, year_first ? dt.date.day : dt.date.month, 2, true);
        if (!year_first) append_number(out, dt.date.year, 4, true);
        return out;
    }
    // Day 1, 31/12/1899, was a Sunday and gives 1. Adding 7 before the second remainder keeps
    // earlier days in range: day 0 gives 7, a Saturday.
    if (model == "D") return std::string(1, static_cast<char>('1' + ((day - 1) % 7 + 7) % 7));
    bool fm = false;
    size_t i = 0;
    while (i < model.size()) {
        std::string_view rest = model.substr(i);
        if (starts_with_ci(rest, "FM")) {
            // FM is a switch: it holds for the elements after it until the next FM. "FMDD/MM"
            // writes 05/03 as "5/3".
            fm = !fm;
            i += 2;
            continue;
        }
        if (rest[0] == '"') {
            const size_t end = rest.find('"', 1);
            if (end == std::string_view::npos) {
                throw EDatabaseError("formato de data inválido: " + std::string(model));
            }
            out += rest.substr(1, end - 1);
            i += end + 1;
            continue;
        }
        const std::string_view e = date_element_at(rest);
        if (e.empty()) {
            if (std::isalnum(static_cast<unsigned char>(rest[0]))) {
                throw EDatabaseError("formato de data inválido: " + std::string(model));
            }
            out += rest[0];
            ++i;
            continue;
        }
        const bool fill = !fm;
        // Under FM the day, month, time and full year lose their leading zeros, but the shorter
        // year forms keep theirs: 2005 as YY stays "05". The 12-hour forms show both midnight and
        // noon as 12.
        if (e == "DD") append_number(out, dt.date.day, 2, fill);
        else if (e == "MM") append_number(out, dt.date.month, 2, fill);
        else if (e == "YYYY" || e == "RRRR") append_number(out, dt.date.year, 4, fill);
        else if (e == "YYY") append_number(out, dt.date.year % 1000, 3, true);
        else if (e == "YY" || e == "RR") append_number(out, dt.date.year % 100, 2, true);
        else if (e == "Y") append_number(out, dt.date.year % 10, 1, true);
        else if (e == "HH24") append_number(out, dt.hour, 2, fill);
        else if (e == "HH" || e == "HH12") append_number(out, dt.hour % 12 == 0 ? 12 : dt.hour % 12, 2, fill);
        else if (e == "MI") append_number(out, dt.minute, 2, fill);
        else if (e == "SS") append_number(out, dt.second, 2, fill);
        else if (e == "DDD") {
            // 1 January is day 1 of the year, hence the one added to the difference.
            const int64_t jan1 = day_number(CivilDate{dt.date.year, 1, 1});
            append_number(out, day - jan1 + 1, 3, fill);
        } else if (e == "D") {
            // Sunday is the first day of the week.
            out += std::to_string(((day - 1) % 7 + 7) % 7 + 1);
        } else if (e == "MON") {
            out += kMonthAbbrev[dt.date.month - 1];
        } else if (e == "MONTH") {
            std::string name(kMonthNames[dt.date.month - 1]);
            if (fill) {
                // MONTH is filled with blanks to nine characters, the length of FEVEREIRO.
                // Characters are counted, not bytes, by leaving out UTF-8 continuation bytes:
                // MARÇO has six bytes but five characters, and so gets four blanks.
                size_t chars = 0;
                for (unsigned char c : name) chars += (c & 0xC0) != 0x80;
                if (chars < 9) name.append(9 - chars, ' ');
            }
            out += name;
        } else {  // AM PM A.M. P.M.
            // The hour decides between AM and PM, and the model only whether dots are written:
            // "AM" at 15:00 writes "PM".
            const bool pm = dt.hour >= 12;
            out += e.size() == 2 ? (pm ? "PM" : "AM") : (pm ? "P.M." : "A.M.");
        }
        i += e.size();
    }
    return out;
}

// Fills r element by element as the model directs and checks the ranges only at the end, since the
// elements may come in any order.
double parse_date(std::string_view text, std::string_view model, const CivilDate& today) {
    CivilDateTime r;
    // What the text does not give stays at the first day of today's month, at midnight: "15:30" by
    // "HH24:MI" in May 2024 is 01/05/2024 15:30.
    r.date = CivilDate{today.year, today.month, 1};
    bool pm = false, twelve_hour = false;
    size_t t = 0, m = 0;
    // Separators need not be the model's own: "2024-03-05" is read by "YYYY/MM/DD".
    auto skip_separators = [&] {
        while (t < text.size() && !std::isalnum(static_cast<unsigned char>(text[t]))) ++t;
    };
    // The digit limit lets "20240305" be split by "YYYYMMDD" without separators. Fewer digits are
    // accepted, so "5/3/2024" is read by "DD/MM/YYYY", but at least one is required.
    auto read_int = [&](size_t max_digits, std::string_view element) {
        skip_separators();
        size_t start = t;
        while (t < text.size() && t - start < max_digits && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
        if (t == start) {
            date_error("ORA-01858: a non-numeric character was found where a numeric was expected"
                       " for " + std::string(element), text, model);
        }
        return std::atoi(std::string(text.substr(start, t - start)).c_str());
    };
    while (m < model.size()) {
        std::string_view rest = model.substr(m);
        // FM changes nothing when reading, since leading zeros are optional anyway.
        if (starts_with_ci(rest, "FM")) {
            m += 2;
            continue;
        }
        const std::string_view e = date_element_at(rest);
        if (e.empty()) {
            // A quoted text, which format_date writes, is refused in a model for reading.
            if (std::isalnum(static_cast<unsigned char>(rest[0])) || rest[0] == '"') {
                throw EDatabaseError("formato de data inválido: " + std::string(model));
            }
            ++m;  // a separator of the model matches any run of separators of the text
            skip_separators();
            continue;
        }
        m += e.size();
        skip_separators();
        if (t >= text.size()) break;  // the rest of the model keeps its defaults
        if (e == "DD") r.date.day = read_int(2, e);
        else if (e == "MM") r.date.month = read_int(2, e);
        else if (e == "YYYY" || e == "RRRR") r.date.year = read_int(4, e);
        else if (e == "YY") r.date.year = today.year / 100 * 100 + read_int(2, e);
        else if (e == "RR") {
            // RR picks the century by halves, where YY always takes today's. With today in 2024,
            // 49 is 2049 and 50 is 1950; with today in 1999, 49 is 2049 and 50 is 1950 too.
            const int yy = read_int(2, e);
            const int century = today.year / 100 * 100;
            const int now_yy = today.year % 100;
            r.date.year = century + yy + (now_yy >= 50 && yy < 50 ? 100 : 0) - (now_yy < 50 && yy >= 50 ? 100 : 0);
        } else if (e == "HH24") r.hour = read_int(2, e);
        else if (e == "HH" || e == "HH12") {
            // Kept as read until the end, because the AM or PM may come later in the text.
            r.hour = read_int(2, e);
            twelve_hour = true;
        } else if (e == "MI") r.minute = read_int(2, e);
        else if (e == "SS") r.second = read_int(2, e);
        else if (e == "MON" || e == "MONTH") {
            bool found = false;
            for (size_t k = 0; k < 12 && !found; ++k) {
                // The full name is tried before the abbreviation, so that JANEIRO is consumed
                // whole instead of leaving "EIRO" behind. MON and MONTH each accept both forms.
                for (auto name : {kMonthNames[k], kMonthAbbrev[k]}) {
                    if (starts_with_ci(text.substr(t), name)) {
                        r.date.month = static_cast<int>(k) + 1;
                        t += name.size();
                        found = true;
                        break;
                    }
                }
            }
            if (!found) date_error("ORA-01843: not a valid month", text, model);
        } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
            // The flag counts only with a 12-hour element; beside HH24 it is read and has no
            // effect.
            if (starts_with_ci(text.substr(t), "PM") || starts_with_ci(text.substr(t), "P.M.")) pm = true;
            while (t < text.size() && (std::isalpha(static_cast<unsigned char>(text[t])) || text[t] == '.')) ++t;
        } else {
            // DDD, YYY, Y and D end here: they can be written but not read.
            throw EDatabaseError("o elemento " + std::string(e) + " do formato de data não pode ser lido: " +
                                 std::string(model));
        }
    }
    // Trailing separators are allowed; a letter or digit left over is an error, as in "05/03/2024
    // 10" by "DD/MM/YYYY".
    skip_separators();
    if (t < text.size()) {
        date_error("ORA-01830: date format picture ends before converting entire input string",
                   text, model);
    }
    if (twelve_hour) {
        if (r.hour < 1 || r.hour > 12) date_error("ORA-01849: hour must be between 1 and 12", text, model);
        // 12 becomes 0 before the afternoon's 12 is added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        r.hour = r.hour % 12 + (pm ? 12 : 0);
    }
    if (r.date.year < 1 || r.date.year > 9999) {
        date_error("ORA-01841: (full) year must be between -4713 and +9999, and not be 0", text, model);
    }
    // The month must pass before the day is checked, as days_in_month indexes by it; the year
    // matters too, since 29/02 depends on it.
    if (r.date.month < 1 || r.date.month > 12) date_error("ORA-01843: not a valid month", text, model);
    if (r.date.day < 1 || r.date.day > days_in_month(r.date.year, r.date.month)) {
        date_error("ORA-01847: day of month must be between 1 and last day of month", text, model);
    }
    // Only upper limits are needed, because read_int takes digits alone and cannot give a negative
    // number.
    if (r.hour > 23) date_error("ORA-01850: hour must be between 0 and 23", text, model);
    if (r.minute > 59) date_error("ORA-01851: minutes must be between 0 and 59", text, model);
    if (r.second > 59) date_error("ORA-01852: seconds must be between 0 and 59", text, model);
    return to_datetime(r);
}

}  // namespace db::oracle
