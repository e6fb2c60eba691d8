// The record reader: line ends, slicing, and each damaged field of a good line refused with the
// line and the field named (or missed or emptied where its table says so).
#include <gtest/gtest.h>

#include <array>

#include "cnab240_values.h"
#include "memory_sink.h"
#include "bankfile/errors.h"
#include "bankfile/record_reader.h"

using namespace bankfile;
using namespace bankfile::cnab240;
namespace v = cnab240_test;

TEST(SplitLines, AcceptsCrLfLfAndALastLineWithoutEnd) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},  // a CR alone ends no line
    };
    for (const Case& c : cases) {
        std::vector<Line> got = split_lines(c.bytes);
        ASSERT_EQ(got.size(), c.lines.size()) << c.bytes;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].bytes, c.lines[i]);
            EXPECT_EQ(got[i].number, static_cast<int>(i) + 1);
        }
    }
}

namespace {

// A good segment A as the third line of a file.
Line good_segment_a() {
    MemorySink sink;
    RecordWriter w(sink);
    w.write(kBatchHeader, v::batch_header());
    w.write(kSegmentA, v::segment_a());
    Line line = split_lines(sink.bytes).at(1);
    line.number = 3;
    return line;
}

Line damaged(int start, const std::string& text) {
    Line line = good_segment_a();
    line.bytes.replace(static_cast<size_t>(start - 1), text.size(), text);
    return line;
}

}  // namespace

TEST(RecordReader, ANonDigitInANumericFieldIsAnErrorNeverZero) {
    try {
        read_record(kSegmentA, damaged(24, "12A45"));
        FAIL();
    } catch (const EFileFormat& e) {
        EXPECT_EQ(e.Line, 3);
        EXPECT_EQ(e.Field, "CODIGO_AGENCIA_FORNECEDOR");
        EXPECT_STREQ(e.what(),
                     "Arquivo com erro na linha 3, campo CODIGO_AGENCIA_FORNECEDOR: "
                     "'12A45' não é um número");
    }
}

TEST(RecordReader, EachDamagedFieldIsRefusedByName) {
    struct Case { int start; std::string text; std::string field, reason; };
    const Case cases[] = {
        {24, "     ", "CODIGO_AGENCIA_FORNECEDOR", "'     ' não é um número"},  // blanks are no 0
        {120, "00000000001234X", "VALOR_PAGAMENTO", "'00000000001234X' não é um valor"},
        {94, "31022024", "DATA_PAGAMENTO", "'31022024' não é uma data válida"},
        {94, "00000000", "DATA_PAGAMENTO", "'00000000' não é uma data válida"},
        {102, "USD", "MOEDA", "esperado 'BRL', lido 'USD'"},
        {14, "B", "SEGMENTO", "esperado 'A', lido 'B'"},
        // A control byte in the value is shown, so the reason is never cut or broken.
        {24, std::string("12\0\t5", 5), "CODIGO_AGENCIA_FORNECEDOR", "'12\\x00\\x095' não é um número"},
    };
    for (const Case& c : cases) {
        try {
            read_record(kSegmentA, damaged(c.start, c.text));
            ADD_FAILURE() << c.field << " read";
        } catch (const EFileFormat& e) {
            EXPECT_EQ(e.Line, 3);
            EXPECT_EQ(e.Field, c.field);
            EXPECT_EQ(e.Reason, c.reason);
        }
    }
}

TEST(RecordReader, ALineEndingBeforeAFieldIsRefused) {
    Line line = good_segment_a();
    line.bytes.resize(229);
    try {
        read_record(kSegmentA, line);
        FAIL();
    } catch (const EFileFormat& e) {
        EXPECT_EQ(e.Field, "AVISO_FAVORECIDO");
        EXPECT_EQ(e.Reason, "a linha tem 229 caracteres e o campo vai até a posição 230");
    }
    Line up_to_last_field = good_segment_a();
    up_to_last_field.bytes.resize(230);  // the blanks after 230 are not read
    EXPECT_NO_THROW(read_record(kSegmentA, up_to_last_field));
}

TEST(RecordReader, FieldsStateWhatABadValueMeans) {
    static constexpr Field kFields[] = {
        num("SEU_NUMERO", 1, 10).on_bad(OnBad::Miss),
        date("DATA_VENCIMENTO", 11, 8, DateFmt::DDMMYYYY).on_bad(OnBad::Empty),
        alpha("NOME", 19, 82),
    };
    static constexpr RecordDef kRec{"detalhe", 100, Role::Detail, kFields};
    static_assert(table_ok(kRec));

    Line line{7, "NF 0012345" "31022024" "Jos\xE9" + std::string(78, ' ')};
    RecordRead r = read_record(kRec, line);
    EXPECT_EQ(r["SEU_NUMERO"].state, ReadState::Miss);
    EXPECT_EQ(r["SEU_NUMERO"].raw, "NF 0012345");  // the raw text stays beside the state
    EXPECT_EQ(r["DATA_VENCIMENTO"].state, ReadState::Empty);
    EXPECT_EQ(r["DATA_VENCIMENTO"].date, 0);
    EXPECT_EQ(r["NOME"].text, "José");  // Windows-1252 bytes read as one character each
    EXPECT_THROW(r["OUTRO"], EInvalidOperation);
}

TEST(RecordReader, ARecordReadAgainTakesEachLinesOwnTexts) {
    static constexpr Field kFields[] = {
        alpha("NOME", 1, 10),
        alpha("CIDADE", 11, 10),
        num("NUMERO", 21, 4),
        alpha("RESTO", 25, 76),
    };
    static constexpr RecordDef kRec{"detalhe", 100, Role::Detail, kFields};
    static_assert(table_ok(kRec));

    // Lines of plain ASCII and lines with accents, read in turn into the same record: each
    // field shows its own line's text, converted where the line has more than ASCII.
    const Line lines[] = {
        {1, "Jo\xE3o      " "S\xE3o Paulo " "0001" + std::string(76, ' ')},
        {2, "MARIA     " "CURITIBA  " "0002" + std::string(76, ' ')},
        {3, "Ant\xF4nio   " "Bel\xE9m     " "0003" + std::string(76, ' ')},
        {4, "ANA       " "Maring\xE1   " "0004" + std::string(76, ' ')},
    };
    const std::array<std::array<std::string_view, 2>, 4> texts = {{
        {"João", "São Paulo"}, {"MARIA", "CURITIBA"}, {"Antônio", "Belém"}, {"ANA", "Maringá"},
    }};
    RecordRead r;
    for (size_t i = 0; i < std::size(lines); ++i) {
        read_record(kRec, lines[i], r);
        EXPECT_EQ(r["NOME"].text, texts[i][0]);
        EXPECT_EQ(r["CIDADE"].text, texts[i][1]);
        EXPECT_EQ(r["NUMERO"].number, static_cast<int64_t>(i) + 1);
    }
    // A record moved keeps its converted texts.
    read_record(kRec, lines[2], r);
    RecordRead moved = std::move(r);
    EXPECT_EQ(moved["NOME"].raw, "Antônio   ");
    EXPECT_EQ(moved["CIDADE"].text, "Belém");
}
