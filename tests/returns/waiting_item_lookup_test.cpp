// A return answers only what waits for its answer in a batch sent: in every reader, each way it
// looks an answer up (a title's item, a transfer between the company's accounts, a tracked slip)
// passes over an item already answered and an item of a batch never sent, and finds the waiting
// one beside them.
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

namespace waiting_item_lookup_test {

namespace {

// Of each kind of answer the three the bank names, in this order in the file: one already
// answered (RETORNO 'O', batch 1 sent), one of batch 2 never sent, one waiting in batch 1.
// Title items 2, 3 and 1; transfers 8, 9 and 7; tracked slips by the codes of items 2, 3 and 1.
constexpr long kTitles[] = {2, 3, 1};
constexpr long kTransfers[] = {8, 9, 7};

std::string code_of(long item) { return std::to_string(item) + "100"; }  // a tracked slip's code

class WaitingItemLookup : public ReturnReading {
protected:
    void SetUp() override {
        ReturnReading::SetUp();
        batch(2, "A");
        item(1, 10, 100);
        item(2, 20, 200, "O");
        item(3, 30, 300, "", 2);
        transfer(7, "", 1);
        transfer(8, "O", 1);
        transfer(9, "", 2);
        for (long n : kTitles)
            connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                                " SEQUENCIAL_TITULO_PAGAR, CODIGO_RASTREAMENTO) VALUES (:1, :2, :3)",
                                {Variant::FromInt64(100 * n), Variant::FromInt64(10 * n), Variant(code_of(n))});
    }
    void transfer(long number, const std::string& retorno, long lote) {
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_DESTINO, VALOR, RETORNO) VALUES (:1, :2, 7, 250, :3)",
            {Variant::FromInt64(number), Variant::FromInt64(lote), retorno.empty() ? Variant::Null() : Variant(retorno)});
    }
};

using Worker = void (*)(TF_Processar_Retorno**);
using File = std::vector<Rec> (*)(const long (&)[3]);

// A CNAB 240 file of one batch of segments A paid "00", each naming its item as the bank's
// layout writes it.
template <const char* Bank, const char* Forma, const char* Prefix>
std::vector<Rec> cnab240(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(segment_a(Prefix + std::to_string(i), "00", Bank));
    return one_batch(details, Forma, Bank);
}
// HSBC's payment confirmation, payments in a batch of service 01, transfers in one of 50.
template <const char* Servico>
std::vector<Rec> hsbc(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(hsbc_lines::hsbc_a(std::to_string(i), "00"));
    return hsbc_lines::hsbc_file("0", {{Servico, details}});
}
template <char Letra>
std::vector<Rec> pagfor(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(pagfor_lines::pagfor(std::string(1, Letra) + std::to_string(i), "BW"));
    return pagfor_lines::file("0", details);
}
std::vector<Rec> pagfor_slips(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(pagfor_lines::pagfor(code_of(i), "BW", "30"));
    return pagfor_lines::file("0", details);
}
std::vector<Rec> safra_titles(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(safra_lines::liquidado(std::to_string(i)));
    return safra_lines::file(details);
}
std::vector<Rec> safra_transfers(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) {
        const std::string key = std::to_string(i);
        details.push_back(
            safra_lines::safra("T", "0", "L").at(121, std::string(15 - key.size(), '0') + key).at(385, "161225"));
    }
    return safra_lines::file(details);
}
std::vector<Rec> unibanco(const long (&n)[3]) {
    std::vector<Rec> details;
    for (long i : n) details.push_back(unibanco_lines::tipo2("0", std::to_string(i), "52"));
    return unibanco_lines::file(details);
}

constexpr char k001[] = "001", k237[] = "237", k341[] = "341", k356[] = "356", k033[] = "033";
constexpr char k01[] = "01", k03[] = "03", k50[] = "50", kNone[] = "", kT[] = "T";

struct Case {
    const char* reader;
    const char* lookup;
    Worker worker;
    File file;
    const long (&named)[3];
    const char* tipo;  // TIPO of the waiting one's row
};

// Where a layout writes no TIPO letter, the number of a transfer is looked up among the
// transfers once no title item has it.
const Case kCases[] = {
    {"generic", "title", ProcessaRetornoCNAB240, cnab240<k001, k01, kNone>, kTitles, "D"},
    {"generic", "transfer", ProcessaRetornoCNAB240, cnab240<k001, k01, kT>, kTransfers, "T"},
    {"Banco do Brasil", "title", ProcessarRetornoBrasil, cnab240<k001, k01, kNone>, kTitles, "D"},
    {"Banco do Brasil", "transfer", ProcessarRetornoBrasil, cnab240<k001, k01, kT>, kTransfers, "T"},
    {"Bradesco CNAB 240", "title", ProcessarRetornoBradescoCNAB240, cnab240<k237, k01, kNone>, kTitles, "D"},
    {"Bradesco CNAB 240", "transfer", ProcessarRetornoBradescoCNAB240, cnab240<k237, k01, kT>, kTransfers, "T"},
    {"Itaú", "title", ProcessarRetornoItau, cnab240<k341, k01, kNone>, kTitles, "D"},
    {"Itaú", "transfer", ProcessarRetornoItau, cnab240<k341, k01, kNone>, kTransfers, "T"},
    {"Real", "title", ProcessarRetornoReal, cnab240<k356, k01, kNone>, kTitles, "D"},
    {"Real", "transfer", ProcessarRetornoReal, cnab240<k356, k01, kNone>, kTransfers, "T"},
    {"Santander", "title", ProcessarRetornoSantander, cnab240<k033, k03, kNone>, kTitles, "D"},
    {"Santander", "transfer", ProcessarRetornoSantander, cnab240<k033, k03, kNone>, kTransfers, "T"},
    {"HSBC", "title", ProcessarRetornoHSBC, hsbc<k01>, kTitles, "D"},
    {"HSBC", "transfer", ProcessarRetornoHSBC, hsbc<k50>, kTransfers, "T"},
    {"Pag-For", "title", ProcessarRetornoBradesco, pagfor<'D'>, kTitles, "D"},
    {"Pag-For", "transfer", ProcessarRetornoBradesco, pagfor<'T'>, kTransfers, "T"},
    {"Pag-For", "tracked slip", ProcessarRetornoBradesco, pagfor_slips, kTitles, "X"},
    {"Safra", "title", ProcessarRetornoSafra, safra_titles, kTitles, "D"},
    {"Safra", "transfer", ProcessarRetornoSafra, safra_transfers, kTransfers, "X"},
    {"Unibanco", "title", ProcessarRetornoUnibanco, unibanco, kTitles, "D"},
};

TEST_F(WaitingItemLookup, EveryLookupOfEveryReaderPassesOverAnsweredAndUnsentItems) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.reader) + ", " + c.lookup);
        write(c.file(c.named));
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        read(c.worker);
        // The waiting title item's modality, or the waiting transfer's key as its title number.
        const bool transfer = &c.named == &kTransfers;
        Row waiting{{"ID", "3"}, {"TIPO", c.tipo}, {"ID_TITULO_PAGAR_MODALIDADE", transfer ? "0" : "100"}};
        if (transfer) waiting["NUMERO_TITULO"] = "7";
        std::vector<std::string> columns{"ID", "TIPO", "ID_TITULO_PAGAR_MODALIDADE"};
        if (transfer) columns.push_back("NUMERO_TITULO");
        EXPECT_EQ(rows(columns), std::vector<Row>{waiting});
    }
}

}  // namespace

}  // namespace waiting_item_lookup_test
