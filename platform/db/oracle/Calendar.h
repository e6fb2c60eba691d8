#pragma once
// Day counts of the database's dates: the platform's TDateTime (days since 30/12/1899,
// proleptic Gregorian calendar; the fraction, taken by its magnitude, is the time of day).
#include <cstdint>

namespace db::oracle {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

struct CivilDateTime {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool is_valid_date(int year, int month, int day);
int days_in_month(int year, int month);

int64_t day_number(const CivilDate& d);       // 30/12/1899 is 0
CivilDate civil_date(int64_t day_number);

double to_datetime(const CivilDateTime& dt);  // the fraction keeps the day's sign, as TDateTime
CivilDateTime civil_datetime(double value);   // seconds rounded to the nearest

}  // namespace db::oracle
