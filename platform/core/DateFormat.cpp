// The platform's date and time patterns (specifiers in any case) and date parsing in the
// order of the short date format.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace {

// Changes ASCII letters only; other bytes, such as those of accented letters, pass through
// unchanged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The word must be given in capitals, since only the text is converted. Text that ends before the
// word does is no match.
bool starts_with_ci(const std::string& s, std::size_t i, const char* word) {
    for (std::size_t k = 0; word[k] != '\0'; ++k)
        if (i + k >= s.size() || upper(s[i + k]) != word[k]) return false;
    return true;
}

std::string two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

struct Parts {
    int year, month, day, hour, min, sec, msec, dow;
    bool has_time;
};

// Decodes the value once, then walks a pattern and appends each piece to the caller's string.
// Specifiers that stand for a whole configured format call append again with that format. The
// settings are held by reference, so they must outlive the formatter.
class DateFormatter {
public:
    DateFormatter(TDateTime dt, const TFormatSettings& fs) : fs_(fs) {
        DecodeDateTime(dt, p_.year, p_.month, p_.day, p_.hour, p_.min, p_.sec, p_.msec);
        // Counts from 1, hence the - 1 where the day names are indexed.
        p_.dow = DayOfWeek(dt);
        p_.has_time = p_.hour != 0 || p_.min != 0 || p_.sec != 0 || p_.msec != 0;
    }

    void append(const std::string& f, std::string& out, int depth = 0) {
        // The caller's pattern runs at depth 0, and formats it refers to run at 1 and 2. Anything
        // deeper adds nothing, which ends the recursion.
        if (depth > 2) return;  // a date format naming itself
        char last = 0;
        std::size_t i = 0;
        while (i < f.size()) {
            const char c = f[i];
            char token = upper(c);
            if (token >= 'A' && token <= 'Z') {
                // An M right after an hour specifier means minutes. Separators and quoted text do
                // not reset last, so in "hh:mm" the mm is minutes, while in "hh:nn dd/mm" it is
                // the month. Each nested format starts with its own empty last.
                if (token == 'M' && last == 'H') token = 'N';
                last = token;
            }
            const std::size_t count = run_length(f, i);
            switch (token) {
                case 'Y':
                    // One or two letters give the last two digits, so 2005 comes out as "05";
                    // three or more give the full year.
                    out += count <= 2 ? two(p_.year % 100) : std::to_string(p_.year);
                    i += count;
                    break;
                case 'M':
                    if (count == 1) out += std::to_string(p_.month);
                    else if (count == 2) out += two(p_.month);
                    else if (count == 3) out += fs_.ShortMonthNames[p_.month - 1];
                    else out += fs_.LongMonthNames[p_.month - 1];
                    i += count;
                    break;
                case 'D':
                    if (count == 1) out += std::to_string(p_.day);
                    else if (count == 2) out += two(p_.day);
                    else if (count == 3) out += fs_.ShortDayNames[p_.dow - 1];
                    else if (count == 4) out += fs_.LongDayNames[p_.dow - 1];
                    else if (count == 5) append(fs_.ShortDateFormat, out, depth + 1);  // 6 and more: long
                    else append(fs_.LongDateFormat, out, depth + 1);
                    i += count;
                    break;
                case 'H': {
                    int h = p_.hour;
                    // The search begins after the hour run and stays within this pattern, so an
                    // am/pm specifier placed before the hours does not affect them.
                    if (twelve_hour_follows(f, i + count)) {
                        // Midnight and noon both show as 12, and 13 shows as 1.
                        h %= 12;
                        if (h == 0) h = 12;
                    }
                    out += count == 1 ? std::to_string(h) : two(h);
                    i += count;
                    break;
                }
                case 'N':
                    out += count == 1 ? std::to_string(p_.min) : two(p_.min);
                    i += count;
                    break;
                case 'S':
                    out += count == 1 ? std::to_string(p_.sec) : two(p_.sec);
                    i += count;
                    break;
                case 'Z': {
                    // Three or more letters pad to three digits, so 7 ms gives "007"; fewer give
                    // "7".
                    if (count >= 3) {
                        std::string z = std::to_string(p_.msec);
                        out += std::string(3 - z.size(), '0') + z;
                    } else {
                        out += std::to_string(p_.msec);
                    }
                    i += count;
                    break;
                }
                case 'T':
                    append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, out, depth + 1);
                    i += count;
                    break;
                case 'C':
                    append(fs_.ShortDateFormat, out, depth + 1);
                    // A value at exactly midnight prints as the date alone, without the blank.
                    if (p_.has_time) {
                        out += ' ';
                        append(fs_.LongTimeFormat, out, depth + 1);
                    }
                    i += count;
                    break;
                case 'A':
                    // The run length does not fit here, because the specifier mixes letters; am_pm
                    // reports how much it used.
                    i += am_pm(f, i, out);
                    break;
                case '/':
                    out += fs_.DateSeparator;
                    ++i;
                    break;
                case ':':
                    out += fs_.TimeSeparator;
                    ++i;
                    break;
                case '\'':
                case '"': {
                    // Only the same quote character closes the literal, so the other kind can
                    // appear inside it. Without a closing quote the rest of the pattern is
                    // literal.
                    const std::size_t close = f.find(c, i + 1);
                    if (close == std::string::npos) {
                        out += f.substr(i + 1);
                        i = f.size();
                    } else {
                        out += f.substr(i + 1, close - i - 1);
                        i = close + 1;
                    }
                    break;
                }
                default:
                    out += c;
                    ++i;
            }
        }
    }

private:
    // Counts repeats regardless of case, so "Dd" is a run of two. The result is at least 1, which
    // keeps append moving forward.
    static std::size_t run_length(const std::string& f, std::size_t i) {
        std::size_t n = 1;
        while (i + n < f.size() && upper(f[i + n]) == upper(f[i])) ++n;
        return n;
    }

    // An am/pm specifier later in the pattern makes the hours run on a 12-hour clock.
    static bool twelve_hour_follows(const std::string& f, std::size_t i) {
        while (i < f.size()) {
            // Quoted text is skipped, so an "am/pm" inside a literal does not switch the clock.
            if (f[i] == '\'' || f[i] == '"') {
                const std::size_t close = f.find(f[i], i + 1);
                if (close == std::string::npos) return false;
                i = close + 1;
                continue;
            }
            if (starts_with_ci(f, i, "AM/PM") || starts_with_ci(f, i, "A/P") || starts_with_ci(f, i, "AMPM"))
                return true;
            ++i;
        }
        return false;
    }

    // Writes the am/pm specifier at f[i] (its own letters' case is kept); returns its length.
    std::size_t am_pm(const std::string& f, std::size_t i, std::string& out) const {
        const bool pm = p_.hour >= 12;
        if (starts_with_ci(f, i, "AM/PM")) {
            // The output is cut from the pattern itself: at 15:00 "am/pm" gives "pm" and "AM/PM"
            // gives "PM".
            out += pm ? f.substr(i + 3, 2) : f.substr(i, 2);
            return 5;
        }
        if (starts_with_ci(f, i, "A/P")) {
            out += pm ? f[i + 2] : f[i];
            return 3;
        }
        if (starts_with_ci(f, i, "AMPM")) {
            // This form takes its text from the settings instead of the pattern.
            out += pm ? fs_.TimePMString : fs_.TimeAMString;
            return 4;
        }
        // A lone A is no specifier and is copied as it stands.
        out += f[i];
        return 1;
    }

    const TFormatSettings& fs_;
    Parts p_{};
};

// Reads a run of up to four digits at s[i].
bool scan_number(const std::string& s, std::size_t& i, int& value, int& digits) {
    value = 0;
    digits = 0;
    // The four-digit cap keeps value small. A fifth digit makes the result false instead of
    // splitting the number, so "12345" fails; i has still moved, and callers that try again must
    // reset it.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 4) {
        value = value * 10 + (s[i] - '0');
        ++digits;
        ++i;
    }
    return digits > 0 && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
}

void skip_blanks(const std::string& s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Order of day, month and year as the short date format lists them: "DMY", "MDY" or "YMD".
std::string date_order(const std::string& format) {
    std::string order;
    for (char c : format) {
        const char u = upper(c);
        // Only the first appearance of each letter counts, so "dd/mm/yyyy" gives "DMY". A format
        // lacking one of the three falls back to day first.
        if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos) order += u;
    }
    return order.size() == 3 ? order : "DMY";
}

// Reads two or three numbers joined by the date separator, then assigns them by the configured
// order. It leaves i after the last number, so a time may follow; the caller decides whether
// leftover text is acceptable.
bool scan_date(const std::string& s, std::size_t& i, const TFormatSettings& fs, TDateTime& out) {
    int n[3] = {0, 0, 0};
    int len[3] = {0, 0, 0};
    int parts = 0;
    skip_blanks(s, i);
    while (parts < 3) {
        if (!scan_number(s, i, n[parts], len[parts])) return false;
        ++parts;
        // Stopping without a separator is not yet an error: one number is rejected below, and two
        // are taken as day and month. A separator with no number after it fails in scan_number.
        if (parts == 3 || i >= s.size() || s[i] != fs.DateSeparator) break;
        ++i;
    }
    if (parts < 2) return false;
    const std::string order = date_order(fs.ShortDateFormat);
    int y = 0, m = 0, d = 0;
    int year_len = 4;
    if (parts == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == 'Y') { y = n[k]; year_len = len[k]; }
            else if (order[k] == 'M') m = n[k];
            else d = n[k];
        }
    } else {
        // Day and month alone: the current year.
        y = YearOf(core::clock::local_now());
        // Walks the order without its year, so "03/12" is 3 December under DMY and 12 March under
        // MDY.
        for (int k = 0, j = 0; k < 3 && j < 2; ++k) {
            if (order[k] == 'Y') continue;
            if (order[k] == 'M') m = n[j++];
            else d = n[j++];
        }
    }
    // The typed length decides, not the value: "0030" stays the year 30, while "30" is placed in a
    // century.
    if (year_len <= 2) {
        // Two-digit years fall within fifty years behind and ahead of the current one.
        const int base = YearOf(core::clock::local_now()) - 50;
        // With 2024 as the current year, base is 1974. An input of 80 becomes 1980, while 30
        // becomes 1930, which is below base and so moves to 2030.
        y += base / 100 * 100;
        if (y < base) y += 100;
    }
    // Day and month ranges are not checked in this function; the encoder's result decides whether
    // the numbers form a date.
    return TryEncodeDate(y, m, d, out);
}

bool scan_time(const std::string& s, std::size_t& i, const TFormatSettings& fs, TDateTime& out) {
    int h = 0, n = 0, sec = 0, ms = 0, len = 0;
    skip_blanks(s, i);
    if (!scan_number(s, i, h, len) || len > 2) return false;
    // Minutes are required, so a bare number is not read as a time.
    if (i >= s.size() || s[i] != fs.TimeSeparator) return false;
    ++i;
    if (!scan_number(s, i, n, len) || len > 2) return false;
    if (i < s.size() && s[i] == fs.TimeSeparator) {
        ++i;
        if (!scan_number(s, i, sec, len) || len > 2) return false;
        if (i < s.size() && (s[i] == '.' || s[i] == fs.DecimalSeparator)) {
            ++i;
            if (!scan_number(s, i, ms, len) || len > 3) return false;
            // The digits are a decimal fraction, not a count: ".5" means 500 ms and ".05" means 50
            // ms.
            for (; len < 3; ++len) ms *= 10;
        }
    }
    skip_blanks(s, i);
    const bool am = starts_with_ci(s, i, "AM");
    const bool pm = starts_with_ci(s, i, "PM");
    if (am || pm) {
        // With am or pm the hour must be on a 12-hour clock, so "13:00 PM" is refused. The modulo
        // then turns 12 AM into 0 and 12 PM into 12.
        if (h < 1 || h > 12) return false;
        h %= 12;
        if (pm) h += 12;
        i += 2;
    }
    return TryEncodeTime(h, n, sec, ms, out);
}

// Trailing blanks are allowed. The position is a copy, so the caller's index stays where it was
// and scanning can go on from there.
bool at_end(const std::string& s, std::size_t i) {
    skip_blanks(s, i);
    return i == s.size();
}

}  // namespace

std::string FormatDateTime(const std::string& format, TDateTime dt) {
    return FormatDateTime(format, dt, FormatSettings());
}

std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& fs) {
    std::string out;
    // An empty format is treated as "c", the short date plus the time when there is one.
    DateFormatter(dt, fs).append(format.empty() ? std::string("c") : format, out);
    return out;
}

std::string DateToStr(TDateTime dt) { return FormatDateTime("ddddd", dt); }
// Two letters select the long time format; a single t would select the short one.
std::string TimeToStr(TDateTime dt) { return FormatDateTime("tt", dt); }
std::string DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }

bool TryStrToDate(const std::string& s, TDateTime& out) {
    std::size_t i = 0;
    TDateTime d = 0;
    // Both tests must pass before out is written, so a failed call leaves the caller's value
    // alone.
    if (!scan_date(s, i, FormatSettings(), d) || !at_end(s, i)) return false;
    out = d;
    return true;
}

TDateTime StrToDate(const std::string& s) {
    TDateTime d = 0;
    if (!TryStrToDate(s, d)) throw EConvertError(core::quoted_value(s) + " is not a valid date");
    return d;
}

// Accepts a date, a date followed by a time, or a time alone. Once a date has been read, bad text
// after it fails the call without a second try as a time.
bool TryStrToDateTime(const std::string& s, TDateTime& out) {
    const TFormatSettings& fs = FormatSettings();
    std::size_t i = 0;
    TDateTime d = 0;
    if (scan_date(s, i, fs, d)) {
        if (at_end(s, i)) {
            out = d;
            return true;
        }
        TDateTime t = 0;
        if (!scan_time(s, i, fs, t) || !at_end(s, i)) return false;
        // Before day zero the time fraction is counted away from zero: day -1 at 06:00 is -1.25,
        // not -0.75.
        out = d >= 0 ? d + t : d - t;
        return true;
    }
    // The failed date scan may have moved i past the hour digits, so the time scan starts again
    // from the beginning.
    i = 0;
    TDateTime t = 0;
    if (!scan_time(s, i, fs, t) || !at_end(s, i)) return false;
    out = t;
    return true;
}

TDateTime StrToDateTime(const std::string& s) {
    TDateTime d = 0;
    if (!TryStrToDateTime(s, d)) throw EConvertError(core::quoted_value(s) + " is not a valid date and time");
    return d;
}

// Any text that does not parse gives def, including an empty one, since a date needs at least one
// digit.
TDateTime StrToDateDef(const std::string& s, TDateTime def) {
    TDateTime d = 0;
    return TryStrToDate(s, d) ? d : def;
}
