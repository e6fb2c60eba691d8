/*
 * Checks the string helpers and the integer conversions. Strings are UTF-8, but positions and
 * lengths count code points from 1, so results of Pos can be handed to Copy even when accented
 * letters are present. Integer parsing is strict: a text is accepted whole or raises
 * EConvertError, and the Def variant returns its fallback instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

TEST(Strings, LengthCopyPosCountCodePoints) {
    const std::string s = "Ação é já";
    // Nine characters in thirteen bytes, because ç, ã, é and á take two bytes each.
    EXPECT_EQ(Length(s), 9);
    EXPECT_EQ(Length(""), 0);
    const struct {
        int index, count;
        const char* expected;
    } copies[] = {
        {1, 4, "Ação"}, {2, 2, "çã"}, {6, 1, "é"}, {8, 100, "já"}, {0, 2, "Aç"},
        {-3, 1, "A"},   {10, 1, ""},  {3, 0, ""},  {3, -1, ""},
    };
    // An index below 1 is treated as 1 without shortening the count, so (0, 2) still gives two
    // characters. A count past the end stops at the end.
    for (const auto& c : copies) EXPECT_EQ(Copy(s, c.index, c.count), c.expected) << c.index << "," << c.count;

    EXPECT_EQ(Pos("ã", s), 3);
    EXPECT_EQ(Pos("já", s), 8);
    EXPECT_EQ(Pos("x", s), 0);
    // An empty search text is never found, rather than found at position 1.
    EXPECT_EQ(Pos("", s), 0);
    EXPECT_EQ(PosEx("a", "banana", 3), 4);
    // The offset counts code points too: 2 is the "a", although it is the third byte.
    EXPECT_EQ(PosEx("é", "éaé", 2), 3);
    EXPECT_EQ(PosEx("a", "banana", 0), 0);
    // An offset outside the text, here 7 for six letters, gives 0 and no error.
    EXPECT_EQ(PosEx("a", "banana", 7), 0);
}

TEST(Strings, CaseAndTrim) {
    EXPECT_EQ(UpperCase("ação ok"), "AçãO OK");  // a-z only
    // The capital of ÿ lies outside Latin-1, so adding a fixed distance to the letter would not
    // produce it.
    EXPECT_EQ(AnsiUpperCase("ação ÿ œ"), "AÇÃO Ÿ Œ");
    EXPECT_EQ(AnsiLowerCase("AÇÃO É"), "ação é");
    EXPECT_EQ(LowerCase("ÉA"), "Éa");
    EXPECT_EQ(Trim(" \t\r\n x y \r\n"), "x y");
    EXPECT_EQ(TrimLeft("  é "), "é ");
    EXPECT_EQ(TrimRight("  é "), "  é");
    EXPECT_EQ(Trim("é"), "é");  // bytes of accented letters are not blanks
    EXPECT_TRUE(SameText("Codigo", "CODIGO"));
    EXPECT_FALSE(SameText("Codigo", "CODIG"));
    // Only the sign of the result is checked; its size is no promise.
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
}

TEST(Strings, StringOfCharAndReplace) {
    EXPECT_EQ(StringOfChar(U'0', 5), "00000");
    EXPECT_EQ(StringOfChar(U'é', 3), "ééé");
    EXPECT_EQ(StringOfChar(U' ', 0), "");
    EXPECT_EQ(StringOfChar(U' ', -2), "");
    EXPECT_EQ(Char(U'€'), "€");
    EXPECT_EQ(StringReplace("a.b.c", ".", ""), "abc");
    // The fourth argument chooses all matches or just the first, the fifth ignores case, accented
    // letters included.
    EXPECT_EQ(StringReplace("a.b.c", ".", "-", false), "a-b.c");
    EXPECT_EQ(StringReplace("Ação e AÇÃO", "ação", "x", true, true), "x e x");
    EXPECT_EQ(StringReplace("Ação e AÇÃO", "ação", "x", true, false), "Ação e AÇÃO");
    // An empty search text leaves the string alone; it would otherwise match at each position.
    EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
}

TEST(Integers, StrToIntAcceptsOnlyWholeIntegers) {
    const struct {
        const char* text;
        int64_t value;
    } good[] = {{"123", 123}, {" -45", -45}, {"+7", 7}, {"$1F", 31}, {"0x10", 16}, {"007", 7},
                {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}};
    // Leading blanks are accepted, as in " -45", but a trailing one is not: "1 " is among the
    // refused texts below. Both $ and 0x introduce hexadecimal.
    for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    for (const char* bad : {"", " ", "12a", "1 ", "1.0", "1,0", "-", "+", "a", "2147483648", "$", "0x", "１"}) {
        SCOPED_TRACE(bad);
        // 2147483648 is one above the 32-bit maximum and throws here, while StrToInt64 takes it.
        // Digits outside ASCII are refused as well.
        EXPECT_THROW(StrToInt(bad), EConvertError);
        EXPECT_EQ(StrToIntDef(bad, -9), -9);
    }
    try {
        StrToInt("12a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST(Integers, Int64RangeAndText) {
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
    EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
    // The second argument is a minimum width: FF is filled with zeros to four places.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
}

}  // namespace
