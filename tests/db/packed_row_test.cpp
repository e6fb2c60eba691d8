// PackedRow: every kind of value comes back as it went in, and reading into the same Variant
// row after row keeps each value apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/PackedRow.h"

namespace {

TEST(PackedRow, EveryKindOfValueComesBackWithItsType) {
    const std::string long_text(5000, 'x');
    const std::vector<Variant> values = {
        Variant(),
        Variant::Null(),
        Variant::FromSmallInt(-7),
        Variant(123456),
        Variant::FromByte(200),
        Variant::FromInt64(-9007199254740993LL),
        Variant(true),
        Variant(false),
        Variant(Currency::FromRaw(-12345678)),
        Variant::FromSingle(0.25f),
        Variant(-1.5e300),
        Variant::FromDate(46013.75),
        Variant(std::string()),
        Variant(std::string("a\0b", 3)),
        Variant("Jo\xC3\xA3o"),
        Variant(long_text),
    };
    const db::PackedRow row = db::PackedRow::pack(values);
    ASSERT_EQ(row.size(), values.size());
    const std::vector<Variant> back = row.unpack();
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].Type(), values[i].Type());
        EXPECT_EQ(back[i], values[i]);
        EXPECT_EQ(row.get(i).Type(), values[i].Type());
    }
    EXPECT_EQ(back[13].StringRef(), std::string("a\0b", 3));
    EXPECT_THROW(row.get(values.size()), Exception);
}

TEST(PackedRow, ReadingIntoOneVariantReplacesWhatItHeld) {
    db::PackedRowBuilder b;
    b.start();
    b.add_text("a longer text than fits in place, to make it own memory");
    b.add_int64(42);
    b.add_text("short");
    b.add_null();
    const db::PackedRow row = b.finish();
    Variant v;
    row.get_into(0, v);
    EXPECT_EQ(v.StringRef(), "a longer text than fits in place, to make it own memory");
    row.get_into(2, v);
    EXPECT_EQ(v.StringRef(), "short");
    row.get_into(1, v);
    EXPECT_EQ(v.Type(), VarType::Int64);
    EXPECT_EQ(v.AsInt64(), 42);
    row.get_into(3, v);
    EXPECT_TRUE(v.IsNull());
    // The builder starts over for the next row.
    b.add_double(2.5);
    const db::PackedRow next = b.finish();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next.get(0), Variant(2.5));
    // Told the count, it lays the row out as it goes; a row longer or shorter than told still
    // comes out whole.
    for (size_t told : {size_t{3}, size_t{2}, size_t{5}}) {
        SCOPED_TRACE(told);
        b.start(told);
        b.add_text("primeiro");
        b.add_int64(-3);
        b.add_text("terceiro");
        const db::PackedRow laid = b.finish();
        ASSERT_EQ(laid.size(), 3u);
        EXPECT_EQ(laid.get(0).StringRef(), "primeiro");
        EXPECT_EQ(laid.get(1).AsInt64(), -3);
        EXPECT_EQ(laid.get(2).StringRef(), "terceiro");
    }
    EXPECT_TRUE(db::PackedRow().empty());
    EXPECT_EQ(db::PackedRow::pack({}).size(), 0u);
}

TEST(PackedRow, AWriterMakesTheRowsTheBuilderMakes) {
    // Near and far numbers, short texts, texts past a slot's length, texts that overflow the
    // block (the row moved), over enough rows to cross blocks; told the count, fewer or more.
    const std::string wide(300, 'w'), huge(20000, 'h');
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    auto fill = [&](auto& row, int64_t k) {
        row.add_text("abc");
        row.add_int64(k);
        row.add_int64((int64_t{1} << 40) + k);
        row.add_double(static_cast<double>(k) + 0.5);
        row.add_double(46013.75, VarType::Date);
        row.add_null();
        row.add_text(k % 7 == 0 ? std::string_view(huge) : k % 3 == 0 ? std::string_view(wide) : "x");
        row.add_text(std::string_view(alphabet).substr(0, static_cast<size_t>(k % 40)));
    };
    for (size_t told : {size_t{8}, size_t{5}, size_t{11}}) {
        SCOPED_TRACE(told);
        db::PackedRowBuilder by_builder, by_writer;
        by_builder.start(told);
        by_writer.start(told);
        std::vector<db::PackedRow> expected, written;
        for (int64_t k = 0; k < 300; ++k) {
            fill(by_builder, k);
            expected.push_back(by_builder.finish());
            db::PackedRowWriter row(by_writer);
            fill(row, k);
            written.push_back(row.finish());
        }
        for (size_t r = 0; r < expected.size(); ++r) {
            SCOPED_TRACE(r);
            const std::vector<Variant> want = expected[r].unpack(), got = written[r].unpack();
            ASSERT_EQ(got.size(), want.size());
            // Every length of a short text, its characters in order.
            EXPECT_EQ(got[7].StringRef(), alphabet.substr(0, r % 40));
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got[i].Type(), want[i].Type());
                EXPECT_EQ(got[i], want[i]);
            }
        }
    }
}

}  // namespace
