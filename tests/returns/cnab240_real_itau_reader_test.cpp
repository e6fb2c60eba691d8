// The Real and Itaú CNAB 240 return readers.
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "tests/returns/return_fixture.h"

namespace cnab240_real_itau_reader_test {

namespace {

class RealReader : public ReturnReading {};

// Segment A as scheduled: the date of 94-101 is both due and payment date, amounts from 120-134.
TEST_F(RealReader, ReadsSegmentAAsScheduled) {
    item(1, 11, 111);
    write(one_batch({segment_a("1")}, "01", "356"));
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

// "00" is a payment, "BD" a scheduling (AGENDAMENTO 1); a seu número with a letter answers
// nothing; every J record is considered, the J-52 too (it counts for the IDs).
TEST_F(RealReader, TellsASchedulingAndTakesTheNumberAsItStands) {
    for (long n = 1; n <= 4; ++n) item(n, 10 * n, 100 * n);
    Rec j52 = detail('J').at(15, " ").at(16, "00").at(18, "52").at(148, "SACADOR AVALISTA");
    write(one_batch({segment_a("D1"), segment_a("2", "BD"), j52, segment_j("3", "AG"), segment_n("4")}, "01", "356"));
    read(ProcessarRetornoReal);
    EXPECT_EQ(rows({"ID", "SITUACAO", "AGENDAMENTO", "DATA_PAGAMENTO"}),
              (std::vector<Row>{
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"DATA_PAGAMENTO", "10/04/2024"}},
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
// A DARF as Itaú's remittance writes it: principal 64-77, fine 92-105, total 106-119, due date
// 120-127, payment date 128-135.
Rec itau_n(std::string_view seu_numero, std::string_view codes) {
    return detail('N', "341")
        .at(18, "02").at(64, "00000000099000").at(92, "00000000001000").at(106, "00000000100000")
        .at(120, "04032024").at(128, "05032024")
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
                   {"VALOR_PAGAMENTO", "1000"}, {"DATA_VENCIMENTO", "05/03/2024"},  // a DARF: its payment date
                   {"DATA_PAGAMENTO", "05/03/2024"}, {"AGENDAMENTO", ""}, {"CODIGO_BANCO", "341"}},
              }));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

// Every tax form of segment N is read where Itaú's remittance writes it (18-19 names the form):
// 14-digit principal and total and the payment date, which is also the row's DATA_VENCIMENTO,
// whether or not the form carries a due date of its own (a DARF's 05/03 is not shown). The
// other amounts of a form (a fine, interest, a discount) never reach a date or an amount read.
TEST_F(ItauReader, ReadsEveryTaxFormAtItsOwnPositions) {
    struct Form {
        const char* id;
        int principal, total, vencimento, pagamento;  // vencimento 0: the form has none
        std::vector<std::pair<int, const char*>> others;
    } forms[] = {
        {"01", 44, 86, 0, 100, {{58, "00000000001234"}}},
        {"02", 64, 106, 120, 128, {{92, "00000000001234"}}},
        {"03", 64, 106, 120, 128, {{47, "004110000"}, {78, "00000000001234"}, {92, "00000000000100"}}},
        {"05", 83, 125, 139, 147, {{97, "00000000000100"}, {111, "00000000001234"}}},
        {"07", 67, 95, 109, 117, {{81, "00000000000500"}}},
        {"08", 67, 95, 109, 117, {}},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.id);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        item(1, 10, 100);
        Rec n = detail('N', "341").at(18, f.id).at(f.principal, "00000000123456").at(f.total, "00000000124690");
        if (f.vencimento) n.at(f.vencimento, "05032024");
        n.at(f.pagamento, "10032024");
        for (const auto& [pos, text] : f.others) n.at(pos, text);
        n.at(166, "CONTRIBUINTE ITAU").at(196, "1").at(231, "00");
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        write(itau_file({n}));
        read(ProcessarRetornoItau);
        EXPECT_EQ(rows({"SITUACAO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO"}),
                  (std::vector<Row>{{{"SITUACAO", "OK"}, {"VALOR_DOCUMENTO", "1234,56"}, {"VALOR_PAGAMENTO", "1246,9"},
                                     {"DATA_VENCIMENTO", "10/03/2024"},
                                     {"DATA_PAGAMENTO", "10/03/2024"}}}));
    }
}

// The account digit is 42-43 with blanks trimmed: Itaú's one-character digit stands at 43, a
// two-character digit of another bank fills both.
TEST_F(ItauReader, TakesTheAccountDigitFrom42To43) {
    const struct {
        const char* at42;
        const char* digito;
        const char* total;
    } cases[] = {
        {" 7", "7", "237/01234-5/12345-7"},
        {"12", "12", "237/01234-5/12345-12"},
        {"6 ", "6", "237/01234-5/12345-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at42);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        item(1, 10, 100);
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        write(itau_file({segment_a("1", "00", "341").at(42, c.at42)}));
        read(ProcessarRetornoItau);
        EXPECT_EQ(rows({"DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL"}),
                  (std::vector<Row>{{{"DIGITO_CONTA_CORRENTE", c.digito}, {"CAMPO_TOTAL", c.total}}}));
    }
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

// A PIX QR code payment is sent as its A and a J of a bar code of zeros: the bank's refusal of it
// is one row, the A's; a slip's J beside it is still read.
TEST_F(ItauReader, APixQrCodePaymentIsOneRow) {
    item(7, 70, 700);
    item(8, 80, 800);
    write(itau_file({segment_a("7", "AG", "341"), segment_j("7", "AG", "341").at(18, std::string(44, '0')),
                     segment_j("8", "00", "341")}));
    read(ProcessarRetornoItau);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO", "SITUACAO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_PAGAMENTO", "7"}, {"SITUACAO", "REJEITADO"}},
                                {{"ID", "2"}, {"NUMERO_PAGAMENTO", "8"}, {"SITUACAO", "OK"}}}));
}

}  // namespace

}  // namespace cnab240_real_itau_reader_test
