/*
 * Pins down how numbers are rounded, written and read. Two rounding rules live side by side: Round
 * takes a half to the even neighbour, while the formatting functions take it away from zero,
 * working on the decimal digits of the value. Those digits come from to_decimal, which is compared
 * with printf over many generated values. Calls without a settings argument use the current
 * defaults, with a comma for decimals and a point for thousands; calls that pass a TFormatSettings
 * follow that one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

TEST(Numbers, RoundIsHalfToEven) {
    const struct {
        double v;
        int64_t expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {2.4999999, 2}, {2.5000001, 3}, {-2.6, -3}, {1e15 + 0.5, 1000000000000000}};
    // 1e15 + 0.5 is held exactly by a double, so it is a true tie and goes down to the even
    // 1000000000000000.
    for (const auto& c : cases) EXPECT_EQ(Round(c.v), c.expected) << c.v;
    EXPECT_EQ(Trunc(-2.7), -2);
    // The fraction keeps the sign of the value.
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    // 1e19 lies beyond the largest int64_t, about 9.22e18, so it must throw and not wrap round.
    EXPECT_THROW(Round(1e19), EConvertError);
    EXPECT_THROW(Round(NAN), EConvertError);
}

TEST(Numbers, FloatToStrUsesFifteenSignificantDigits) {
    const struct {
        double v;
        const char* expected;
    } cases[] = {
        {0, "0"},           {1.5, "1,5"},       {-0.1, "-0,1"},      {100, "100"},
        {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},      {2.0 / 3, "0,666666666666667"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"},   {-1.25e20, "-1,25E20"},
        {0.00001, "0,00001"}, {1.5e-6, "1,5E-6"}, {12345.678, "12345,678"},
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double; at fifteen digits the tail disappears and
    // "0,3" is left. Exponent form starts at 1E15 on the large side, while 0,00001 is still
    // written out and 1,5E-6 is not.
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.expected) << c.v;
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    EXPECT_EQ(FloatToStr(-2.5, dot), "-2.5");
}

TEST(Numbers, StrToFloatUsesTheDecimalSeparatorOnly) {
    const struct {
        const char* text;
        double v;
    } good[] = {{"1,5", 1.5}, {" -2,25 ", -2.25}, {"1e3", 1000}, {"2,5E-1", 0.25}, {",5", 0.5},
                {"5,", 5}, {"+3", 3}, {"0012", 12}};
    for (const auto& c : good) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.v) << c.text;
    // "1.5" and "1.234,5" are refused because the thousands separator is not accepted on input,
    // not even where grouping would be correct.
    for (const char* bad : {"", "  ", "1.5", "1.234,5", "1,5,0", "abc", "e5", "1e", ",", "1,5x", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToFloat(bad), EConvertError);
        // The Def variant returns the fallback for the same texts on which StrToFloat throws.
        EXPECT_EQ(StrToFloatDef(bad, -1), -1);
    }
    try {
        StrToFloat("1.5");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
    TFormatSettings dot;
    dot.DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", dot), 1.5);
    // The separator is exchanged, not added: once the point is the decimal sign, the comma is
    // refused.
    EXPECT_THROW(StrToFloat("1,5", dot), EConvertError);
}

TEST(Numbers, FormatFloatPatterns) {
    const struct {
        const char* format;
        double v;
        const char* expected;
    } cases[] = {
        // zero-filled fields of bank files
        {"000000000000000", 12345, "000000000012345"},
        {"000000000000000", 123456789012345.0, "123456789012345"},
        {"00000000", 1234.5, "00001235"},   // a half rounds away from zero
        {"00000000", 1235.5, "00001236"},
        {"00", 7, "07"},
        {"00", 123, "123"},                 // more digits than places are all kept
        {"00", -3, "-03"},
        // amounts on screens and reports
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 999.995, "1.000,00"},  // carry through the grouping
        {"###,###,##0.00", 1234567.5, "1.234.567,50"},
        {",0.00", 1234.5, "1.234,50"},
        {",0.0000", 1.23456, "1,2346"},
        {"Total:,0", 12345, "Total:12.345"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 0.135, "0,14"},
        {"0.00", 2.675, "2,68"},            // decimal value, not the binary one
        {"0.00", 1.005, "1,01"},            // shown as 1,005 first, then rounded
        {"0.00", -0.004, "0,00"},           // rounded to zero: no sign
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        // sections and text
        {"0.00;(0.00);'zero'", -5, "(5,00)"},
        {"0.00;(0.00);'zero'", 0.001, "zero"},
        {"0.00;(0.00);'zero'", 5, "5,00"},
        {"0.00;;'zero'", -5, "-5,00"},
        {"'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
        {"0\"%\"", 12, "12%"},
        {"'a;b' 0", 3, "a;b 3"},
        // scientific
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.0E-0", 12345, "1,2E4"},
        {"00.00E+00", 1234.5, "12,35E+02"},
        {"0.00E+00", 0, "0,00E+00"},
        {"0.00E+00", 9.999, "1,00E+01"},
        {"", 1.5, "1,5"},
    };
    // Digits are first taken to fifteen places, then rounded to the pattern. 2.675 is stored
    // slightly below its written value, but reads 2.67500000000000 at fifteen digits, so "0.00"
    // gives 2,68. The section is settled after rounding: 0.001 becomes 0,00 and so takes the third
    // section, "zero". An empty second section sends -5 back to the first, with a minus sign. In
    // "00.00E+00" two digits stand before the separator, so 1234.5 is 12.345 times 10 to the 2 and
    // shows as 12,35E+02.
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.v), c.expected) << c.format << " " << c.v;
    // Values that are not finite ignore the pattern and give a fixed word.
    EXPECT_EQ(FormatFloat("0.00", NAN), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
}

// The digits every pattern starts from are those of printf's "%.14e" ("%.16e" from 1e15 on), for
// values of every size: halves, the edges of the precision, the smallest and the largest.
TEST(Numbers, TheDigitsShownAreThoseOfTheValueReadTo15Places) {
    std::vector<double> values = {0.125, 2.675, 1.005, 999.995, 0.1 + 0.2, 1e15 - 1, 1e15, 1e15 + 2,
                                  9.999999999999995, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308};
    // A fixed seed makes each run test the same values, so a failure can be repeated. It must not
    // be zero, because the shifts and xors below would then yield zero for ever.
    uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2 to the
        // 53, so no rounding happens here.
        const double mantissa = static_cast<double>(x >> 11) / 9007199254740992.0;  // [0, 1)
        // The remainder runs from 0 to 199, giving powers of two from -100 to 99.
        values.push_back(std::ldexp(mantissa, static_cast<int>(x % 200) - 100));
        values.push_back(std::round(mantissa * 1e8) / 100);  // amounts in cents
    }
    for (double v : values) {
        char buf[64];
        // The number after the point excludes the leading digit: 14 gives fifteen significant
        // digits and 16 gives seventeen.
        std::snprintf(buf, sizeof buf, "%.*e", v >= 1e15 ? 16 : 14, v);
        std::string digits;
        const char* p = buf;
        for (; *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Decimal holds its digits without a point and without trailing zeros, hence the stripping
        // of the printed text above before the two are compared.
        const core::decimal::Decimal d = core::decimal::to_decimal(v);
        ASSERT_EQ(d.digits, v == 0 ? "" : digits) << buf;
        if (v != 0) {
            // printf puts the point after the first digit, Decimal before it, so the exponents
            // differ by one. For 0.125 the text ends in e-01, and the expected exponent is -1 + 1
            // = 0 with the digits 125. p still points at the 'e', so p + 1 is the signed exponent.
            ASSERT_EQ(d.exponent, std::atoi(p + 1) + 1) << buf;
        }
    }
}

TEST(Numbers, FormatFloatFollowsTheGivenSettings) {
    TFormatSettings us;
    us.DecimalSeparator = '.';
    us.ThousandSeparator = ',';
    // In a pattern the comma and the point are fixed marks for grouping and decimals; the settings
    // decide which characters are written in their place.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, us), "1,234.50");
    // The last argument turns on grouping; the next call leaves it out and gets plain digits.
    EXPECT_EQ(FloatToStrFixed(1234.5, 2, true), "1.234,50");
    EXPECT_EQ(FloatToStrFixed(1234.5, 0), "1235");
    EXPECT_EQ(FloatToStrFixed(-0.125, 2), "-0,13");
}

}  // namespace

namespace {

TEST(Numbers, FloatToStrFFormats) {
    using F = TFloatFormat;
    const struct {
        double v;
        F format;
        // precision limits the significant digits. digits means decimals for the fixed, number and
        // currency formats, but the least number of exponent digits for general and exponent: 2
        // gives E+03, 0 gives E-3.
        int precision, digits;
        const char* expected;
    } cases[] = {
        {1234567.891, F::ffNumber, 15, 2, "1.234.567,89"},
        {1234567.891, F::ffNumber, 8, 2, "1.234.567,90"},   // eight significant digits
        {-1234.5, F::ffNumber, 15, 2, "-1.234,50"},
        {-0.001, F::ffFixed, 15, 2, "0,00"},
        {2.5, F::ffFixed, 15, 0, "3"},
        {0.125, F::ffFixed, 15, 2, "0,13"},
        {1234.5, F::ffFixed, 15, 3, "1234,500"},
        {1234.5, F::ffCurrency, 15, 2, "R$ 1.234,50"},
        {-1234.5, F::ffCurrency, 15, 2, "-R$ 1.234,50"},
        {1.0 / 3, F::ffGeneral, 15, 0, "0,333333333333333"},
        {123456.0, F::ffGeneral, 4, 0, "1,235E5"},
        {0.000001, F::ffGeneral, 15, 2, "1E-06"},
        {1234.5, F::ffExponent, 4, 2, "1,235E+03"},
        {-0.00123, F::ffExponent, 3, 0, "-1,23E-3"},
        {0, F::ffExponent, 3, 2, "0,00E+00"},
        {1e20, F::ffFixed, 15, 2, "1E20"},
    };
    // Precision is applied before the decimals: 1234567.891 at eight digits is 1234567.9, then
    // padded to ,90. When the whole part needs more digits than the precision allows, as with 1e20
    // at fifteen, even ffFixed changes to exponent form.
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.v, c.format, c.precision, c.digits), c.expected) << c.v;

    TFormatSettings fs;
    // These codes select where the symbol goes: 3 puts it after the amount with a space, 15 does
    // the same inside parentheses in place of a minus sign.
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 15;
    EXPECT_EQ(FloatToStrF(5, TFloatFormat::ffCurrency, 15, 2, fs), "5,00 R$");
    EXPECT_EQ(FloatToStrF(-5, TFloatFormat::ffCurrency, 15, 2, fs), "(5,00 R$)");
}

}  // namespace
