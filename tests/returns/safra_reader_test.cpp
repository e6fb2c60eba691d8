// The Safra return reader: 400-position lines whose first 106 positions are the remittance's
// (tied here at compile time), the payment kind at 108 telling where the rest stands, the
// occurrence and its further codes, transfers by their key; and the files it refuses.
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedInteraction.h"
#include "bankfile/errors.h"
#include "remittance/layouts/safra.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/layouts/safra_return.h"
#include "tests/returns/record_places.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace safra_reader_test {

namespace {

namespace rem = remittance::safra;
namespace ret = returns::safra;
using returns_test::place;
using returns_test::tied;

// The item's TIPO letter and number are the remittance's NUMERO_EMPRESA, letter first, in every
// form of its detail.
consteval bool sent_as(const bankfile::RecordDef& m) {
    return place(ret::kDetalhe, "TIPO_ITEM").start == place(m, "NUMERO_EMPRESA").start &&
           place(ret::kDetalhe, "NUMERO_ITEM").start + place(ret::kDetalhe, "NUMERO_ITEM").length ==
               place(m, "NUMERO_EMPRESA").start + place(m, "NUMERO_EMPRESA").length &&
           tied(ret::kDetalhe, m, "DOCUMENTO_FAVORECIDO") && tied(ret::kDetalhe, m, "NUMERO_TITULO");
}
static_assert(sent_as(rem::kCredito) && sent_as(rem::kCheque) && sent_as(rem::kBoleto));
static_assert(place(rem::kHeader, "CODIGO_REMESSA").start == place(ret::kHeader, "CODIGO_REMESSA").start);

using namespace safra_lines;

class SafraReader : public ReturnReading {
protected:
    void SetUp() override {
        ReturnReading::SetUp();
        for (long n : {7, 8, 9, 10, 123}) item(n, 10 * n, 100 * n);
        item(11, 110, 1100, "O");
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_DESTINO) VALUES (3, 1, 1)");
    }
    void fresh_screen(int tipo) {
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        screen->Label8->Caption = "anterior";
        screen->TipoRetorno = tipo;
    }
};

// What each kind gives: C a credit's bank data and one value without a situation, L the value
// paid apart and its payment date, K the slip's value and date without bank data, any other
// kind neither; a transfer's row is TIPO "X" without a modality, naming the transfer's key.
TEST_F(SafraReader, EachKindFillsItsColumns) {
    write(file({liquidado("7"), credito("8"), boleto("9"), safra("D", "10", "Z"),
                safra("T", "0", "L").at(121, "000000000000003").at(385, "161225")}));
    fresh_screen(0);
    read(ProcessarRetornoSafra);
    const std::vector<std::string> columns = {
        "ID", "SITUACAO", "CGC", "FORNECEDOR", "BANCO", "AGENCIA", "CONTA_CORRENTE", "CAMPO_TOTAL",
        "NUMERO_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "TIPO_DOCUMENTO", "FORMA_PAGAMENTO",
        "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1", "IR5", "NUMERO_TITULO", "TIPO", "CODIGO_BANCO",
        "ID_TITULO_PAGAR_MODALIDADE"};
    const Row base{{"CGC", "11222333000181"}, {"FORNECEDOR", "FORNECEDOR SAFRA COMERCIAL"},
                   {"TIPO_DOCUMENTO", "0"}, {"FORMA_PAGAMENTO", "0"}, {"DATA_VENCIMENTO", "15/12/2025"},
                   {"IR1", "00"}, {"IR5", "00"}, {"NUMERO_TITULO", "NF55/2025"}, {"CODIGO_BANCO", ""}};
    auto row = [&](std::initializer_list<std::pair<const std::string, std::string>> own) {
        Row r = base;
        for (const auto& [k, v] : own) r[k] = v;
        for (const std::string& c : columns) r.emplace(c, "");
        return r;
    };
    EXPECT_EQ(rows(columns),
              (std::vector<Row>{
                  row({{"ID", "1"}, {"SITUACAO", "OK"}, {"BANCO", "341"}, {"AGENCIA", "0004321"},
                       {"CONTA_CORRENTE", "54321"}, {"CAMPO_TOTAL", "341/0004321/54321"}, {"NUMERO_PAGAMENTO", "7"},
                       {"VALOR_DOCUMENTO", "200"}, {"VALOR_PAGAMENTO", "199,5"}, {"DATA_PAGAMENTO", "16/12/2025"},
                       {"TIPO", "D"}, {"ID_TITULO_PAGAR_MODALIDADE", "700"}}),
                  row({{"ID", "2"}, {"BANCO", "237"}, {"AGENCIA", "0001234"}, {"CONTA_CORRENTE", "98765"},
                       {"CAMPO_TOTAL", "237/0001234/98765"}, {"NUMERO_PAGAMENTO", "8"}, {"VALOR_DOCUMENTO", "123,45"},
                       {"VALOR_PAGAMENTO", "123,45"}, {"TIPO", "D"}, {"ID_TITULO_PAGAR_MODALIDADE", "800"}}),
                  row({{"ID", "3"}, {"SITUACAO", "OK"}, {"CAMPO_TOTAL", "/FORNECEDOR SAFRA COMERCIAL"},
                       {"NUMERO_PAGAMENTO", "9"}, {"VALOR_DOCUMENTO", "300"}, {"VALOR_PAGAMENTO", "300"},
                       {"DATA_PAGAMENTO", "17/12/2025"}, {"TIPO", "D"}, {"ID_TITULO_PAGAR_MODALIDADE", "900"}}),
                  row({{"ID", "4"}, {"NUMERO_PAGAMENTO", "10"}, {"VALOR_DOCUMENTO", "0"}, {"VALOR_PAGAMENTO", "0"},
                       {"TIPO", "D"}, {"ID_TITULO_PAGAR_MODALIDADE", "1000"}}),
                  row({{"ID", "5"}, {"SITUACAO", "OK"}, {"CAMPO_TOTAL", "//"}, {"NUMERO_PAGAMENTO", "0"},
                       {"VALOR_DOCUMENTO", "0"}, {"VALOR_PAGAMENTO", "0"}, {"DATA_PAGAMENTO", "16/12/2025"},
                       {"TIPO", "X"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}, {"NUMERO_TITULO", "3"}}),
              }));
    EXPECT_EQ(caption(), "anterior");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

// The occurrence and its further codes: a listed occurrence brings IR1, IR2 from 166-168 and up
// to three codes from 169-273, and says the payment was not made, whatever codes follow; an
// occurrence the layout does not list is IR1 of a row without a situation, for the clerk.
TEST_F(SafraReader, ListedOccurrencesBringTheirCodes) {
    struct Case {
        const char* what;
        Rec line;
        Row row;  // SITUACAO, IR1 to IR5
    };
    auto codes = [](const char* situacao, const char* ir1, const char* ir2, const char* ir3, const char* ir4,
                    const char* ir5) {
        return Row{{"SITUACAO", situacao}, {"IR1", ir1}, {"IR2", ir2}, {"IR3", ir3}, {"IR4", ir4}, {"IR5", ir5}};
    };
    // Kind L with its codes' positions blank (and so its paid value and bank data).
    auto l = [](const char* ocorrencia) { return safra("D", "123", "L", ocorrencia).at(385, "161225"); };
    const Case cases[] = {
        {"occurrence 00", l("00"), codes("OK", "00", "00", "00", "00", "00")},
        {"a code of its own after 12", l("12").at(166, "AB1"), codes("REJEITADO", "12", "AB1", "00", "00", "00")},
        {"three more codes", l("12").at(166, "AB1").at(169, "C01C02C03"), codes("REJEITADO", "12", "AB1", "C01", "C02", "C03")},
        {"one more code, none at 166", l("21").at(169, " C1"), codes("REJEITADO", "21", "", "C1", "00", "00")},
        {"an occurrence not listed", l("99").at(166, "AB1"), codes("", "99", "", "", "", "")},
        {"a slip not paid", boleto("123", "11"), codes("REJEITADO", "11", "", "00", "00", "00")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        write(file({k.line}));
        read(ProcessarRetornoSafra);
        EXPECT_EQ(rows({"SITUACAO", "IR1", "IR2", "IR3", "IR4", "IR5"}), (std::vector<Row>{k.row}));
    }
}

// Lines that answer nothing still count for the IDs: kind A, an item already answered, a number
// of zeros or with letters, a transfer without its key; kind K with occurrence 11, the slip not
// paid, answers its item. The trailer is never read; TipoRetorno 1, set by the host, leaves
// b_processa disabled.
TEST_F(SafraReader, LinesWithoutAnItemCountForTheIds) {
    std::vector<Rec> f = file({boleto("7", "11"), safra("D", "8", "A"), credito("11"), credito("0"), credito("8X"),
                               safra("T", "9", "L").at(385, "161225"), boleto("9"), liquidado("123")});
    f.back() = credito("10").at(1, "9");
    write(f);
    fresh_screen(1);
    read(ProcessarRetornoSafra);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_PAGAMENTO", "7"}}, {{"ID", "7"}, {"NUMERO_PAGAMENTO", "9"}},
                                {{"ID", "8"}, {"NUMERO_PAGAMENTO", "123"}}}));
    EXPECT_EQ(tipo(), 1);
    EXPECT_FALSE(processa());
}

TEST_F(SafraReader, RefusesARemittance) {
    fresh_screen(0);
    write({header("1"), credito("7"), trailer()});
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_THROW(read(ProcessarRetornoSafra), EAbort);
    person.verify();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "anterior");
}

// An amount, a bank or an account that is no number, an accepted line paid on no date, a line
// cut short and lines without a trailer are refused naming the line and the field, the table
// left empty: an amount that is no number is never a payment confirmed at 0.
TEST_F(SafraReader, RefusesWhatItCannotReadNamingLineAndField) {
    struct Case {
        const char* what;
        std::vector<Rec> lines;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"an amount paid that is no number", file({liquidado("7").at(218, "00000000199X0")}), 2, "VALOR_PAGAMENTO"},
        {"a document value that is no number", file({liquidado("8"), liquidado("7").at(153, "0000000020O00")}), 3,
         "VALOR_DOCUMENTO"},
        {"a bank that is no number", file({liquidado("8"), credito("7").at(127, "2X7")}), 3, "BANCO_FAVORECIDO"},
        {"an account that is no number", file({liquidado("7").at(260, "00000543X1")}), 2, "CONTA_FAVORECIDO"},
        {"paid on no date", file({liquidado("7").at(385, "311125")}), 2, "DATA_PAGAMENTO"},
        {"a line cut short", file({liquidado("7").cut(300)}), 2, "NOME_FAVORECIDO"},
        {"lines without a trailer", {header(), liquidado("8"), liquidado("7")}, 3, "TIPO_REGISTRO"},
        {"the file twice", twice(file({liquidado("7")})), 4, "TIPO_REGISTRO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expect_refused(ProcessarRetornoSafra, k.lines, k.line, k.field);
    }
}

}  // namespace

}  // namespace safra_reader_test
