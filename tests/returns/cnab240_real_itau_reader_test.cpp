// The Real and Itaú CNAB 240 return readers.
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "tests/returns/return_fixture.h"

namespace {

class RealReader : public ReturnReading {};

// Segment A as scheduled: the date of 94-101 is both due and payment date, amounts from 120-134.
TEST_F(RealReader, ReadsSegmentAAsScheduled) {
    item(1, 11, 111);
    write(one_batch({segment_a("1")}));
    read(ProcessarRetornoReal);
    EXPECT_EQ(rows(), (std::vector<Row>{{{"ID", "1"}, {"SITUACAO", "OK"}, {"FORNECEDOR", "FORNECEDOR DE TESTE LTDA"},
                                         {"BANCO", "237"}, {"AGENCIA", "01234"}, {"DIGITO_AGENCIA", "5"},
                                         {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "6"},
                                         {"CAMPO_TOTAL", "237/01234-5/12345-6"}, {"NUMERO_PAGAMENTO", "1"},
                                         {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "123,45"},
                                         {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", "1"},
                                         {"DATA_VENCIMENTO", "10/04/2024"}, {"DATA_PAGAMENTO", "10/04/2024"},
                                         {"IR1", "00"}, {"NUMERO_TITULO", "11"}, {"TIPO", "D"}, {"CODIGO_BANCO", "1"},
                                         {"ID_TITULO_PAGAR_MODALIDADE", "111"}}}));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

// "00" and "BD" are accepted alike, without AGENDAMENTO; a seu número with a letter answers
// nothing; every J record is considered, the J-52 too (it counts for the IDs).
TEST_F(RealReader, AcceptsBothCodesAndTakesTheNumberAsItStands) {
    for (long n = 1; n <= 4; ++n) item(n, 10 * n, 100 * n);
    Rec j52 = detail('J').at(15, " ").at(16, "00").at(18, "52").at(148, "SACADOR AVALISTA");
    write(one_batch({segment_a("D1"), segment_a("2", "BD"), j52, segment_j("3", "AG"), segment_n("4")}));
    read(ProcessarRetornoReal);
    EXPECT_EQ(rows({"ID", "SITUACAO", "AGENDAMENTO", "DATA_PAGAMENTO"}),
              (std::vector<Row>{
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", ""}, {"DATA_PAGAMENTO", "10/04/2024"}},
                  {{"ID", "4"}, {"SITUACAO", "REJEITADO"}, {"AGENDAMENTO", ""}, {"DATA_PAGAMENTO", ""}},
                  {{"ID", "5"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", ""}, {"DATA_PAGAMENTO", "25/03/2024"}},
              }));
}

// Itaú's own segments O (bar bank 341 carries agency and account) and N.
Rec itau_o(std::string_view seu_numero, std::string_view codes) {
    return detail('O', "341")
        .at(18, "34100000000000000000").at(38, "0987").at(42, "0065432")
        .at(66, "COMPANHIA DE LUZ").at(96, "18032024").at(122, "000000000007890").at(137, "20032024")
        .at(175, seu_numero).at(231, codes);
}
// The amount paid (86-100) shares position 100 with the payment date (100-107).
Rec itau_n(std::string_view seu_numero, std::string_view codes) {
    return detail('N', "341")
        .at(44, "000000000099000").at(86, "000000000100000").at(100, "05032024")
        .at(166, "CONTRIBUINTE ITAU").at(196, seu_numero).at(231, codes);
}

std::vector<Rec> itau_file(const std::vector<Rec>& details) { return one_batch(details, "03", "341"); }

class ItauReader : public ReturnReading {};

TEST_F(ItauReader, PaymentConfirmationReadsTheBanksPositions) {
    for (long n = 1; n <= 4; ++n) item(n, 10 * n, 100 * n);
    write(itau_file({segment_a("1", "00", "341"), segment_j("2", "00", "341"), itau_o("3", "00"), itau_n("4", "00")}));
    read(ProcessarRetornoItau);
    EXPECT_EQ(rows({"ID", "SITUACAO", "BANCO", "AGENCIA", "CONTA_CORRENTE", "CAMPO_TOTAL", "FORNECEDOR",
                    "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "AGENDAMENTO",
                    "CODIGO_BANCO"}),
              (std::vector<Row>{
                  {{"ID", "1"}, {"SITUACAO", "OK"}, {"BANCO", "237"}, {"AGENCIA", "01234"},
                   {"CONTA_CORRENTE", "12345"}, {"CAMPO_TOTAL", "237/01234-5/12345-6"},
                   {"FORNECEDOR", "FORNECEDOR DE TESTE LTDA"}, {"VALOR_DOCUMENTO", "123,45"},
                   {"VALOR_PAGAMENTO", "120,5"}, {"DATA_VENCIMENTO", "10/04/2024"},
                   {"DATA_PAGAMENTO", "11/04/2024"}, {"AGENDAMENTO", ""}, {"CODIGO_BANCO", "341"}},
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"BANCO", "33"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""},
                   {"CAMPO_TOTAL", "33/CEDENTE DO BOLETO SA"}, {"FORNECEDOR", "CEDENTE DO BOLETO SA"},
                   {"VALOR_DOCUMENTO", "500"}, {"VALOR_PAGAMENTO", "510"}, {"DATA_VENCIMENTO", "05/03/2024"},
                   {"DATA_PAGAMENTO", "15/03/2024"}, {"AGENDAMENTO", ""}, {"CODIGO_BANCO", "341"}},
                  {{"ID", "3"}, {"SITUACAO", "OK"}, {"BANCO", "341"}, {"AGENCIA", "0987"},
                   {"CONTA_CORRENTE", "65432"}, {"CAMPO_TOTAL", "341/0987-/65432-"},
                   {"FORNECEDOR", "COMPANHIA DE LUZ"}, {"VALOR_DOCUMENTO", "78,9"}, {"VALOR_PAGAMENTO", "78,9"},
                   {"DATA_VENCIMENTO", "18/03/2024"}, {"DATA_PAGAMENTO", "20/03/2024"}, {"AGENDAMENTO", ""},
                   {"CODIGO_BANCO", "341"}},
                  {{"ID", "4"}, {"SITUACAO", "OK"}, {"BANCO", "341"}, {"AGENCIA", ""}, {"CONTA_CORRENTE", ""},
                   {"CAMPO_TOTAL", "341/-/-"}, {"FORNECEDOR", "CONTRIBUINTE ITAU"}, {"VALOR_DOCUMENTO", "990"},
                   {"VALOR_PAGAMENTO", "1000"}, {"DATA_VENCIMENTO", "05/03/2024"},
                   {"DATA_PAGAMENTO", "05/03/2024"}, {"AGENDAMENTO", ""}, {"CODIGO_BANCO", "341"}},
              }));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

// The kind of return, the caption and the button follow the codes detail by detail. A
// scheduling confirmed ("BD" without "00") carries AGENDAMENTO 1.
TEST_F(ItauReader, KindOfReturnFollowsTheCodes) {
    struct Case {
        const char* name;
        std::vector<const char*> codes;  // one detail each, items 1, 2, ...
        std::vector<Row> rows;           // SITUACAO, AGENDAMENTO
        const char* caption;
        int tipo;
        bool processa;
    } cases[] = {
        {"scheduling confirmed", {"BD", "BD"},
         {{{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}, {{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}},
         "Confirmação de Agendamento", 1, false},
        {"scheduling with a rejection", {"BD", "AG"},
         {{{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}, {{"SITUACAO", "REJEITADO"}, {"AGENDAMENTO", ""}}},
         "Confirmação de Agendamento", 1, true},
        {"payments then a scheduling", {"00", "BD"},
         {{{"SITUACAO", "OK"}, {"AGENDAMENTO", ""}}, {{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}},
         "Confirmação de Agendamento", 0, true},
        {"BD in IR3 alone", {"AGXXBD"}, {{{"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}}},
         "Confirmação de Agendamento", 1, false},
        {"00 in IR5", {"BDAGAGAG00"}, {{{"SITUACAO", "OK"}, {"AGENDAMENTO", ""}}},
         "Confirmação de Pagamentos", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        std::vector<Rec> details;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            item(static_cast<long>(i + 1), 10, 100);
            details.push_back(segment_a(std::to_string(i + 1), c.codes[i], "341"));
        }
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        write(itau_file(details));
        read(ProcessarRetornoItau);
        EXPECT_EQ(rows({"SITUACAO", "AGENDAMENTO"}), c.rows);
        EXPECT_EQ(caption(), c.caption);
        EXPECT_EQ(tipo(), c.tipo);
        EXPECT_EQ(processa(), c.processa);
    }
}

// Without considered details nothing is set but the kind: 1, and the button disabled. A seu
// número with a letter answers nothing, but its codes still tell the kind.
TEST_F(ItauReader, FileWithoutConsideredDetails) {
    screen->Label8->Caption = "anterior";
    screen->b_processa->SetEnabled(true);
    write(itau_file({}));
    read(ProcessarRetornoItau);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "anterior");
    EXPECT_EQ(tipo(), 1);
    EXPECT_FALSE(processa());

    item(1, 10, 100);
    write(itau_file({segment_a("D1", "00", "341")}));
    read(ProcessarRetornoItau);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

}  // namespace
