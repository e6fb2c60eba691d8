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

}  // namespace record_values_test
