// The bank's answer to a payment order taken out of its batch after the send: in every reader,
// a detail naming an item that the cancellation history records as removed is a row of its own,
// "REMOVIDO", with the history's title and modality and what the bank did; a detail naming an
// item nobody knows stays unmatched.
#include <string>
#include <vector>

#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "returns/U_ProcessarRetornoUnibanco.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace removed_item_reader_test {

namespace {

class RemovedItem : public ReturnReading {
protected:
    // Item 5 (title 50, modality 500) was taken out of batch 1 after the send; item 1 waits.
    void SetUp() override {
        ReturnReading::SetUp();
        item(1, 10, 100);
        connection->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR,"
                            " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE,"
                            " SEQUENCIAL_ITEM_PAGAMENTO) VALUES (1, 50, 1, 500, 5)");
    }
};

// A file of each reader whose details, paid, name the items given.
struct Reader {
    const char* name;
    void (*worker)(TF_Processar_Retorno**);
    std::vector<Rec> (*file)(const std::vector<std::string>& items);
};

std::vector<Rec> cnab240(const std::vector<std::string>& items, const char* bank, const char* forma) {
    std::vector<Rec> details;
    for (const std::string& i : items) details.push_back(segment_a(i, "00", bank));
    return one_batch(details, forma, bank);
}

const Reader kReaders[] = {
    {"generic", ProcessaRetornoCNAB240, [](const std::vector<std::string>& i) { return cnab240(i, "001", "01"); }},
    {"Banco do Brasil", ProcessarRetornoBrasil, [](const std::vector<std::string>& i) { return cnab240(i, "001", "01"); }},
    {"Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240,
     [](const std::vector<std::string>& i) { return cnab240(i, "237", "01"); }},
    {"Itaú", ProcessarRetornoItau, [](const std::vector<std::string>& i) { return cnab240(i, "341", "01"); }},
    {"Real", ProcessarRetornoReal, [](const std::vector<std::string>& i) { return cnab240(i, "356", "01"); }},
    {"Santander", ProcessarRetornoSantander, [](const std::vector<std::string>& i) { return cnab240(i, "033", "03"); }},
    {"HSBC", ProcessarRetornoHSBC,
     [](const std::vector<std::string>& items) {
         hsbc_lines::Lote lote{"20", {}};
         for (const std::string& i : items) lote.detalhes.push_back(hsbc_lines::hsbc_a(i, "00"));
         return hsbc_lines::hsbc_file("2", {lote});
     }},
    {"Pag-For", ProcessarRetornoBradesco,
     [](const std::vector<std::string>& items) {
         std::vector<Rec> details;
         for (const std::string& i : items) details.push_back(pagfor_lines::pagfor("D" + i, "BW"));
         return pagfor_lines::file("0", details);
     }},
    {"Unibanco", ProcessarRetornoUnibanco,
     [](const std::vector<std::string>& items) {
         std::vector<Rec> details;
         for (const std::string& i : items) details.push_back(unibanco_lines::tipo2("0", i, "52"));
         return unibanco_lines::file(details);
     }},
    {"Safra", ProcessarRetornoSafra,
     [](const std::vector<std::string>& items) {
         std::vector<Rec> details;
         for (const std::string& i : items) details.push_back(safra_lines::liquidado(i));
         return safra_lines::file(details);
     }},
};

TEST_F(RemovedItem, EveryReaderGivesTheBanksAnswerToARemovedItemARowOfItsOwn) {
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        // Item 9 was never in any batch.
        write(r.file({"1", "5", "9"}));
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        read(r.worker);
        const std::vector<Row> got = rows({"SITUACAO", "ID_TITULO_PAGAR_MODALIDADE", "DATA_PAGAMENTO"});
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].at("SITUACAO"), "OK");
        EXPECT_EQ(got[0].at("ID_TITULO_PAGAR_MODALIDADE"), "100");
        EXPECT_EQ(got[1].at("SITUACAO"), "REMOVIDO");
        EXPECT_EQ(got[1].at("ID_TITULO_PAGAR_MODALIDADE"), "500");
        // What the bank did stays: it paid.
        EXPECT_FALSE(got[1].at("DATA_PAGAMENTO").empty());
    }
}

}  // namespace

}  // namespace removed_item_reader_test
