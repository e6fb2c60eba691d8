/*
 * Converts calendar dates to signed day counts and back, and joins a day count and a time of day
 * in one double. Both directions go through a count from 01/01/1970, which kEpochFrom1970 shifts
 * to the platform's zero. The conversions do not check their input; is_valid_date does that for
 * callers.
 */
#include "platform/db/oracle/Calendar.h"

#include <cmath>

namespace db::oracle {

namespace {

// Days from 01/01/1970 of a civil date (H. Hinnant's algorithm), and its inverse.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, so that a leap day comes last and
    // shifts no other day.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

constexpr int64_t kEpochFrom1970 = -25569;  // 30/12/1899 counted from 01/01/1970

}  // namespace

// The month is tested before days_in_month, which indexes its table without a check.
bool is_valid_date(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month(year, month);
}

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int64_t day_number(const CivilDate& d) {
    return days_from_civil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) -
           kEpochFrom1970;
}

CivilDate civil_date(int64_t n) {
    int64_t z = n + kEpochFrom1970 + 719468;
    // Division truncates toward zero; taking off 146096 first rounds a negative count down, which
    // keeps doe from 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

double to_datetime(const CivilDateTime& dt) {
    const double days = static_cast<double>(day_number(dt.date));
    const double time = (dt.hour * 3600.0 + dt.minute * 60.0 + dt.second) / 86400.0;
    // 29/12/1899 06:00 is day -1 and gives -1.25, not -0.75.
    return days < 0 ? days - time : days + time;
}

CivilDateTime civil_datetime(double value) {
    double days = std::trunc(value);
    int64_t seconds = std::llround(std::fabs(value - days) * 86400.0);
    if (seconds >= 86400) {  // rounding reached the next day
        seconds -= 86400;
        days += value < 0 ? -1 : 1;
    }
    CivilDateTime r;
    r.date = civil_date(static_cast<int64_t>(days));
    r.hour = static_cast<int>(seconds / 3600);
    r.minute = static_cast<int>(seconds / 60 % 60);
    r.second = static_cast<int>(seconds % 60);
    return r;
}

}  // namespace db::oracle
