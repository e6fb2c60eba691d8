// Fillers, cents and dates of bank records.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "bankfile/format.h"

using namespace bankfile;

// Runs tables of inputs and expected texts through the padding and cents routines, and one fixed
// moment through each date form. The padding and cents cases share a rule: a width is a minimum,
// so a longer text comes out whole, and refusing it is left to the caller. Each case prints its
// input when it fails.
TEST(Fillers, PadWithoutEverCuttingOrTrimming) {
    struct Case { std::string text; int width; std::string zeros, blanks; };
    // In the "çã" case the text is four bytes but two characters, so width 4 still adds two.
    // Counting bytes would add none.
    const Case cases[] = {
        {"7", 3, "007", "7  "},
        {"12345", 3, "12345", "12345"},
        {"", 2, "00", "  "},
        {" 12", 5, "00 12", " 12  "},  // inner blanks stay
        {"AB", 4, "00AB", "AB  "},
        {"çã", 4, "00çã", "çã  "},      // widths count characters, not bytes
        {"X", 0, "X", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompletaZerosEsquerda(c.text, c.width), c.zeros) << c.text;
        EXPECT_EQ(CompletaEspacosDireita(c.text, c.width), c.blanks) << c.text;
    }
}

TEST(Cents, RoundToWholeCentsExactly) {
    // raw is in ten-thousandths: 2900 is 0.29, or 29 cents. 1250 is 12.5 cents and becomes 13,
    // while 1249 stays at 12.
    struct Case { int64_t raw; int digits; std::string text; };
    const Case cases[] = {
        {2900, 15, "000000000000029"},           // 0.29: no floating point on the way
        {12345600, 15, "000000000123456"},
        {1250, 15, "000000000000013"},           // 0.125: halves away from zero
        {1249, 15, "000000000000012"},
        {-1250, 3, "-013"},
        {-50000, 15, "-000000000000500"},        // a negative keeps its sign: one longer
        {49, 15, "000000000000000"},
        {100000000000000000LL, 15, "1000000000000000"},  // never cut
        {99990000, 18, "000000000000999900"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cents_text(Currency::FromRaw(c.raw), c.digits), c.text) << c.raw;
}

TEST(Dates, EveryLayoutForm) {
    // The date and the time of day add up to one value. Day, month, hour, minute and second all
    // differ and have one digit, so a swapped part or a lost leading zero shows.
    TDateTime when = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 0);
    EXPECT_EQ(format_date(when, DateFmt::DDMMYYYY), "05032024");
    EXPECT_EQ(format_date(when, DateFmt::YYYYMMDD), "20240305");
    EXPECT_EQ(format_date(when, DateFmt::DDMMYY), "050324");
    EXPECT_EQ(format_date(when, DateFmt::YYMMDD), "240305");
    EXPECT_EQ(format_date(when, DateFmt::HHMMSS), "070809");
}
