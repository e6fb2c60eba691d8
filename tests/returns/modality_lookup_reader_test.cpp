// A modality paid again by a new batch, beside its old item (refused, accepted, or taken out):
// this week's payment reaches the new item, and last week's refusal read again never marks the
// new payment refused, in the Pag-For reader (a tracked slip found by its modality) and in the
// Safra reader (an item by its number), read and then processed as the host does.
#include <string>
#include <vector>

#include "host/ReturnProcessing.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace modality_lookup_reader_test {

namespace {

class ModalityLookup : public ReturnReading {
protected:
    // The title's modality 700, a tracked slip '5566': item 7 in last week's batch 1, item 8 in
    // this week's batch 2, both sent.
    void SetUp() override {
        ReturnReading::SetUp();
        batch(2, "E");
        connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                            " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_RASTREAMENTO) VALUES (700, 70, 199.5, '5566')");
    }
    std::string retorno(long i) {
        const auto r = connection->query("SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                         " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                                         {Variant::FromInt64(i)});
        return r.empty() ? "x" : r[0][0].AsString();
    }
    void read_and_process(void (*worker)(TF_Processar_Retorno**), const std::vector<Rec>& lines) {
        write(lines);
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        read(worker);
        host::record_return(*connection, *screen);
    }
};

struct Reader {
    const char* name;
    void (*worker)(TF_Processar_Retorno**);
    std::vector<Rec> pagamento;       // this week's payment of the new item
    std::vector<Rec> recusa_antiga;   // last week's refusal of the old one
};

TEST_F(ModalityLookup, ThePaymentReachesTheNewItemAndAnOldRefusalReadAgainLeavesIt) {
    using namespace pagfor_lines;
    const std::vector<Reader> readers = {
        {"Pag-For", ProcessarRetornoBradesco, file("0", {pagfor("5566", "BW", "30")}),
         file("0", {pagfor("5566", "JA", "30")})},
        {"Safra", ProcessarRetornoSafra, safra_lines::file({safra_lines::liquidado("8")}),
         safra_lines::file({safra_lines::liquidado("7", "12")})},
    };
    struct Old {
        const char* name;
        std::string retorno;  // "x": taken out of its batch
        std::string depois;   // the old item after both readings
    };
    const std::vector<Old> olds = {{"recusado", "R", "R"}, {"aceito", "O", "O"}, {"retirado", "x", "x"}};
    for (const Reader& r : readers)
        for (const Old& o : olds) {
            SCOPED_TRACE(std::string(r.name) + ", antigo " + o.name);
            connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
            connection->execute("DELETE FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
            if (o.retorno == "x") {
                connection->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR,"
                                    " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE,"
                                    " SEQUENCIAL_ITEM_PAGAMENTO) VALUES (1, 70, 1, 700, 7)");
            } else {
                item(7, 70, 700, o.retorno, 1);
            }
            item(8, 70, 700, "", 2);
            read_and_process(r.worker, r.pagamento);
            EXPECT_EQ(retorno(8), "O");
            read_and_process(r.worker, r.recusa_antiga);
            EXPECT_EQ(retorno(8), "O");
            EXPECT_EQ(retorno(7), o.depois);
        }
}

}  // namespace

}  // namespace modality_lookup_reader_test
