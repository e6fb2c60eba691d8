// A return answers only what was sent and still waits: a detail naming an item of a batch that
// was never sent (or whose sending was undone), an item already answered, or an item of a batch
// paid from another account than the one the file's header names, is unmatched in every CNAB 240
// reader, beside the rows of the batch sent.
#include <string>
#include <vector>

#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "tests/returns/return_fixture.h"

namespace unsent_batch_reader_test {

namespace {

class UnsentBatch : public ReturnReading {
protected:
    // Item 1 of batch 1 (sent), item 2 of batch 2 (open, never sent), item 3 of batch 3 (sent,
    // then its sending undone by the host: situation back to 'A' with its file's name kept), item
    // 4 of batch 1 already answered, item 5 of batch 4 (sent, from the company's other account).
    void SetUp() override {
        ReturnReading::SetUp();
        connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO')");
        connection->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA)"
                            " VALUES (1, 1, '0321')");
        connection->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA,"
                            " CODIGO_EMPRESA, NUMERO_CONTA) VALUES (1, 1, 1, '12345'), (2, 1, 1, '54321')");
        batch(2, "A");
        batch(3, "A");
        batch(4, "E");
        connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG100401'"
                            " WHERE SEQUENCIAL_PAGAMENTO = 3");
        connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SEQUENCIAL_CONTA_CORRENTE = 2"
                            " WHERE SEQUENCIAL_PAGAMENTO = 4");
        item(1, 10, 100);
        item(2, 20, 200, "", 2);
        item(3, 30, 300, "", 3);
        item(4, 40, 400, "O");
        item(5, 50, 500, "", 4);
    }
};

struct Case {
    const char* name;
    void (*worker)(TF_Processar_Retorno**);
    const char* bank;
    const char* forma;
};

const Case kReaders[] = {
    {"generic", ProcessaRetornoCNAB240, "001", "01"},
    {"Banco do Brasil", ProcessarRetornoBrasil, "001", "01"},
    {"Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240, "237", "01"},
    {"Itaú", ProcessarRetornoItau, "341", "01"},
    {"Real", ProcessarRetornoReal, "356", "01"},
    {"Santander", ProcessarRetornoSantander, "033", "03"},
    {"HSBC", ProcessarRetornoHSBC, "399", "03"},
};

TEST_F(UnsentBatch, ItsDetailIsUnmatchedInEveryCnab240Reader) {
    for (const Case& c : kReaders) {
        for (const bool account_named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (account_named ? ", the header naming the account" : ""));
            std::vector<Rec> file = one_batch({segment_a("1", "00", c.bank), segment_a("2", "00", c.bank),
                                               segment_a("3", "00", c.bank), segment_a("4", "00", c.bank),
                                               segment_a("5", "00", c.bank)},
                                              c.forma, c.bank);
            file[0].at(181, "0");  // HSBC's kind of answer: a payment confirmation
            if (account_named) file[0].at(53, "00321").at(58, "0").at(59, "000000012345").at(71, "6");
            write(file);
            screen = std::make_unique<TF_Processar_Retorno>(nullptr);
            read(c.worker);
            std::vector<Row> expected{{{"ID", "1"}, {"SITUACAO", "OK"}, {"NUMERO_TITULO", "10"}}};
            if (!account_named) expected.push_back({{"ID", "5"}, {"SITUACAO", "OK"}, {"NUMERO_TITULO", "50"}});
            EXPECT_EQ(rows({"ID", "SITUACAO", "NUMERO_TITULO"}), expected);
        }
    }
}

// Once the batch is sent, the same file answers its item.
TEST_F(UnsentBatch, TheSameDetailIsMatchedOnceTheBatchIsSent) {
    connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = 2");
    write(one_batch({segment_a("1"), segment_a("2")}));
    read(ProcessaRetornoCNAB240);
    EXPECT_EQ(rows({"NUMERO_TITULO"}), (std::vector<Row>{{{"NUMERO_TITULO", "10"}}, {{"NUMERO_TITULO", "20"}}}));
}

}  // namespace

}  // namespace unsent_batch_reader_test
