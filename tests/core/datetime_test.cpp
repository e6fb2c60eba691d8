/*
 * Checks dates held as a double: whole days counted from 30/12/1899, with the time of day as the
 * fraction. The first tests cover the arithmetic of encoding, decoding, weekdays and months. The
 * DateText tests then turn such values into text and back, with the local clock fixed so that what
 * depends on the current date gives the same result on every run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace {

// Only the first test reads `serial`; the other tables leave it at 0.
struct Ymd {
    int y, m, d;
    double serial;
};

// 1 January 1900 is day 2; 31 days of January and 28 of February later, 1 March is day 61. This
// fixes 1900 as a year without a leap day.
TEST(DateTime, EncodeAndDecodeAroundTheEpochAndLeapYears) {
    const Ymd cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},       {1899, 12, 29, -1},  {1900, 1, 1, 2},
        {1900, 3, 1, 61},      {2000, 2, 29, 36585},    {2024, 2, 29, 45351}, {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const Ymd& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(DateTime, EncodeDateRefusesImpossibleDates) {
    const Ymd bad[] = {{2023, 2, 29, 0}, {1900, 2, 29, 0}, {2024, 4, 31, 0}, {2024, 13, 1, 0},
                       {2024, 0, 1, 0},  {2024, 1, 0, 0},  {0, 1, 1, 0},     {10000, 1, 1, 0}};
    for (const Ymd& c : bad) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
        // 123 is a marker: a refused date must leave the output variable as it was.
        TDateTime out = 123;
        EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, out));
        EXPECT_EQ(out, 123);
    }
}

TEST(DateTime, TimeOfDayAlsoBeforeTheEpoch) {
    int h = 0, n = 0, s = 0, z = 0, y = 0, m = 0, d = 0;
    // Before 30/12/1899 the fraction still counts forward: -1.25 is 29/12/1899 06:00.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ((std::array{y, m, d, h, n, s}), (std::array{1899, 12, 29, 6, 0, 0}));

    const TDateTime t = EncodeDate(2024, 2, 9) + EncodeTime(23, 59, 59, 999);
    DecodeDateTime(t, y, m, d, h, n, s, z);
    EXPECT_EQ((std::array{d, h, n, s, z}), (std::array{9, 23, 59, 59, 999}));
    EXPECT_EQ(DateOf(t), EncodeDate(2024, 2, 9));
    // Taking the time out of a value near 45000 loses the last bits of the fraction, so this
    // comparison needs a tolerance.
    EXPECT_NEAR(TimeOf(t), EncodeTime(23, 59, 59, 999), 1e-12);

    // A time a hair below midnight rounds to the next day, not to 24:00.
    DecodeDateTime(EncodeDate(2024, 2, 9) + 0.99999999999, y, m, d, h, n, s, z);
    EXPECT_EQ((std::array{d, h, n, s, z}), (std::array{10, 0, 0, 0, 0}));
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(DecodeDate(1e12, y, m, d), EConvertError);  // no calendar date
    EXPECT_THROW(DayOfWeek(NAN), EConvertError);
}

TEST(DateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);                          // 30/12/1899, a Saturday
    EXPECT_EQ(DayOfWeek(1.75), 1);                       // Sunday evening
    EXPECT_EQ(DayOfWeek(-1), 6);                         // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 9)), 6);     // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 15)), 3);   // Tuesday
}

// The day is cut to the length of the target month, so 31/01/2024 plus one month is 29/02/2024,
// but 28/02 in 2023. Going back 13 months from January 2024 crosses two year ends, to December
// 2022.
TEST(DateTime, IncMonthClampsTheDayAndKeepsTheTime) {
    struct Case {
        Ymd from;
        int months;
        Ymd to;
    } cases[] = {
        {{2024, 1, 31, 0}, 1, {2024, 2, 29, 0}},  {{2023, 1, 31, 0}, 1, {2023, 2, 28, 0}},
        {{2024, 3, 31, 0}, -1, {2024, 2, 29, 0}}, {{2024, 11, 15, 0}, 3, {2025, 2, 15, 0}},
        {{2024, 12, 31, 0}, -12, {2023, 12, 31, 0}}, {{2024, 1, 15, 0}, -13, {2022, 12, 15, 0}},
        {{2024, 8, 31, 0}, 0, {2024, 8, 31, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.m) + "/" + std::to_string(c.from.y) + " + " + std::to_string(c.months));
        // Half a day is exact in a double, so the sums can be compared for equality.
        const TDateTime noon = 0.5;
        EXPECT_EQ(IncMonth(EncodeDate(c.from.y, c.from.m, c.from.d) + noon, c.months),
                  EncodeDate(c.to.y, c.to.m, c.to.d) + noon);
    }
}

class DateText : public ::testing::Test {
protected:
    // Noon on 15/12/2026 is the "now" of these tests. Its year completes dates written without one
    // and sets the range for years of two digits.
    void SetUp() override { core::clock::fix_local(EncodeDate(2026, 12, 15) + 0.5); }
    void TearDown() override { core::clock::reset(); }
    // The day, month, hour, minute and second are single digits or differ from one another, so a
    // missing zero or a swapped part shows in the text.
    const TDateTime moment = EncodeDate(2024, 2, 9) + EncodeTime(14, 5, 7, 89);
};

// Letters of the pattern count in either case, and quoted text is copied as it stands. An am/pm
// mark turns hh and h to the 12-hour clock and sets the case of the result. "A" alone is no date
// part, so "AAAA" stays in the text, and an empty pattern acts like "c".
TEST_F(DateText, FormatDateTimePatterns) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "09/02/2024"},  {"d/m/yy", "9/2/24"},
        {"DDMMYYYY", "09022024"},      {"DDMMYY", "090224"},
        {"HHNNSS", "140507"},          {"hh:mm", "14:05"},        // m after h is minutes
        {"hh'h'mm", "14h05"},          {"hh:nn:ss.zzz", "14:05:07.089"},
        {"yyyymmdd", "20240209"},      {"mmm mmmm", "fev fevereiro"},
        {"ddd, dddd", "sex, sexta-feira"}, {"ddddd", "09/02/2024"},
        {"c", "09/02/2024 14:05:07"},  {"t", "14:05"},
        {"tt", "14:05:07"},            {"h:nn am/pm", "2:05 pm"},
        {"hh AM/PM", "02 PM"},         {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},          {"'Dia' dd \"de\" mmmm", "Dia 09 de fevereiro"},
        {"DDMMAAAA", "0902AAAA"},      {"", "09/02/2024 14:05:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, moment), c.expected) << c.format;
}

// DateTimeToStr leaves out the time at exactly midnight. On the 12-hour clock, half past midnight
// is hour 12 and not 0.
TEST_F(DateText, MidnightAndSettings) {
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 9)), "09/02/2024");
    EXPECT_EQ(DateTimeToStr(0), "30/12/1899");
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
    EXPECT_EQ(TimeToStr(moment), "14:05:07");

    TFormatSettings fs;
    fs.DateSeparator = '-';
    fs.TimeSeparator = '.';
    // "/" and ":" in a pattern stand for the separators of the settings, so they come out as "-"
    // and ".".
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", moment, fs), "09-02-2024 14.05");
}

// A two-digit year falls in the hundred years that begin 50 before the current one. With the clock
// in 2026 that is 1976 to 2075, so "76" gives 1976 and "75" gives 2075.
TEST_F(DateText, StrToDateReadsDayMonthYear) {
    const struct {
        const char* text;
        Ymd expected;
    } good[] = {
        {"09/02/2024", {2024, 2, 9, 0}}, {"9/2/2024", {2024, 2, 9, 0}},
        {" 29/02/2024 ", {2024, 2, 29, 0}}, {"09/02", {2026, 2, 9, 0}},  // the current year
        {"09/02/24", {2024, 2, 9, 0}},   {"09/02/76", {1976, 2, 9, 0}},
        {"09/02/75", {2075, 2, 9, 0}},   {"30/12/1899", {1899, 12, 30, 0}},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToDate(c.text), EncodeDate(c.expected.y, c.expected.m, c.expected.d));
    }
    for (const char* bad : {"", "29/02/2023", "31/04/2024", "2024-02-09", "09/02/2024 10:00", "09//2024",
                            "a9/02/2024", "09/02/20245", "09"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToDate(bad), EConvertError);
        EXPECT_EQ(StrToDateDef(bad, -7), -7);
    }
    try {
        StrToDate("31/02/2024");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'31/02/2024' is not a valid date");
    }
}

// A time alone gives just the fraction, on day 0. Minutes are required, so a bare "10" after the
// date is refused.
TEST_F(DateText, StrToDateTimeTakesAnOptionalTime) {
    EXPECT_EQ(StrToDateTime("09/02/2024 14:05:07"), EncodeDate(2024, 2, 9) + EncodeTime(14, 5, 7, 0));
    EXPECT_EQ(StrToDateTime("09/02/2024"), EncodeDate(2024, 2, 9));
    EXPECT_EQ(StrToDateTime("14:05"), EncodeTime(14, 5, 0, 0));
    EXPECT_EQ(StrToDateTime("09/02/2024 2:05 PM"), EncodeDate(2024, 2, 9) + EncodeTime(14, 5, 0, 0));
    // A value written by DateTimeToStr must read back as the same moment, down to the second.
    EXPECT_EQ(StrToDateTime(DateTimeToStr(EncodeDate(2024, 2, 9) + EncodeTime(8, 0, 1, 0))),
              EncodeDate(2024, 2, 9) + EncodeTime(8, 0, 1, 0));
    for (const char* bad : {"09/02/2024 25:00", "09/02/2024 10", "10:61", "09/02/2024 x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToDateTime(bad), EConvertError);
    }
}

TEST_F(DateText, NowAndDateFollowTheLocalClock) {
    EXPECT_EQ(Now(), EncodeDate(2026, 12, 15) + 0.5);
    EXPECT_EQ(Date(), EncodeDate(2026, 12, 15));
    EXPECT_EQ(Time(), 0.5);
}

}  // namespace
