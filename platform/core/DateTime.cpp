// Calendar arithmetic over TDateTime: whole days since 30/12/1899, the fraction the time.
// Before that day the value is negative and the fraction still counts forward in the day.
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"

namespace {

// Days from 01/01/1970 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t days_from_civil(int64_t y, int m, int d) {
    // The year is taken to start in March, so January and February count as months of the year
    // before and a leap day falls last.
    y -= m <= 2;
    // Division truncates toward zero, so 399 is taken off first to make a negative year round down
    // to its own 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0, and 29 February gives (153 * 11 + 2) / 5 + 28
    // = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Runs the steps of days_from_civil backwards; the two must keep the same March-based year and the
// same 719468 shift.
void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The three corrections take out the leap days, so that dividing by 365 gives a year of 0 to
    // 399 even on an era's last day.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const int64_t kEpochOffset = days_from_civil(1899, 12, 30);  // 30/12/1899 in 1970 days

// Splits a value into its day number and the milliseconds of its time, rounded to the
// millisecond (a time that rounds to midnight carries into the next day).
void split(TDateTime dt, int64_t& day, int64_t& ms) {
    // 01/01/0001 .. 31/12/9999, the platform's range of dates.
    if (!(dt > -693594.0 && dt < 2958466.0))
        throw EConvertError("Invalid date value: " + std::to_string(dt));
    // The test above is written negated so that NaN is refused too; the cast then always gets a
    // number that fits.
    day = static_cast<int64_t>(std::trunc(dt));
    // The fraction counts forward on both sides of day 0: -1.25 is day -1 (29/12/1899) at 06:00,
    // just as 1.25 is 06:00 on day 1.
    ms = std::llround(std::fabs(dt - static_cast<double>(day)) * MSecsPerDay);
    if (ms >= static_cast<int64_t>(MSecsPerDay)) {
        ms -= static_cast<int64_t>(MSecsPerDay);
        day += dt < 0 ? -1 : 1;
    }
}

// A date with the time of another value, keeping the sign convention of negative dates.
TDateTime with_time(TDateTime date, TDateTime time_source) {
    // Only the size of the fraction is taken, and the date decides its sign: 06:00 from -1.25
    // moved to day 30 gives 30.25.
    const double t = std::fabs(time_source - std::trunc(time_source));
    return date >= 0 ? date + t : date - t;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has 0 days, which also keeps the index inside the table.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    // The month is tested before DaysInAMonth is asked for its length. On failure out keeps its
    // old value.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    // Both counts start in 1970, so their difference is the day number: 01/01/1900 gives 2, a
    // whole number, hence midnight.
    out = static_cast<double>(days_from_civil(year, month, day) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime out = 0;
    if (!TryEncodeDate(year, month, day, out))
        throw EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                            std::to_string(month) + "-" + std::to_string(day));
    return out;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    // The 60.0 factors keep the sum in double. 06:00 gives 21600000 / 86400000 = 0.25, and the
    // largest time accepted stays below 1.
    out = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime out = 0;
    if (!TryEncodeTime(hour, min, sec, msec, out))
        throw EConvertError("Invalid argument to time encode: " + std::to_string(hour) + ":" +
                            std::to_string(min) + ":" + std::to_string(sec) + "." + std::to_string(msec));
    return out;
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) {
    int64_t d = 0;
    int64_t ms = 0;
    split(dt, d, ms);
    civil_from_days(d + kEpochOffset, year, month, day);
    // With ms = 45296789 these lines give 789, 56, 34 and 12, that is 12:34:56.789. The hour needs
    // no remainder because split leaves less than one day.
    msec = static_cast<int>(ms % 1000);
    sec = static_cast<int>(ms / 1000 % 60);
    min = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

// Uses the full decode, so the date agrees with the rounded time that DecodeTime reports, and a
// value out of range throws EConvertError.
void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    int h = 0, n = 0, s = 0, z = 0;
    DecodeDateTime(dt, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
    int y = 0, m = 0, d = 0;
    DecodeDateTime(dt, y, m, d, hour, min, sec, msec);
}

int YearOf(TDateTime dt) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    return y;
}

int MonthOf(TDateTime dt) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    return m;
}

int DayOf(TDateTime dt) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    return d;
}

// Day 0 gives 6 + 1 = 7 and day 1 gives 1. Adding 7 inside the formula keeps days before the epoch
// positive: day -1 gives 6, a Friday.
int DayOfWeek(TDateTime dt) {
    int64_t d = 0;
    int64_t ms = 0;
    split(dt, d, ms);
    // Day 0 (30/12/1899) was a Saturday.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime dt, int months) {
    int y = 0, m = 0, d = 0;
    DecodeDate(dt, y, m, d);
    // Months are counted from year 0 so that one addition handles any change of year. 31/01/2024
    // plus 1 gives 24289, which splits back into 2024 and month 2.
    const int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    // Rounds down for a negative total too, which keeps nm within 1 to 12.
    const int ny = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
    const int nm = static_cast<int>(total - static_cast<int64_t>(ny) * 12) + 1;
    // 31 January plus one month becomes 29 February in 2024. The lost days do not return when the
    // month is moved back.
    const int nd = std::min(d, DaysInAMonth(ny, nm));
    // EncodeDate throws EConvertError when the result leaves the years 1 to 9999.
    return with_time(EncodeDate(ny, nm, nd), dt);
}

TDateTime IncDay(TDateTime dt, int days) { return dt + days; }

TDateTime DateOf(TDateTime dt) {
    int64_t d = 0;
    int64_t ms = 0;
    split(dt, d, ms);
    return static_cast<double>(d);
}

// Never negative, even for dates before the epoch: -1.25 gives 0.25.
TDateTime TimeOf(TDateTime dt) {
    int64_t d = 0;
    int64_t ms = 0;
    split(dt, d, ms);
    return static_cast<double>(ms) / MSecsPerDay;
}

TDateTime Now() { return core::clock::local_now(); }
// Date and Time each read the clock, so a pair of calls may fall on either side of midnight; one
// Now value split by DateOf and TimeOf stays consistent.
TDateTime Date() { return DateOf(core::clock::local_now()); }
TDateTime Time() { return TimeOf(core::clock::local_now()); }
