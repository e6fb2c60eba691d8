// A layout written only as its differences over the CNAB 240 base: the records its resolved
// tables say, and the base's fields elsewhere unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <variant>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/dump.h"
#include "bankfile/file_sink.h"
#include "bankfile/layouts/cnab240_base.h"
#include "bankfile/record_reader.h"
#include "cnab240_values.h"

using namespace bankfile;
namespace base = bankfile::cnab240;
namespace v = cnab240_test;

namespace {

// One overload for each kind of value, so that the generic visit in without keeps the type of what
// it copies and sends dates to set_date.
void put(Values& v, std::string_view name, const std::string& x) { v.set(name, x); }
void put(Values& v, std::string_view name, int64_t x) { v.set(name, x); }
void put(Values& v, std::string_view name, Currency x) { v.set(name, x); }
void put(Values& v, std::string_view name, Cents x) { v.set(name, x); }
void put(Values& v, std::string_view name, DateValue x) { v.set_date(name, x.value); }

// Copies all items but the named ones and leaves from as it was. It is needed because render
// refuses a value for a field that the record does not have or fills by itself. A name that is not
// among the items is passed over without an error.
Values without(const Values& from, std::initializer_list<std::string_view> names) {
    Values out;
    for (const auto& [name, value] : from.items()) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        std::visit([&out, n = name](const auto& x) { put(out, n, x); }, value);
    }
    return out;
}

// clang-format off
// The header names no bank; segment A keeps its account digit in one field of two characters
// and sends the payee's name as typed; the file trailer counts no accounts.
inline constexpr Change kHeaderChanges[] = {
    replace(constant ("NOME_BANCO",                  103,  30, "BANCO SEM NOME                ")),
};
// The added field takes positions 42 and 43, the places of the two left out, so the name at 44
// does not move. Its replacement has First(30) as its only step, which is why case and accents
// survive.
inline constexpr Change kSegmentAChanges[] = {
    omit   ("DIGITO_CONTA_CORRENTE_1"),
    omit   ("DIGITO_CONTA_CORRENTE_2"),
    add    (alpha    ("DIGITO_CONTA_CORRENTE",        42,   2).refuse()),
    replace(alpha    ("RAZAO_SOCIAL_FAVORECIDO",      44,  30).steps(First(30))),
};
// The six blanks stand at 30-35, where the count was, so the fields after them keep their
// positions.
inline constexpr Change kTrailerChanges[] = {
    omit   ("QUANTIDADE_CONTAS"),
    add    (blank    (                                30,   6)),
};
// clang-format on

inline constexpr auto kHeaderFields = derive<derived_size(base::kFileHeaderFields, kHeaderChanges)>(
    base::kFileHeaderFields, kHeaderChanges);
// The size is worked out first because the length of the resulting array must be known when the
// template is instantiated; the same two tables then go in as arguments.
inline constexpr auto kDerivedAFields = derive<derived_size(base::kSegmentAFields, kSegmentAChanges)>(
    base::kSegmentAFields, kSegmentAChanges);
inline constexpr auto kTrailerFields = derive<derived_size(base::kFileTrailerFields, kTrailerChanges)>(
    base::kFileTrailerFields, kTrailerChanges);

inline constexpr RecordDef kHeader{"header de arquivo", 240, Role::Control, kHeaderFields};
inline constexpr RecordDef kDerivedA{"segmento A", 240, Role::Detail, kDerivedAFields};
inline constexpr RecordDef kTrailer{"trailer de arquivo", 240, Role::Control, kTrailerFields};
// Checked while compiling, so a derived table that breaks the rules of table_ok stops the build
// before any test runs.
static_assert(table_ok(kHeader));
static_assert(table_ok(kDerivedA));
static_assert(table_ok(kTrailer));
// Two fields left out and one added make one fewer than the base.
static_assert(kDerivedAFields.size() == std::size(base::kSegmentAFields) - 1);
static_assert(kDerivedA.find("DIGITO_CONTA_CORRENTE_1") == nullptr);

TEST(DerivedLayout, WritesTheRecordsItsDifferencesSay) {
    BufferSink sink;
    RecordWriter w(sink);
    // The base's values, less those of the fields the layout left out or holds itself.
    const Values header = v::file_header();
    // NOME_BANCO is a constant in this header, so the base's value for it has to be taken out
    // before writing.
    w.write(kHeader, without(header, {"NOME_BANCO"}));
    w.write(base::kBatchHeader, v::batch_header());
    Values a = without(v::segment_a(), {"DIGITO_CONTA_CORRENTE_1", "DIGITO_CONTA_CORRENTE_2"});
    a.set("DIGITO_CONTA_CORRENTE", "12").set("RAZAO_SOCIAL_FAVORECIDO", "Fornecedor minúsculo");
    w.write(kDerivedA, a);
    // Records of the base and derived ones go through the same writer, which counts them together
    // for the trailer.
    w.write(base::kBatchTrailer, v::trailer());
    w.write(kTrailer, v::trailer());

    const std::vector<Line> lines = split_lines(sink.bytes());
    ASSERT_EQ(lines.size(), 5u);
    for (const Line& l : lines) EXPECT_EQ(l.bytes.size(), 240u) << l.number;
    EXPECT_EQ(slice(lines[0], 103, 30), "BANCO SEM NOME                ");
    // Reads two neighbouring fields at once, 2 + 30 characters, to show that they meet without a
    // gap. The name has 20 characters and gets 10 blanks.
    EXPECT_EQ(slice(lines[2], 42, 32), "12" "Fornecedor minúsculo          ");
    // Position 18 starts with one batch, then five records from 24, then the blanks from 30.
    EXPECT_EQ(slice(lines[4], 18, 18), "000001" "000005" "      ");

    // Elsewhere the base's fields, as the base writes them.
    BufferSink from_base;
    RecordWriter wb(from_base);
    wb.write(base::kFileHeader, header);
    // Compares 1-102 here and 133-240 below, which is the whole line but the 30 places of
    // NOME_BANCO.
    EXPECT_EQ(slice(split_lines(from_base.bytes())[0], 1, 102), slice(lines[0], 1, 102));
    EXPECT_EQ(slice(split_lines(from_base.bytes())[0], 133, 108), slice(lines[0], 133, 108));
}

TEST(DerivedLayout, PrintsResolvedInTheOrderOfPositions) {
    const std::string d = dump(kDerivedA);
    // The blank at the end of the search text keeps it from matching a name that goes on, such as
    // DIGITO_CONTA_CORRENTE_1.
    const size_t digit = d.find("DIGITO_CONTA_CORRENTE ");
    ASSERT_NE(digit, std::string::npos);
    // The shorter name also occurs inside the longer one, seven characters in. Finding it before
    // digit therefore proves that the account field itself is printed first.
    EXPECT_LT(d.find("CONTA_CORRENTE "), digit);
    EXPECT_LT(digit, d.find("RAZAO_SOCIAL_FAVORECIDO"));
    EXPECT_EQ(d.find("DIGITO_CONTA_CORRENTE_1"), std::string::npos);
}

}  // namespace
