// The Unibanco return reader: the bank's own layout of type 1 and type 2 details (by sub-type),
// PROCESSAR from the liquidation code, the situation from the first code and the liquidation,
// dated on the due date; and the files it refuses. Built from records made by hand at the
// layout's positions.
#include <string_view>

#include "bankfile/errors.h"
#include "returns/U_ProcessarRetornoUnibanco.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace unibanco_reader_test {

namespace {

using namespace unibanco_lines;

class UnibancoReader : public ReturnReading {
protected:
    void SetUp() override {
        ReturnReading::SetUp();
        for (long n = 1; n <= 9; ++n) item(n, 10 * n, 100 * n);
        item(20, 200, 2000, "O");
        screen->Label8->Caption = "anterior";
        screen->TipoRetorno = 1;
    }
};

// Every form's columns: the agency and account of type 1 and of a tax, CAMPO_TOTAL by form (a
// tax's by its kind at 334, none for another kind), the bank 409 of a tax, the title of the
// item, CODIGO_BANCO 409; the caption and TipoRetorno stay the host's.
TEST_F(UnibancoReader, EachFormFillsItsColumns) {
    write(file({tipo1("1", "17"), tipo2("0", "2", "52"), sub9("3", "52"), sub6("1", "4", "240315"),
                sub6("2", "5", "240315"), sub6("3", "6", "240315")}));
    read(ProcessarRetornoUnibanco);
    const std::vector<std::string> columns = {
        "ID", "SITUACAO", "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE",
        "DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL", "NUMERO_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO",
        "TIPO_DOCUMENTO", "FORMA_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "NUMERO_TITULO", "TIPO",
        "CODIGO_BANCO", "ID_TITULO_PAGAR_MODALIDADE", "PROCESSAR", "CGC"};
    auto row = [&](std::initializer_list<std::pair<const std::string, std::string>> own) {
        Row r{{"SITUACAO", "OK"}, {"TIPO_DOCUMENTO", "0"}, {"TIPO", "D"}, {"CODIGO_BANCO", "409"}, {"PROCESSAR", "1"}};
        for (const auto& [k, v] : own) r[k] = v;
        for (const std::string& c : columns) r.emplace(c, "");
        return r;
    };
    auto tributo = [&](const char* id, const char* total, const char* n) {
        return row({{"ID", id}, {"FORNECEDOR", "CONTRIBUINTE DO TRIBUTO"}, {"BANCO", "409"}, {"AGENCIA", "0999"},
                    {"CONTA_CORRENTE", "1122"}, {"DIGITO_CONTA_CORRENTE", "3"}, {"CAMPO_TOTAL", total},
                    {"NUMERO_PAGAMENTO", std::string("0000000000") + n}, {"VALOR_DOCUMENTO", "1000"},
                    {"VALOR_PAGAMENTO", "1000"}, {"DATA_VENCIMENTO", "15/03/2024"}, {"DATA_PAGAMENTO", "15/03/2024"},
                    {"NUMERO_TITULO", std::string(n) + "0"}, {"ID_TITULO_PAGAR_MODALIDADE", std::string(n) + "00"}});
    };
    EXPECT_EQ(rows(columns),
              (std::vector<Row>{
                  row({{"ID", "1"}, {"FORNECEDOR", "CEDENTE UNIBANCO SA"}, {"BANCO", "409"}, {"AGENCIA", "0123"},
                       {"CONTA_CORRENTE", "45678"}, {"DIGITO_CONTA_CORRENTE", "9"},
                       {"CAMPO_TOTAL", "409/0123/45678-9/CEDENTE UNIBANCO SA"}, {"NUMERO_PAGAMENTO", "0000000001"},
                       {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "120"}, {"DATA_VENCIMENTO", "15/03/2024"},
                       {"DATA_PAGAMENTO", "15/03/2024"}, {"NUMERO_TITULO", "10"}, {"ID_TITULO_PAGAR_MODALIDADE", "100"}}),
                  row({{"ID", "2"}, {"FORNECEDOR", "FORNECEDOR UNIBANCO LTDA"}, {"BANCO", "237"}, {"AGENCIA", "0321"},
                       {"DIGITO_AGENCIA", "4"}, {"CONTA_CORRENTE", "54321"}, {"DIGITO_CONTA_CORRENTE", "7"},
                       {"CAMPO_TOTAL", "237/0321-4/54321-7"}, {"NUMERO_PAGAMENTO", "000000000000002"},
                       {"VALOR_DOCUMENTO", "500"}, {"VALOR_PAGAMENTO", "500"}, {"DATA_VENCIMENTO", "15/03/2024"},
                       {"DATA_PAGAMENTO", "15/03/2024"}, {"NUMERO_TITULO", "20"}, {"ID_TITULO_PAGAR_MODALIDADE", "200"}}),
                  row({{"ID", "3"}, {"FORNECEDOR", "CONCESSIONARIA DE LUZ"}, {"BANCO", "341"},
                       {"CAMPO_TOTAL", "341/CONCESSIONARIA DE LUZ"}, {"NUMERO_PAGAMENTO", "000000000000003"},
                       {"VALOR_DOCUMENTO", "75"}, {"VALOR_PAGAMENTO", "75"}, {"DATA_VENCIMENTO", "20/03/2024"},
                       {"DATA_PAGAMENTO", "20/03/2024"}, {"NUMERO_TITULO", "30"}, {"ID_TITULO_PAGAR_MODALIDADE", "300"}}),
                  tributo("4", "409/DARF/CONTRIBUINTE DO TRIBUTO", "4"),
                  tributo("5", "409/GPS/CONTRIBUINTE DO TRIBUTO", "5"),
                  tributo("6", "", "6"),
              }));
    EXPECT_EQ(caption(), "anterior");
    EXPECT_EQ(tipo(), 1);
    EXPECT_TRUE(processa());
}

// The situation: zeros as the gating date leave it unset; a first code rejects whatever the
// liquidation; without one a liquidated payment is "OK" on its due date, another has none.
TEST_F(UnibancoReader, FirstCodeAndLiquidationDecideTheSituation) {
    struct Case {
        const char* what;
        Rec detail;  // answering item 1
        Row row;     // SITUACAO, DATA_PAGAMENTO, DATA_VENCIMENTO, PROCESSAR, IR1
    };
    auto row = [](const char* situacao, const char* pago, const char* vence, const char* processar, const char* ir1 = "") {
        return Row{{"SITUACAO", situacao}, {"DATA_PAGAMENTO", pago}, {"DATA_VENCIMENTO", vence},
                   {"PROCESSAR", processar}, {"IR1", ir1}};
    };
    const Case cases[] = {
        {"type 2 liquidated", tipo2("0", "1", "52"), row("OK", "15/03/2024", "15/03/2024", "1")},
        {"type 2 with a first code", tipo2("0", "1", "52", "AB"), row("REJEITADO", "", "15/03/2024", "1", "AB")},
        {"type 2 with a later code only", tipo2("7", "1", "52", "  CD"), row("OK", "15/03/2024", "15/03/2024", "1")},
        {"type 2 not liquidated", tipo2("4", "1", "00"), row("", "", "15/03/2024", "0")},
        {"type 2 without a payment date", tipo2("0", "1", "52", "AB", "000000"), row("", "", "15/03/2024", "1", "AB")},
        {"type 1 liquidated", tipo1("1", "17"), row("OK", "15/03/2024", "15/03/2024", "1")},
        {"type 1 liquidated by 22", tipo1("1", "22"), row("OK", "15/03/2024", "15/03/2024", "1")},
        {"type 1 not liquidated", tipo1("1", "05"), row("", "", "15/03/2024", "0")},
        {"sub-type 9 with a first code", sub9("1", "52", "XY"), row("REJEITADO", "", "20/03/2024", "1", "XY")},
        {"a tax without its date", sub6("1", "1", "000000"), row("", "", "", "1")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        write(file({k.detail}));
        read(ProcessarRetornoUnibanco);
        EXPECT_EQ(rows({"SITUACAO", "DATA_PAGAMENTO", "DATA_VENCIMENTO", "PROCESSAR", "IR1"}), (std::vector<Row>{k.row}));
    }
}

// Every type 1 or 2 line counts for the IDs, matched or not: a sub-type never read (5), an item
// already answered, a number with letters; lines of other types (a batch's trailer) do not.
TEST_F(UnibancoReader, IdsCountEveryTypeOneAndTwoLine) {
    write(file({tipo2("5", "1", "52"), line500("5"), tipo2("0", "20", "52"), tipo1("1A", "17"), tipo2("1", "2", "52"),
                line500("3"), sub9("3", "52")}));
    read(ProcessarRetornoUnibanco);
    EXPECT_EQ(rows({"ID", "NUMERO_TITULO"}),
              (std::vector<Row>{{{"ID", "4"}, {"NUMERO_TITULO", "20"}}, {{"ID", "5"}, {"NUMERO_TITULO", "30"}}}));
}

// The bank's trailers are its lines of any type but the details': a file that ends with a
// trailer of another type than "9", its details closed by trailers of their own, is read whole.
TEST_F(UnibancoReader, ATrailerIsAnyLineThatIsNoDetail) {
    write({line500("0"), tipo2("0", "1", "52"), line500("5"), tipo2("0", "2", "52"), line500("8")});
    read(ProcessarRetornoUnibanco);
    EXPECT_EQ(rows({"ID", "NUMERO_TITULO"}),
              (std::vector<Row>{{{"ID", "1"}, {"NUMERO_TITULO", "10"}}, {{"ID", "2"}, {"NUMERO_TITULO", "20"}}}));
}

// What cannot be read is refused naming its line and field, the table left empty.
TEST_F(UnibancoReader, RefusesWhatItCannotReadNamingLineAndField) {
    struct Case {
        const char* what;
        std::vector<Rec> lines;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"an amount that is no number", file({tipo2("0", "2", "52"), tipo2("0", "1", "52").at(66, "00000000500X0")}),
         3, "VALOR_PAGAMENTO"},
        {"a liquidated payment due on no date", file({tipo2("0", "1", "52").at(253, "300224")}), 2, "DATA_VENCIMENTO"},
        {"a type 1 shorter than its record", file({tipo1("1", "17").cut(495)}), 2, "VALOR_PAGAMENTO"},
        {"an account that is no number", file({tipo2("0", "1", "52").at(52, "00000X4321")}), 2, "CONTA_FAVORECIDO"},
        {"details without a trailer", {line500("0"), tipo2("0", "2", "52"), tipo2("0", "1", "52")}, 3, "TIPO_REGISTRO"},
        {"the file twice", twice(file({tipo2("0", "1", "52")})), 4, "TIPO_REGISTRO"},
        {"a detail after the last trailer", {line500("0"), tipo2("0", "2", "52"), line500("8"), tipo2("0", "1", "52")},
         4, "TIPO_REGISTRO"},
        {"a second header right after the details", {line500("0"), tipo2("0", "2", "52"), line500("0")}, 2,
         "TIPO_REGISTRO"},
        // Not a Unibanco return: a CNAB 240 file, a first line that is no header of 500.
        {"a CNAB 240 file", {Rec{std::string(240, '0')}.at(1, "40900000"), Rec{std::string(240, '0')}.at(1, "40999999")},
         1, "TIPO_REGISTRO"},
        {"a short header", {Rec{std::string(400, ' ')}.at(1, "0"), tipo2("0", "1", "52"), line500("9")}, 1,
         "TIPO_REGISTRO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expect_refused(ProcessarRetornoUnibanco, k.lines, k.line, k.field);
    }
}

}  // namespace

}  // namespace unibanco_reader_test
