/*
 * Checks the fixed-point money type, an int64 that counts ten-thousandths, so 12,34 is stored as
 * 123400. The tests compare this raw number, which shows the rounding that printed text could
 * hide. They go from parsing through arithmetic and scaling to text, and include the limits of the
 * int64.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace {

// 1,23455 is 12345.5 ten-thousandths and goes to the even 12346, and 1,23445 is 12344.5 and goes
// to 12344. 1,234451 lies above the half, so it goes up to 12345.
TEST(CurrencyValue, FromStringIsExactAndRoundsTheFifthDecimalHalfToEven) {
    const struct {
        const char* text;
        int64_t raw;
    } good[] = {
        {"12,34", 123400},   {"12.34", 123400},     {"-0,5", -5000},        {" 7 ", 70000},
        {"1,23455", 12346},  {"1,23445", 12344},    {"1,234451", 12345},    {"0,00005", 0},
        {"922337203685477,5807", std::numeric_limits<int64_t>::max()},    {"+3,", 30000},
    };
    for (const auto& c : good) EXPECT_EQ(Currency::FromString(c.text).raw(), c.raw) << c.text;
    // Comma and point both serve as the decimal mark, so a text with two marks is refused, even
    // "1.234,5". The last value would exceed the int64 once multiplied by 10000.
    for (const char* bad : {"", "abc", "1,2,3", "1.234,5", "12a", "-", "922337203685478"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Currency::FromString(bad), EConvertError);
    }
}

TEST(CurrencyValue, ArithmeticRoundsHalfToEven) {
    EXPECT_EQ(Currency::FromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::FromDouble(-2.5).raw(), -25000);
    EXPECT_EQ(Currency::FromDouble(1234.56789).raw(), 12345679);
    EXPECT_THROW(Currency::FromDouble(1e300), EConvertError);

    // 1.0001 times itself is 1.00020001, which keeps four decimals as raw 10002.
    EXPECT_EQ((Currency::FromRaw(10001) * Currency::FromRaw(10001)).raw(), 10002);
    EXPECT_EQ((Currency::FromRaw(1) * Currency::FromRaw(5000)).raw(), 0);   // 0.5 -> 0
    EXPECT_EQ((Currency::FromRaw(3) * Currency::FromRaw(5000)).raw(), 2);   // 1.5 -> 2
    EXPECT_EQ((Currency::FromRaw(-3) * Currency::FromRaw(5000)).raw(), -2);
    EXPECT_EQ((Currency::FromInt(10) / Currency::FromInt(3)).raw(), 33333);
    EXPECT_EQ((Currency::FromInt(2) / Currency::FromInt(3)).raw(), 6667);
    EXPECT_EQ((Currency::FromInt(-2) / Currency::FromInt(3)).raw(), -6667);
    EXPECT_THROW(Currency::FromInt(1) / Currency(), EZeroDivide);
    EXPECT_EQ((Currency::FromInt(3) * int64_t{4}).raw(), 120000);
    EXPECT_LT(Currency::FromRaw(-1), Currency());
}

// With two decimals, raw 123450 is 1234.5 hundredths and goes to the even 1234, while 123550 is
// 1235.5 and goes to 1236. Above four decimals the raw value is multiplied: five decimals turn
// 123456 into 1234560.
TEST(CurrencyValue, ScaledGivesWholeUnitsOfTheField) {
    const struct {
        int64_t raw;
        int decimals;
        int64_t expected;
    } cases[] = {{123450, 2, 1234}, {123550, 2, 1236}, {-123450, 2, -1234}, {123456, 2, 1235},
                 {123456, 4, 123456}, {123456, 0, 12}, {125000, 0, 12}, {135000, 0, 14},
                 {123456, 5, 1234560}};
    for (const auto& c : cases)
        EXPECT_EQ(Currency::FromRaw(c.raw).Scaled(c.decimals), c.expected) << c.raw << " @" << c.decimals;
}

TEST(CurrencyValue, CurrToStrDropsTrailingZeros) {
    EXPECT_EQ(CurrToStr(Currency::FromRaw(123400)), "12,34");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(-5000)), "-0,5");
    EXPECT_EQ(CurrToStr(Currency::FromInt(100)), "100");
    EXPECT_EQ(CurrToStr(Currency::FromRaw(1)), "0,0001");
    EXPECT_EQ(CurrToStr(Currency()), "0");
    // The smallest int64 has no positive counterpart, so the text cannot be made by simply
    // negating the raw value.
    EXPECT_EQ(CurrToStr(Currency::FromRaw(std::numeric_limits<int64_t>::min())), "-922337203685477,5808");
}

}  // namespace
