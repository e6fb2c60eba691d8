// Values kept by field for a whole run: a slot found once by name (a name the record lacks, or a
// field the writer computes, refused then), each item's values put into the slots, and every
// record written from them the one the same values given by name would give.
#include <gtest/gtest.h>

#include "cnab240_values.h"
#include "memory_sink.h"
#include "bankfile/errors.h"
#include "bankfile/record_reader.h"
#include "bankfile/record_values.h"

namespace record_values_test {

using namespace bankfile;
using namespace bankfile::cnab240;
namespace v = cnab240_test;

// The values given by name put into the slots of their fields.
void put_all(RecordValues& slots, const Values& values) {
    slots.clear();
    for (const auto& [name, value] : values.items()) {
        const RecordValues::Slot s = slots.slot(name);
        if (const auto* t = std::get_if<std::string>(&value)) slots.set(s, *t);
        else if (const auto* n = std::get_if<int64_t>(&value)) slots.set(s, *n);
        else if (const auto* c = std::get_if<Currency>(&value)) slots.set(s, *c);
        else if (const auto* c = std::get_if<Cents>(&value)) slots.set(s, *c);
        else slots.set_date(s, std::get<DateValue>(value).value);
    }
}

TEST(RecordValues, AFieldIsFoundOnceAndRefusedWhenNotTheGenerators) {
    const RecordValues a(kSegmentA);
    EXPECT_EQ(&a.record(), &kSegmentA);
    EXPECT_EQ(a.slot("SEU_NUMERO"), a.slot("SEU_NUMERO"));
    EXPECT_NE(a.slot("SEU_NUMERO"), a.slot("CODIGO_BANCO"));
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"CEP_FORNECEDOR", "o registro não tem esse campo"},
        {"NUMERO_REGISTRO", "o valor deste campo é calculado na gravação e não pode ser informado"},
        {"MOEDA", "o valor deste campo é calculado na gravação e não pode ser informado"},
    };
    for (const auto& r : refused) {
        try {
            (void)a.slot(r.name);
            ADD_FAILURE() << r.name;
        } catch (const EFieldValue& e) {
            EXPECT_EQ(e.Record, "segmento A") << r.name;
            EXPECT_EQ(e.Reason, r.reason) << r.name;
        }
    }
}

// Item after item in the same slots: a shorter text leaves nothing of the longer one before it, a
// slot emptied takes its column (or fails when the field needs a value), and the running numbers
// and totals are the writer's as for values given by name.
TEST(RecordValues, EachItemWritesWhatTheSameValuesByNameWrite) {
    struct Row : ColumnSource {
        Value column(std::string_view name, Pic) const override {
            return std::string(name == "RAZAO_SOCIAL_FAVORECIDO" ? "coluna ltda" : "341");
        }
    } row;
    Values first = v::segment_a();
    first.set("SEU_NUMERO", "D123456789").set("RAZAO_SOCIAL_FAVORECIDO", "Fornecedor com nome longo SA");
    Values second = v::segment_a();
    second.set("SEU_NUMERO", "T7").set("VALOR_PAGAMENTO", v::money("0.01"));

    MemorySink by_name, by_slot;
    RecordWriter names(by_name), slots(by_slot);
    RecordValues a(kSegmentA);
    names.write(kBatchHeader, v::batch_header());
    slots.write(kBatchHeader, v::batch_header());
    for (const Values* item : {&first, &second}) {
        names.write(kSegmentA, *item, &row);
        put_all(a, *item);
        slots.write(a, &row);
    }
    // Emptied: the name and the bank take their columns.
    a.unset(a.slot("RAZAO_SOCIAL_FAVORECIDO")).unset(a.slot("CODIGO_BANCO_FORNECEDOR"));
    slots.write(a, &row);
    EXPECT_THROW(slots.write(a), EFieldValue);  // no row: the bank has no value
    names.write(kBatchTrailer, v::trailer());
    slots.write(kBatchTrailer, v::trailer());

    const std::vector<Line> n = split_lines(by_name.bytes), s = split_lines(by_slot.bytes);
    ASSERT_EQ(s.size(), 5u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s[i].bytes, n[i].bytes) << i;
    EXPECT_EQ(s[2].bytes.substr(73, 20), "T7" + std::string(18, ' '));
    EXPECT_EQ(s[3].bytes.substr(20, 3), "341");
    EXPECT_EQ(s[3].bytes.substr(43, 30), "COLUNA LTDA" + std::string(19, ' '));
    EXPECT_EQ(s[3].bytes.substr(8, 5), "00003");
    EXPECT_EQ(s[4].bytes.substr(23, 18), "000000000000123458");  // 1234.56 + 0.01 + 0.01
    EXPECT_EQ(slots.counts().totals[0], 123458);
}

// A field's text is kept while its slot's value stays: every change that reaches a slot (a date a
// day later, an amount a cent more, a text of the same length, a text worked in place, a value of
// another kind, a slot emptied, a value refused and then mended) writes what the same values in a
// record never written before write, its running total included.
TEST(RecordValues, AValueKeptFromItemToItemIsWrittenAsAnewWhenItChanges) {
    struct Row : ColumnSource {
        Value column(std::string_view, Pic) const override { return std::string("341"); }
    } row;
    using Change = void (*)(RecordValues&);
    const Change changes[] = {
        [](RecordValues&) {},
        [](RecordValues& a) { a.set_date(a.slot("DATA_PAGAMENTO"), EncodeDate(2024, 3, 21)); },
        [](RecordValues& a) { a.set(a.slot("VALOR_PAGAMENTO"), v::money("1234.57")); },
        [](RecordValues& a) { a.set(a.slot("SEU_NUMERO"), "D54321"); },
        [](RecordValues& a) { a.text(a.slot("SEU_NUMERO")).assign("T9"); },
        [](RecordValues& a) { a.set(a.slot("CODIGO_BANCO_FORNECEDOR"), int64_t{237}); },
        [](RecordValues& a) { a.set(a.slot("CODIGO_BANCO_FORNECEDOR"), int64_t{238}); },
        [](RecordValues& a) { a.set(a.slot("VALOR_PAGAMENTO"), Cents{123457}); },
        [](RecordValues& a) { a.unset(a.slot("TIPO_CONTA_FAVORECIDO")).unset(a.slot("CODIGO_BANCO_FORNECEDOR")); },
        [](RecordValues& a) { a.set(a.slot("DIGITO_AGENCIA_FORNECEDOR"), "12"); },  // refused: too long
        [](RecordValues& a) { a.set(a.slot("DIGITO_AGENCIA_FORNECEDOR"), "0"); },
        [](RecordValues& a) { a.set_date(a.slot("DATA_PAGAMENTO"), EncodeDate(2024, 3, 20)); },
        // A letter of two bytes: every field after it moves a byte in the line, and back.
        [](RecordValues& a) { a.set(a.slot("SEU_NUMERO"), "T\u00c99"); },
        [](RecordValues& a) { a.set(a.slot("SEU_NUMERO"), "T9"); },
        [](RecordValues&) {},
    };
    MemorySink kept_sink, fresh_sink;
    RecordWriter kept_writer(kept_sink), fresh_writer(fresh_sink);
    kept_writer.write(kBatchHeader, v::batch_header());
    fresh_writer.write(kBatchHeader, v::batch_header());
    RecordValues kept(kSegmentA);
    put_all(kept, v::segment_a());
    for (size_t k = 0; k < std::size(changes); ++k) {
        changes[k](kept);
        RecordValues fresh(kSegmentA);
        put_all(fresh, v::segment_a());
        for (size_t i = 0; i <= k; ++i) changes[i](fresh);
        bool kept_refused = false, fresh_refused = false;
        try { kept_writer.write(kept, &row); } catch (const EFieldValue&) { kept_refused = true; }
        try { fresh_writer.write(fresh, &row); } catch (const EFieldValue&) { fresh_refused = true; }
        EXPECT_EQ(kept_refused, k == 9) << k;
        EXPECT_EQ(fresh_refused, k == 9) << k;
        EXPECT_EQ(kept_sink.bytes, fresh_sink.bytes) << k;
        EXPECT_EQ(kept_writer.counts().totals, fresh_writer.counts().totals) << k;
    }
    const std::vector<Line> lines = split_lines(kept_sink.bytes);
    ASSERT_EQ(lines.size(), 15u);  // the header and every item but the refused one
    EXPECT_EQ(lines[1].bytes.substr(93, 8), "20032024");
    EXPECT_EQ(lines[2].bytes.substr(93, 8), "21032024");
    EXPECT_EQ(lines[5].bytes.substr(73, 20), "T9" + std::string(18, ' '));
    EXPECT_EQ(lines[7].bytes.substr(20, 3), "238");
    EXPECT_EQ(lines[9].bytes.substr(20, 3), "341");      // emptied: its column
    EXPECT_EQ(lines[9].bytes.substr(224, 2), "  ");      // emptied: its default
    EXPECT_EQ(lines[11].bytes.substr(93, 8), "20032024");
    EXPECT_EQ(lines[12].bytes.substr(73, 20), "T\xc9" "9" + std::string(17, ' '));
    EXPECT_EQ(lines[12].bytes.substr(93, 8), "20032024");
    for (size_t i : {13u, 14u}) EXPECT_EQ(lines[i].bytes.substr(14), lines[11].bytes.substr(14)) << i;
}

}  // namespace record_values_test
