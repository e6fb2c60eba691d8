// The record writer: run numbers and trailers from what was written, one whole record handed
// to the sink at a time, Windows-1252 bytes with CR LF, and nothing written for a record that fails.
#include <gtest/gtest.h>

#include "cnab240_values.h"
#include "memory_sink.h"
#include "bankfile/errors.h"
#include "bankfile/file_sink.h"
#include "bankfile/record_reader.h"
#include "bankfile/record_values.h"

using namespace bankfile;
using namespace bankfile::cnab240;
namespace v = cnab240_test;

namespace {

std::string at(const std::string& line, int start, int len) {
    return line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(len));
}

Values payment(const char* seu, const char* amount) {
    Values a = v::segment_a();
    a.set("SEU_NUMERO", seu).set("VALOR_PAGAMENTO", v::money(amount));
    return a;
}

}  // namespace

TEST(RecordWriter, TrailersCountAndSumWhatWasWritten) {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kFileHeader, v::file_header());
    w.write(kBatchHeader, v::batch_header());
    w.write(kSegmentA, payment("D1", "100.10"));
    w.write(kSegmentB, v::segment_b());  // carries an amount too, but not the one the trailer sums
    w.write(kSegmentA, payment("D2", "0.29"));
    w.write(kSegmentB, v::segment_b());
    w.write(kBatchTrailer, v::trailer());
    w.write(kBatchHeader, v::batch_header());
    w.write(kSegmentA, payment("D3", "5"));
    w.write(kSegmentB, v::segment_b());
    w.write(kBatchTrailer, v::trailer());
    w.write(kFileTrailer, v::trailer());

    std::vector<Line> lines = split_lines(sink.bytes);
    ASSERT_EQ(lines.size(), 12u);
    for (const Line& l : lines) EXPECT_EQ(l.bytes.size(), 240u) << l.number;

    EXPECT_EQ(at(lines[1].bytes, 4, 4), "0001");
    EXPECT_EQ(at(lines[2].bytes, 4, 10), "00013" "00001");   // lote 1, record 1
    EXPECT_EQ(at(lines[5].bytes, 9, 5), "00004");
    EXPECT_EQ(at(lines[6].bytes, 1, 41), "10400015" "         " "000006" "000000000000010039");
    EXPECT_EQ(at(lines[8].bytes, 4, 10), "00023" "00001");   // numbering restarts per batch
    EXPECT_EQ(at(lines[10].bytes, 18, 24), "000004" "000000000000000500");
    EXPECT_EQ(at(lines[11].bytes, 1, 35), "10499999" "         " "000002" "000012" "000000");

    const RunCounts& c = w.counts();
    EXPECT_EQ(c.records, 12);
    EXPECT_EQ(c.control_records, 6);
    EXPECT_EQ(c.details, 6);
    EXPECT_EQ(c.batches, 2);
    EXPECT_EQ(c.totals[0], 10539);
}

TEST(RecordWriter, HandsOverEachWholeRecordInWindows1252WithCrLf) {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kBatchHeader, v::batch_header());
    Values b = v::segment_b();
    b.set("UF_FORNECEDOR", "É→");  // no accent step here: É is one byte, → has none
    w.write(kSegmentB, b);
    EXPECT_EQ(sink.writes, 2);
    ASSERT_EQ(sink.bytes.size(), 2u * 242u);
    EXPECT_EQ(sink.bytes.substr(240, 2), "\r\n");
    EXPECT_EQ(sink.bytes.substr(242 + 125, 2), "\xC9?");
}

TEST(RecordWriter, ARecordThatFailsWritesNothingAndCountsNothing) {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kBatchHeader, v::batch_header());
    Values bad = v::segment_a();
    bad.set("CODIGO_AGENCIA_FORNECEDOR", "12A4");
    EXPECT_THROW(w.write(kSegmentA, bad), EFieldValue);
    sink.fail_next = true;
    EXPECT_THROW(w.write(kSegmentA, v::segment_a()), EInOutError);
    sink.fail_next = false;
    w.write(kSegmentA, v::segment_a());
    EXPECT_EQ(w.counts().records, 2);
    EXPECT_EQ(w.counts().details, 1);
    EXPECT_EQ(at(split_lines(sink.bytes).at(1).bytes, 9, 5), "00001");
}

TEST(RecordWriter, BatchTrailerNeedsAnOpenBatch) {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kFileHeader, v::file_header());
    EXPECT_THROW(w.write(kBatchTrailer, v::trailer()), EInvalidOperation);
    EXPECT_EQ(sink.writes, 1);
}

TEST(RecordWriter, AmountsAddedWithoutARecordReachTheTrailer) {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kBatchHeader, v::batch_header());
    w.write(kSegmentA, payment("D1", "1"));
    w.add_to_total(1, 250);
    w.write(kBatchTrailer, v::trailer());
    EXPECT_EQ(at(split_lines(sink.bytes).at(2).bytes, 24, 18), "000000000000000350");
    EXPECT_THROW(w.add_to_total(4, 1), EInvalidOperation);
}

// A field marked column() given no value takes the row's column of its name, in the form its
// picture takes; a value given still wins.
TEST(RecordWriter, AColumnFieldTakesItsValueFromTheRow) {
    static constexpr Field kFields[] = {alpha("NOME", 1, 10).steps(Upper).column(), money("VALOR", 11, 8).column(),
                                        date("DIA", 19, 8, DateFmt::DDMMYYYY).column(), num("CODIGO", 27, 4).column(),
                                        blank(31, 210)};
    static constexpr RecordDef kRec{"detalhe", 240, Role::Detail, kFields};
    static_assert(table_ok(kRec));
    struct Row : ColumnSource {
        Value column(std::string_view name, Pic pic) const override {
            if (pic == Pic::Money) return Currency::FromString("12.34");
            if (pic == Pic::Date) return DateValue{46013};
            return std::string(name == "NOME" ? "fulano" : "77");
        }
    } row;
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kRec, Values(), &row);
    w.write(kRec, Values().set("CODIGO", "5"), &row);
    EXPECT_EQ(sink.bytes.substr(0, 30), "FULANO    00001234" "22122025" "0077");
    EXPECT_EQ(sink.bytes.substr(242 + 26, 4), "0005");
    EXPECT_THROW(w.write(kRec, Values()), EFieldValue);  // no row: no value
}

// A field written as given is neither padded nor cut: an empty value leaves the record that
// much shorter, a longer one makes it longer.
TEST(RecordWriter, AFieldWrittenAsGivenIsNotPadded) {
    static constexpr Field kFields[] = {constant("A", 1, 2, "AB"), alpha("VERSAO", 3, 3).as_given(),
                                        constant("Z", 6, 1, "Z"), blank(7, 234)};
    static constexpr RecordDef kRec{"registro", 240, Role::Control, kFields};
    static_assert(table_ok(kRec));
    const struct {
        const char* value;
        const char* line;
    } cases[] = {{"045", "AB045Z"}, {"", "ABZ"}, {"0450", "AB0450Z"}};
    for (const auto& c : cases) {
        MemorySink sink;
        RecordWriter w(sink);
        w.write(kRec, Values().set("VERSAO", c.value));
        EXPECT_EQ(split_lines(sink.bytes).at(0).bytes, c.line + std::string(234, ' ')) << c.value;
    }
}

// One writer serves a whole run, yet an item may give other values than the one before (a name
// left out, names in another order, one the record lacks) and another row: every record is the
// one its own values and row give, as if it were the first.
TEST(RecordWriter, EachRecordIsWhatItsOwnValuesAndRowGive) {
    static constexpr Field kFields[] = {alpha("NOME", 1, 10).column(), num("CODIGO", 11, 4).column(),
                                        alpha("CIDADE", 15, 10), blank(25, 216)};
    static constexpr RecordDef kRec{"detalhe", 240, Role::Detail, kFields};
    static_assert(table_ok(kRec));
    // Reads by name and by the numbers it gives, as the item query's rows do.
    struct Row : ColumnSource {
        explicit Row(std::string n) : nome(std::move(n)) {}
        std::string nome;
        mutable std::vector<std::string> numbered;
        Value column(std::string_view name, Pic) const override { return name == "NOME" ? nome : std::string("12"); }
        int find_column(std::string_view name) const override {
            numbered.emplace_back(name);
            return static_cast<int>(numbered.size() - 1);
        }
        void column_at(int number, std::string_view name, Pic pic, Value& out) const override {
            EXPECT_EQ(numbered.at(static_cast<size_t>(number)), name);
            out = column(name, pic);
        }
    };
    Row ana("ana"), bia("bia");
    const struct {
        Values values;
        const Row* row;
    } writes[] = {
        {Values().set("CIDADE", "RECIFE"), &ana},
        {Values().set("CODIGO", "7").set("CIDADE", "NATAL"), &ana},
        {Values().set("CIDADE", "BELEM").set("NOME", "caio"), &bia},
        {Values().set("NOME", "davi").set("CIDADE", "NATAL").set("CODIGO", "3"), &bia},
        {Values().set("CIDADE", "RECIFE"), &ana},
    };
    MemorySink sink;
    RecordWriter w(sink);
    for (const auto& c : writes) w.write(kRec, c.values, c.row);
    EXPECT_THROW(w.write(kRec, Values().set("CEP", "1"), &ana), EFieldValue);
    w.write(kRec, Values().set("CIDADE", "SALVADOR"), &bia);

    const std::vector<Line> lines = split_lines(sink.bytes);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].bytes, render(kRec, writes[i].values, RunView{}, writes[i].row).line) << i;
    EXPECT_EQ(at(lines[1].bytes, 1, 24), "ana       0007NATAL     ");
    EXPECT_EQ(at(lines[2].bytes, 1, 24), "caio      0012BELEM     ");
    EXPECT_EQ(at(lines[5].bytes, 1, 24), "bia       0012SALVADOR  ");
}

// A sink that gathers the file in memory takes each record rendered at its end: the bytes are
// those handed over record by record, a record refused (by name or by field, one value or
// several) or not convertible leaving nothing of itself.
TEST(RecordWriter, AGatheredFileHoldsTheSameBytesAsRecordsHandedOver) {
    MemorySink handed;
    BufferSink gathered;
    RecordWriter one(handed), other(gathered);
    RecordValues a(kSegmentA);
    const Values base = v::segment_a();
    std::string agencia;
    for (const auto& [nome, valor] : base.items()) {
        if (const auto* t = std::get_if<std::string>(&valor)) a.set(a.slot(nome), *t);
        else if (const auto* c = std::get_if<Currency>(&valor)) a.set(a.slot(nome), *c);
        else if (const auto* k = std::get_if<Cents>(&valor)) a.set(a.slot(nome), *k);
        else if (const auto* d = std::get_if<DateValue>(&valor)) a.set_date(a.slot(nome), d->value);
        else if (const auto* n = std::get_if<int64_t>(&valor)) a.set(a.slot(nome), *n);
        if (nome == "CODIGO_AGENCIA_FORNECEDOR") agencia = std::get<std::string>(valor);
    }
    Values b = v::segment_b();
    b.set("UF_FORNECEDOR", "É→");
    Values bad = v::segment_a();
    bad.set("CODIGO_AGENCIA_FORNECEDOR", "12A4").set("CONTA_CORRENTE", "9-9");
    for (RecordWriter* w : {&one, &other}) {
        w->write(kBatchHeader, v::batch_header());
        EXPECT_THROW(w->write(kSegmentA, bad), EFieldValue);
        w->write(a);
        w->write(kSegmentB, b);
        a.set(a.slot("CODIGO_AGENCIA_FORNECEDOR"), std::string_view("12A4"));
        EXPECT_THROW(w->write(a), EFieldValue);
        a.set(a.slot("CODIGO_AGENCIA_FORNECEDOR"), agencia);
        w->write(a);
        w->write(kBatchTrailer, v::trailer());
    }
    ASSERT_EQ(handed.bytes.size(), 5u * 242u);
    EXPECT_EQ(gathered.bytes(), handed.bytes);
    EXPECT_EQ(other.counts().records, 5);
    EXPECT_EQ(other.counts().totals, one.counts().totals);
}
