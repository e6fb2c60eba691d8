// A return answers only what was sent: a detail naming an item of a batch that was never sent
// (or whose sending was undone) is unmatched in every reader, beside the rows of the batch sent.
#include <string>
#include <vector>

#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "tests/returns/return_fixture.h"

namespace unsent_batch_reader_test {

namespace {

class UnsentBatch : public ReturnReading {
protected:
    // Item 1 of batch 1 (sent), item 2 of batch 2 (open, never sent), item 3 of batch 3 (sent,
    // then its sending undone by the host: situation back to 'A' with its file's name kept).
    void SetUp() override {
        ReturnReading::SetUp();
        batch(2, "A");
        batch(3, "A");
        connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG100401'"
                            " WHERE SEQUENCIAL_PAGAMENTO = 3");
        item(1, 10, 100);
        item(2, 20, 200, "", 2);
        item(3, 30, 300, "", 3);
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
};

TEST_F(UnsentBatch, ItsDetailIsUnmatchedInEveryCnab240Reader) {
    for (const Case& c : kReaders) {
        SCOPED_TRACE(c.name);
        write(one_batch({segment_a("1", "00", c.bank), segment_a("2", "00", c.bank), segment_a("3", "00", c.bank)},
                        c.forma, c.bank));
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        read(c.worker);
        EXPECT_EQ(rows({"ID", "SITUACAO", "NUMERO_TITULO"}),
                  (std::vector<Row>{{{"ID", "1"}, {"SITUACAO", "OK"}, {"NUMERO_TITULO", "10"}}}));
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
