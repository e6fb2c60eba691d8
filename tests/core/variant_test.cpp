/*
 * Pins down how a Variant turns into text, numbers, dates and booleans, and when two of them are
 * equal. Text conversions follow the current format settings, so a comma marks the decimals. A
 * conversion that cannot be made raises EVariantError, also when the cause is an unreadable text
 * or a value out of range. Equality is stricter than conversion: numeric types compare by value,
 * but a text or a date never equals a number here, even where it would convert to it.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace {

// Shared by the tests below; as a number it is 45331, the day count used in the date conversion
// test.
const TDateTime kDay = EncodeDate(2024, 2, 9);

TEST(VariantText, VarToStrOfEachType) {
    const struct {
        Variant v;
        const char* expected;
    } cases[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(42), "42"},
        {Variant::FromInt64(-9000000000LL), "-9000000000"},
        {Variant(1.5), "1,5"},
        {Variant::FromSingle(1.1f), "1,1"},
        {Variant(Currency::FromRaw(123400)), "12,34"},
        {Variant::FromDate(kDay), "09/02/2024"},
        {Variant::FromDate(kDay + EncodeTime(14, 5, 7, 0)), "09/02/2024 14:05:07"},
        {Variant(true), "True"},
        {Variant("ação"), "ação"},
    };
    // Currency holds ten-thousandths, so raw 123400 is 12.34 and its trailing zeros are dropped. A
    // date shows its time only when there is one. The single 1.1f must not reveal the extra digits
    // it gains when widened to double.
    for (const auto& c : cases) EXPECT_EQ(VarToStr(c.v), c.expected) << VarTypeName(c.v.Type());
}

TEST(VariantNumbers, NullAndEmptyAreNoNumbers) {
    // Both states convert to an empty text but to no number; code that reads a nullable value has
    // to test for null first instead of expecting 0.
    for (const Variant& v : {Variant(), Variant::Null()}) {
        SCOPED_TRACE(VarTypeName(v.Type()));
        EXPECT_THROW(v.AsInteger(), EVariantError);
        EXPECT_THROW(v.AsInt64(), EVariantError);
        EXPECT_THROW(v.AsFloat(), EVariantError);
        EXPECT_THROW(v.AsCurrency(), EVariantError);
        EXPECT_THROW(v.AsDateTime(), EVariantError);
        EXPECT_THROW(v.AsBoolean(), EVariantError);
    }
    try {
        Variant::Null().AsInteger();
        FAIL();
    } catch (const EVariantError& e) {
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Null) into type (Integer)");
    }
}

TEST(VariantNumbers, ConversionsBetweenTypes) {
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // half to even
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    // The text is read as 2.5 first and then rounded half to even, so it gives 2 and not 3.
    EXPECT_EQ(Variant("2,5").AsInteger(), 2);
    EXPECT_EQ(Variant(Currency::FromRaw(25000)).AsInteger(), 2);
    EXPECT_EQ(Variant(true).AsInteger(), -1);  // the platform's True
    // 2 to the 40 does not fit 32 bits; it raises instead of losing its upper bits.
    EXPECT_THROW(Variant::FromInt64(1LL << 40).AsInteger(), EVariantError);
    EXPECT_THROW(Variant("abc").AsInteger(), EVariantError);

    EXPECT_DOUBLE_EQ(Variant("1,5").AsFloat(), 1.5);
    EXPECT_THROW(Variant("1.5").AsFloat(), EVariantError);  // '.' is the thousands separator
    EXPECT_DOUBLE_EQ(Variant::FromDate(kDay).AsFloat(), kDay);

    EXPECT_EQ(Variant("1234,5678").AsCurrency().raw(), 12345678);
    // The point is refused, not skipped, so "1.500" can become neither 1500 nor 1.5 by mistake.
    EXPECT_THROW(Variant("1.500").AsCurrency(), EVariantError);
    // 1,5E2 is 150, and 150 times 10000 is 1500000.
    EXPECT_EQ(Variant("1,5E2").AsCurrency().raw(), 1500000);
    EXPECT_EQ(Variant(0.1).AsCurrency().raw(), 1000);
    EXPECT_EQ(Variant(7).AsCurrency().raw(), 70000);

    EXPECT_EQ(Variant("09/02/2024").AsDateTime(), kDay);
    // A plain number is taken as a count of days.
    EXPECT_EQ(Variant(45331).AsDateTime(), kDay);
    EXPECT_THROW(Variant("31/02/2024").AsDateTime(), EVariantError);

    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_FALSE(Variant(0).AsBoolean());
    // Raw 1 is 0.0001: whatever is not exactly zero is true, with no rounding to a whole number
    // first.
    EXPECT_TRUE(Variant(Currency::FromRaw(1)).AsBoolean());
    EXPECT_THROW(Variant("talvez").AsBoolean(), EVariantError);
}

TEST(VariantCompare, SameTypeOrNumbersByValue) {
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(1), Variant(Currency::FromInt(1)));
    // 10001 is 1.0001, so the comparison keeps all four decimals of the currency.
    EXPECT_NE(Variant(1), Variant(Currency::FromRaw(10001)));
    EXPECT_EQ(Variant(1.5), Variant(Currency::FromRaw(15000)));
    EXPECT_EQ(Variant::FromSmallInt(3), Variant::FromInt64(3));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    // Null equals Null, unlike in SQL, yet it stays distinct from an empty Variant.
    EXPECT_NE(Variant::Null(), Variant());
    EXPECT_NE(Variant("1"), Variant(1));
    // Both sides hold the same double; the type alone makes them differ.
    EXPECT_NE(Variant::FromDate(kDay), Variant(kDay));
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}

TEST(VariantTypes, CodesAndNames) {
    EXPECT_EQ(Variant::FromByte(5).Type(), VarType::Byte);
    EXPECT_EQ(Variant::FromSingle(1.5f).Type(), VarType::Single);
    EXPECT_TRUE(Variant::FromByte(5).IsOrdinal());
    EXPECT_TRUE(Variant(Currency()).IsNumeric());
    EXPECT_FALSE(Variant(Currency()).IsOrdinal());
    // A boolean is not numeric, although AsInteger converts it to -1.
    EXPECT_FALSE(Variant(true).IsNumeric());
    EXPECT_FALSE(Variant::FromDate(kDay).IsNumeric());
    EXPECT_TRUE(Variant::Null().IsNullOrEmpty());
    // The name is spelled differently from the enumerator, and it appears in conversion error
    // messages, so its exact letters matter.
    EXPECT_STREQ(VarTypeName(VarType::SmallInt), "Smallint");
    EXPECT_STREQ(VarTypeName(VarType::String), "String");
}

}  // namespace
