#pragma once
// TDateTime: days since 30/12/1899 as a double; the fraction is the time of day.
#include <cstdint>
#include <string>

#include "platform/core/FormatSettings.h"

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on a bad date
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min,
                    int& sec, int& msec);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int DayOfWeek(TDateTime dt);  // 1 = Sunday ... 7 = Saturday
TDateTime IncMonth(TDateTime dt, int months = 1);  // day clamped to the month's last
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime DateOf(TDateTime dt);  // the date part (truncated toward the epoch's side)
TDateTime TimeOf(TDateTime dt);

// Local clock of the computer (see core/Clock.h for the server clock used by SYSDATE).
TDateTime Now();
TDateTime Date();
TDateTime Time();

// The platform's date pattern language: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz am/pm a/p ampm c t tt / : and quoted text.
std::string FormatDateTime(const std::string& format, TDateTime dt);
std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& fs);
std::string DateToStr(TDateTime dt);
std::string TimeToStr(TDateTime dt);
std::string DateTimeToStr(TDateTime dt);  // the time only when it is not midnight

// Parsing in the short date format (day, month, year order; separators as set).
bool TryStrToDate(const std::string& s, TDateTime& out);
TDateTime StrToDate(const std::string& s);  // EConvertError "'x' is not a valid date"
bool TryStrToDateTime(const std::string& s, TDateTime& out);
TDateTime StrToDateTime(const std::string& s);
TDateTime StrToDateDef(const std::string& s, TDateTime def);
