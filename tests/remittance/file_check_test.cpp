// The checks of a written remittance file, by bank and layout.
#include <gtest/gtest.h>

#include "tests/bankfile/cnab240_values.h"
#include "tests/bankfile/memory_sink.h"
#include "platform/core/Exceptions.h"
#include "remittance/file_check.h"
#include "bankfile/format.h"

namespace file_check_test {

using namespace remittance;
using namespace bankfile;
using namespace bankfile::cnab240;
namespace v = cnab240_test;

namespace {

// A CNAB 240 file of the bank with one batch of two payments, and the numbers of its run.
struct Written {
    // Line n of the file sits at index n - 1, while the messages count from 1: damage to lines[2]
    // is reported as "linha 3".
    std::vector<Line> lines;
    FileCheckCounts counts;
};

Written cnab240_file(const char* bank, bool with_file_trailer = true) {
    MemorySink sink;
    RecordWriter w(sink);
    auto with_bank = [&](Values values) { values.set("CODIGO_BANCO", bank); return values; };
    w.write(kFileHeader, with_bank(v::file_header()));
    w.write(kBatchHeader, with_bank(v::batch_header()));
    w.write(kSegmentA, with_bank(v::segment_a()));
    w.write(kSegmentB, with_bank(v::segment_b()));
    w.write(kBatchTrailer, with_bank(v::trailer()));
    if (with_file_trailer) w.write(kFileTrailer, with_bank(v::trailer()));
    Written out{split_lines(sink.bytes), {}};
    // Taken from the writer, so the counts agree with the lines until a test changes one of them.
    out.counts.QtdeDetalhes = w.counts().details;
    out.counts.QtdeRegistros = w.counts().records;
    out.counts.QtdeRegistrosControle = w.counts().control_records;
    // The two totals start equal; a test moves one to set off the total message.
    out.counts.ValorTotalGerado = v::money("1234.56");
    out.counts.ValorTotalPagar = v::money("1234.56");
    return out;
}

// The texts are compared whole, so the lone \r inside them counts, as does the space before it in
// kTotal.
const std::string kSize3 = "Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!";
const std::string kCount =
    "A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!";
const std::string kTotal =
    "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!";

}  // namespace

TEST(FileCheck, ASoundFilePasses) {
    for (int bank : {1, 341, 356, 399, 237}) {
        // The code fills three places in the record, so bank 1 has to go in as "001".
        std::string code = CompletaZerosEsquerda(std::to_string(bank), 3);
        Written f = cnab240_file(code.c_str());
        EXPECT_TRUE(check_remittance_file(f.lines, bank, "CNAB 240", f.counts).empty()) << bank;
    }
}

TEST(FileCheck, ABatchTrailerLastGivesTheTrailerMessageWithItsLine) {
    Written f = cnab240_file("341", false);
    EXPECT_EQ(check_remittance_file(f.lines, 341, "CNAB 240", f.counts),
              std::vector<std::string>{"Problemas com o registro Trailler(linha 5)! Tente gerá-lo novamente!"});
    // The same missing trailer gives bank 1 another message, which names no line.
    Written b = cnab240_file("001", false);
    EXPECT_EQ(check_remittance_file(b.lines, 1, "CNAB 240", b.counts),
              std::vector<std::string>{"Problemas com o final do arquivo, faltando o registro Trailler! "
                                       "Tente gerá-lo novamente!"});
}

TEST(FileCheck, AShortLineIsReportedAndTheOtherChecksStillRun) {
    Written f = cnab240_file("341");
    // Segment A drops from 240 bytes to 239. The size message comes first and the count message
    // after it, so the order of the expected vector matters.
    f.lines[2].bytes.pop_back();
    f.counts.QtdeDetalhes = 3;  // a payment the file does not hold
    EXPECT_EQ(check_remittance_file(f.lines, 341, "CNAB 240", f.counts),
              (std::vector<std::string>{kSize3, kCount}));
}

TEST(FileCheck, AHeaderFailureEndsTheCheck) {
    Written f = cnab240_file("237");
    // The totals now differ as well, yet only the header message is expected: that is what shows
    // the check stopped there.
    f.counts.ValorTotalGerado = v::money("1");
    EXPECT_EQ(check_remittance_file(f.lines, 1, "CNAB 240", f.counts),
              std::vector<std::string>{"Problemas com o Header do arquivo, tente gerá-lo novamente!"});
    // With 001 on the first two lines the file header passes and the check gets as far as the
    // batch header.
    f.lines[1].bytes.replace(0, 3, "001");
    f.lines[0].bytes.replace(0, 3, "001");
    // Byte 7 is the record type, position 8 of the line; '3' marks a detail, so the line no longer
    // passes as a batch header.
    f.lines[1].bytes[7] = '3';
    EXPECT_EQ(check_remittance_file(f.lines, 1, "CNAB 240", f.counts),
              std::vector<std::string>{"Problemas com o Header do Lote, tente gerá-lo novamente!"});
}

TEST(FileCheck, ABankOutsideTheListsHasItsLengthsAndTotalChecked) {
    Written f = cnab240_file("104", false);  // no file trailer: not looked at for 104
    // For 104 a foreign bank code in the header, a wrong detail count and the absent trailer all
    // go unreported; one cent between the totals does not.
    f.lines[0].bytes.replace(0, 3, "999");
    f.counts.QtdeDetalhes = 40;
    EXPECT_TRUE(check_remittance_file(f.lines, 104, "CNAB 240", f.counts).empty());
    f.counts.ValorTotalPagar = v::money("1234.57");
    EXPECT_EQ(check_remittance_file(f.lines, 104, "CNAB 240", f.counts), std::vector<std::string>{kTotal});
}

TEST(FileCheck, TotalsCompareAtTwoDecimals) {
    Written f = cnab240_file("104");
    f.counts.ValorTotalGerado = v::money("10.004");
    f.counts.ValorTotalPagar = v::money("10.001");
    EXPECT_TRUE(check_remittance_file(f.lines, 104, "CNAB 240", f.counts).empty());
    // 10.006 rounds to 10.01 against 10.00 for 10.004. The gap of 0.002 is smaller than the 0.003
    // accepted above, so neither truncation nor a tolerance would satisfy both expectations.
    f.counts.ValorTotalPagar = v::money("10.006");
    EXPECT_EQ(check_remittance_file(f.lines, 104, "CNAB 240", f.counts), std::vector<std::string>{kTotal});
}

TEST(FileCheck, CitibankTrailerCountsThePayments) {
    std::vector<Line> lines;
    // 3 + 597 makes the 600 bytes of a payment line; the trailer's 3 + 15 + 82 makes 100.
    for (int i = 1; i <= 3; ++i) lines.push_back({i, "PAY" + std::string(597, '0')});
    lines.push_back({4, "TRL" + CompletaZerosEsquerda("3", 15) + std::string(82, ' ')});
    FileCheckCounts counts;
    EXPECT_TRUE(check_remittance_file(lines, 745, "CITIBANK", counts).empty());
    // The trailer's count fills the 15 bytes after "TRL". Saying 2 against three payment lines is
    // reported as missing lines.
    lines[3].bytes.replace(3, 15, CompletaZerosEsquerda("2", 15));
    EXPECT_EQ(check_remittance_file(lines, 745, "CITIBANK", counts),
              std::vector<std::string>{"Faltando linhas no arquivo, tente gerá-lo novamente!"});
    lines.pop_back();
    EXPECT_EQ(check_remittance_file(lines, 745, "CITIBANK", counts),
              std::vector<std::string>{"Problemas com o registro Trailler(linha 3)! Tente gerá-lo novamente!"});
}

TEST(FileCheck, ExpectedLengthByBankAndLayout) {
    struct Case { int bank; std::string layout, line; int length; };
    // The bank can outweigh the layout: "CNAB 500" gives 240 for bank 1 but 500 for 237. For 745
    // outside CNAB 240 the line's prefix decides, with -1 for an unknown one; an unknown layout of
    // bank 999 gives 0.
    const Case cases[] = {
        {1, "CNAB 500", "", 240},      {237, "CNAB 500", "", 500}, {237, "CNAB 240", "", 240},
        {237, "CNAB 400", "", 400},    {33, "", "", 240},          {756, "X", "", 240},
        {409, "CNAB 240", "", 320},    {104, "CNAB 240", "", 240}, {745, "CNAB 240", "PAY", 240},
        {745, "CITI", "PAY1", 600},    {745, "CITI", "TRL1", 100}, {745, "CITI", "HDR", -1},
        {999, "CNAB 320", "", 320},    {999, "CNAB 600", "", 600}, {999, "OUTRO", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expected_line_length(c.bank, c.layout, c.line), c.length) << c.bank << " " << c.layout;
}

TEST(FileCheck, ARecordTypeThatIsNoNumberReachesTheCaller) {
    Written f = cnab240_file("341");
    // The damaged line is the file trailer. Its type fails to convert to a number, and the
    // exception leaves the check instead of becoming a message in the list.
    f.lines.back().bytes[7] = 'X';
    EXPECT_THROW(check_remittance_file(f.lines, 341, "CNAB 240", f.counts), EConvertError);
}

}  // namespace file_check_test
