// The generic CNAB 240 return reader, and the Banco do Brasil and Bradesco CNAB 240 readers
// where they differ from it.
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "tests/returns/return_fixture.h"

namespace cnab240_generic_reader_test {

namespace {

class GenericReader : public ReturnReading {};

TEST_F(GenericReader, EachSegmentGivesItsRow) {
    for (long n = 1; n <= 5; ++n) item(n, 100 + n, 200 + n);
    write(one_batch({segment_a("D1"), segment_j("D2"), segment_o("D3", "356"), segment_o("D4", "033"),
                     segment_n("D5")}));
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(screen->Q_Retorno->RecNo(), 1);

    const Row common{{"SITUACAO", "OK"}, {"TIPO", "D"}, {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", "1"},
                     {"IR1", "00"}, {"CODIGO_BANCO", "1"}, {"AGENDAMENTO", "0"}};
    auto with = [&](Row own) {
        own.insert(common.begin(), common.end());
        return own;
    };
    const std::vector<Row> expected{
        with({{"ID", "1"}, {"FORNECEDOR", "FORNECEDOR DE TESTE LTDA"}, {"BANCO", "237"}, {"AGENCIA", "01234"},
              {"DIGITO_AGENCIA", "5"}, {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "6"},
              {"CAMPO_TOTAL", "237/01234-5/12345-6"}, {"NUMERO_PAGAMENTO", "1"}, {"VALOR_DOCUMENTO", "120,5"},
              {"VALOR_PAGAMENTO", "120,5"}, {"DATA_VENCIMENTO", "10/04/2024"}, {"DATA_PAGAMENTO", "11/04/2024"},
              {"NUMERO_TITULO", "101"}, {"ID_TITULO_PAGAR_MODALIDADE", "201"}}),
        with({{"ID", "2"}, {"FORNECEDOR", "CEDENTE DO BOLETO SA"}, {"BANCO", "33"},
              {"CAMPO_TOTAL", "33/CEDENTE DO BOLETO SA"}, {"NUMERO_PAGAMENTO", "2"}, {"VALOR_DOCUMENTO", "510"},
              {"VALOR_PAGAMENTO", "510"}, {"DATA_VENCIMENTO", "05/03/2024"}, {"DATA_PAGAMENTO", "15/03/2024"},
              {"NUMERO_TITULO", "102"}, {"ID_TITULO_PAGAR_MODALIDADE", "202"}}),
        with({{"ID", "3"}, {"FORNECEDOR", "COMPANHIA DE AGUA"}, {"BANCO", "356"}, {"AGENCIA", "0987"},
              {"CONTA_CORRENTE", "65432"}, {"CAMPO_TOTAL", "356/0987-/65432-"}, {"NUMERO_PAGAMENTO", "3"},
              {"VALOR_DOCUMENTO", "78,9"}, {"VALOR_PAGAMENTO", "78,9"}, {"DATA_VENCIMENTO", "18/03/2024"},
              {"DATA_PAGAMENTO", "20/03/2024"}, {"NUMERO_TITULO", "103"}, {"ID_TITULO_PAGAR_MODALIDADE", "203"}}),
        with({{"ID", "4"}, {"FORNECEDOR", "COMPANHIA DE AGUA"}, {"BANCO", "33"},
              {"CAMPO_TOTAL", "33/COMPANHIA DE AGUA"}, {"NUMERO_PAGAMENTO", "4"}, {"VALOR_DOCUMENTO", "78,9"},
              {"VALOR_PAGAMENTO", "78,9"}, {"DATA_VENCIMENTO", "18/03/2024"}, {"DATA_PAGAMENTO", "20/03/2024"},
              {"NUMERO_TITULO", "104"}, {"ID_TITULO_PAGAR_MODALIDADE", "204"}}),
        with({{"ID", "5"}, {"FORNECEDOR", "CONTRIBUINTE EXEMPLO"}, {"BANCO", "1"}, {"CAMPO_TOTAL", "1/-/-"},
              {"NUMERO_PAGAMENTO", "5"}, {"VALOR_DOCUMENTO", "1000"}, {"VALOR_PAGAMENTO", "1000"},
              {"DATA_VENCIMENTO", "25/03/2024"}, {"DATA_PAGAMENTO", "25/03/2024"}, {"NUMERO_TITULO", "105"},
              {"ID_TITULO_PAGAR_MODALIDADE", "205"}}),
    };
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
    EXPECT_FALSE(connection->in_transaction());  // the reading's snapshot is over
}

// A reading inside the host's own transaction reads in it and leaves it open.
TEST_F(GenericReader, InsideTheHostsTransactionTheReadingLeavesItOpen) {
    item(1, 101, 201);
    write(one_batch({segment_a("D1")}));
    connection->start_transaction();
    read(ProcessaRetornoCNAB240);
    EXPECT_TRUE(connection->in_transaction());
    connection->rollback();
    EXPECT_EQ(rows().size(), 1u);
}

// The situation comes from IR1 and the payment-date field alone.
TEST_F(GenericReader, SituationFollowsFirstCodeAndPaymentDate) {
    struct Case {
        const char* codes;
        const char* date;  // at 155-162
        Row expected;
    } cases[] = {
        {"00", "11042024", {{"SITUACAO", "OK"}, {"AGENDAMENTO", "0"}, {"DATA_PAGAMENTO", "11/04/2024"}}},
        {"BD00", "15032024", {{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"DATA_PAGAMENTO", "15/03/2024"}}},
        {"AG00", "11042024", {{"SITUACAO", "REJEITADO"}, {"AGENDAMENTO", "0"}, {"DATA_PAGAMENTO", ""}}},
        {"00", "00000000", {{"SITUACAO", ""}, {"AGENDAMENTO", ""}, {"DATA_PAGAMENTO", ""}}},
        {"00", "        ", {{"SITUACAO", ""}, {"AGENDAMENTO", ""}, {"DATA_PAGAMENTO", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codes) + " " + c.date);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        item(7, 70, 700);
        write(one_batch({segment_a("D7", c.codes).at(155, c.date)}));
        read(ProcessaRetornoCNAB240);
        EXPECT_EQ(rows({"SITUACAO", "AGENDAMENTO", "DATA_PAGAMENTO"}), std::vector<Row>{c.expected});
    }
}

// Unmatched details give no row but count for the IDs: an answered item, an unknown number, a
// transfer (T12 while payment item 12 waits) and a seu número without digits.
TEST_F(GenericReader, UnmatchedDetailsAreSkippedButCounted) {
    item(1, 11, 111);
    item(2, 22, 222, "O");
    item(12, 120, 1200);
    item(123, 1230, 12300);
    write(one_batch({segment_a("D1"), segment_a("D2"), segment_a("D99"), segment_a("T12"), segment_a("NF"),
                     segment_a("NF 00123")}));
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"ID", "NUMERO_TITULO", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_TITULO", "11"}, {"NUMERO_PAGAMENTO", "1"}},
                                {{"ID", "6"}, {"NUMERO_TITULO", "1230"}, {"NUMERO_PAGAMENTO", "00123"}}}));
}

TEST_F(GenericReader, EachDetailTakesTheFormaOfItsBatch) {
    item(1, 11, 111);
    item(2, 22, 222);
    write({file_header(), batch_header("01"), segment_a("D1"), batch_trailer(), batch_header("41"),
           segment_a("D2"), batch_trailer(), file_trailer()});
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"ID", "FORMA_PAGAMENTO"}), (std::vector<Row>{{{"ID", "1"}, {"FORMA_PAGAMENTO", "1"}},
                                                                  {{"ID", "2"}, {"FORMA_PAGAMENTO", "41"}}}));
}

// A name of 30 characters is cut to the column; a due date of 31/02 leaves the column empty.
// The file is Windows-1252, one byte a character: accented names do not shift the positions.
TEST_F(GenericReader, LongNameIsCutAndImpossibleDueDateLeftEmpty) {
    item(1, 11, 111);
    item(2, 22, 222);
    write(one_batch({segment_a("D1").at(44, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234").at(94, "31022024"),
                     segment_a("D2").at(44, "JOS\xC9 DA CONCEI\xC7\xC3O ABCDEFGHIJKL")}));
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"FORNECEDOR", "DATA_VENCIMENTO", "NUMERO_TITULO"}),
              (std::vector<Row>{{{"FORNECEDOR", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {"DATA_VENCIMENTO", ""},
                                 {"NUMERO_TITULO", "11"}},
                                {{"FORNECEDOR", "JOSÉ DA CONCEIÇÃO ABCDEFGH"}, {"DATA_VENCIMENTO", "10/04/2024"},
                                 {"NUMERO_TITULO", "22"}}}));
}

// Only the J-52 (blank at 15, "52" at 18-19) is passed over; a J whose bar code starts 52 is a bill.
TEST_F(GenericReader, PassesOverJ52Only) {
    item(1, 11, 111);
    item(2, 22, 222);
    Rec j52 = detail('J').at(15, " ").at(16, "00").at(18, "52").at(183, "D1");
    Rec bill = segment_j("D2").at(18, "52");
    write(one_batch({j52, bill}));
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"ID", "BANCO"}), (std::vector<Row>{{{"ID", "1"}, {"BANCO", "523"}}}));
}

TEST_F(GenericReader, LineFeedAloneReadsLikeCrLf) {
    item(1, 11, 111);
    item(2, 22, 222);
    const std::vector<Rec> file = one_batch({segment_a("D1"), segment_j("D2", "AG")});
    write(file, "\r\n");
    read(ProcessaRetornoCNAB240);
    const std::vector<Row> crlf = rows();
    ASSERT_EQ(crlf.size(), 2u);

    write(file, "\n");
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows(), crlf);

    // The last line without its end.
    std::string bytes;
    for (const Rec& r : file) bytes += r.text + "\n";
    bytes.pop_back();
    write_bytes(bytes);
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows(), crlf);
}

// Banco do Brasil performs the generic reader's steps: the same rows from the same file.
TEST_F(GenericReader, BancoDoBrasilGivesTheGenericRows) {
    for (long n = 1; n <= 4; ++n) item(n, 10 * n, 100 * n);
    write(one_batch({segment_a("D1", "BD"), segment_j("NF 2", "AG"), segment_o("D3", "356", "00"),
                     segment_n("T4"), segment_n("D4").at(88, "00000000")}));
    read(ProcessaRetornoCNAB240);
    const std::vector<Row> generic = rows();
    ASSERT_EQ(generic.size(), 4u);
    screen = std::make_unique<TF_Processar_Retorno>(nullptr);
    read(ProcessarRetornoBrasil);
    EXPECT_EQ(rows(), generic);
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_TRUE(processa());
}

// Bradesco: the number of the digits, written without leading zeros; any J with "52" at 18-19
// is taken for a J-52; a transfer (T5) answers no payment item.
TEST_F(GenericReader, BradescoNumbersWithoutLeadingZeros) {
    item(123, 1230, 12300);
    item(2, 22, 222);
    item(5, 55, 555);
    write(one_batch({segment_a("00000000000000000123", "BD"), segment_j("D2").at(18, "52"), segment_n("T5"),
                     segment_n("D5")}, "01", "237"));
    read(ProcessarRetornoBradescoCNAB240);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "SITUACAO", "AGENDAMENTO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_PAGAMENTO", "123"}, {"NUMERO_TITULO", "1230"},
                                 {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}},
                                {{"ID", "3"}, {"NUMERO_PAGAMENTO", "5"}, {"NUMERO_TITULO", "55"},
                                 {"SITUACAO", "OK"}, {"AGENDAMENTO", "0"}}}));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());

    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_PAGAMENTO", "00000000000000000123"}},
                                {{"ID", "2"}, {"NUMERO_PAGAMENTO", "2"}},
                                {{"ID", "4"}, {"NUMERO_PAGAMENTO", "5"}}}));
}

// A Bradesco PIX transfer is sent as A, B, J (a bar code of 44 zeros) and J-52: its answer is
// the A's, once; a slip's J beside it is still read.
TEST_F(GenericReader, BradescoReadsAPixTransferOnceByItsSegmentA) {
    item(7, 70, 700);
    item(8, 80, 800);
    const std::string zeros(44, '0');
    write(one_batch({segment_a("7", "00"), segment_j("7").at(18, zeros), detail('J').at(18, "52").at(183, "7"),
                     segment_j("8")}, "01", "237"));
    read(ProcessarRetornoBradescoCNAB240);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_PAGAMENTO", "7"}}, {{"ID", "2"}, {"NUMERO_PAGAMENTO", "8"}}}));
}

TEST(SomenteDigitos, KeepsDigitsAsANumber) {
    EXPECT_EQ(SomenteDigitos("D-00123x4").AsString(), "1234");
    EXPECT_EQ(SomenteDigitos("sem digito").AsString(), "0");
    EXPECT_EQ(SomenteDigitos("999999999999999999").AsString(), "999999999999999999");
}

}  // namespace

}  // namespace cnab240_generic_reader_test
