// The Bradesco Pag-For return reader: 500-position details read where the Pag-For remittance
// writes them (tied here at compile time), the item named by its TIPO letter and number (a
// title, a transfer) or by a tracked slip's code, the kind of answer from the header's 68 and
// the codes that accept an item in each; and the files it refuses.
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedInteraction.h"
#include "bankfile/errors.h"
#include "remittance/layouts/bradesco_pagfor.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/layouts/pagfor_return.h"
#include "tests/returns/record_places.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace bradesco_pagfor_reader_test {

namespace {

namespace rem = remittance::bradesco;
namespace ret = returns::pagfor;
using returns_test::place;
using returns_test::tied;

static_assert(tied(ret::kDetalhe, rem::kDetalhe, "DOCUMENTO_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "NOME_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "BANCO_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "AGENCIA_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "DIGITO_AGENCIA_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "CONTA_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "DIGITO_CONTA_FAVORECIDO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "NUMERO_PAGAMENTO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "DATA_VENCIMENTO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "VALOR_DOCUMENTO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "TIPO_DOCUMENTO_PAGFOR"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "MODALIDADE_PAGAMENTO"));
static_assert(tied(ret::kDetalhe, rem::kDetalhe, "NUMERO_TITULO"));
// The bank answers the payment date where the remittance asks for it.
static_assert(tied(ret::kDetalhe, "DATA_PAGAMENTO", rem::kDetalhe, "DATA_PAGAMENTO_ARQUIVO"));
// The TIPO letter and the item's number share the remittance's payment number.
static_assert(place(ret::kNumeroItem, "TIPO_ITEM").start == place(rem::kDetalhe, "NUMERO_PAGAMENTO").start);
static_assert(place(ret::kNumeroItem, "NUMERO_ITEM").start + place(ret::kNumeroItem, "NUMERO_ITEM").length ==
              place(rem::kDetalhe, "NUMERO_PAGAMENTO").start + place(rem::kDetalhe, "NUMERO_PAGAMENTO").length);
// The codes lie where the remittance leaves blanks (279-288); a remittance holds "0" at 106.
static_assert(place(ret::kDetalhe, "OCORRENCIA_1").start == 279 && place(ret::kDetalhe, "OCORRENCIA_5").start == 287);
static_assert(rem::kDetalhe.find("TIPO_MOVIMENTO")->start == 289);
static_assert(place(rem::kHeader, "ZERO_106").start == 106 && ret::kReturnLayout.remittance_header[0].start == 106);
static_assert(place(ret::kHeader, "TIPO_RETORNO").start == place(rem::kHeader, "ORIGEM_ARQUIVO").start);

using namespace pagfor_lines;

class BradescoPagforReader : public ReturnReading {
protected:
    void SetUp() override {
        ReturnReading::SetUp();
        item(7, 70, 700);
        item(8, 80, 800, "O");  // already answered
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_DESTINO) VALUES (7, 1, 3)");
        // Tracked slips' modalities: one whose item is 9, two without an item. A code that
        // begins with "D" is looked up without it.
        item(9, 90, 900);
        for (const char* m : {"900, 90, '4455'", "901, 91, 'RASTRO-1'", "902, 92, '8877'"})
            connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                                " SEQUENCIAL_TITULO_PAGAR, CODIGO_RASTREAMENTO) VALUES (" + std::string(m) + ")");
    }
    void fresh_screen() {
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        screen->Label8->Caption = "anterior";
    }
};

// Every column of a title's answer, and what a transfer's and a tracked slip's rows take
// instead: TIPO by the letter, no modality for a transfer, the tracked slip's item number found
// through its modality ("0" when the modality has no item), NUMERO_TITULO as the remittance
// sent it.
TEST_F(BradescoPagforReader, FillsEveryColumnFromTheDetail) {
    write(file("2", {pagfor("D7", "BW"), pagfor("T7", "BW"), pagfor("D4455", "BW", "30"),
                     pagfor("RASTRO-1", "BW", "30"), pagfor("8877", "BW", "30")}));
    read(ProcessarRetornoBradesco);
    const std::vector<std::string> columns = {
        "ID", "SITUACAO", "CGC", "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE",
        "DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL", "NUMERO_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO",
        "TIPO_DOCUMENTO", "FORMA_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1", "IR2", "NUMERO_TITULO",
        "TIPO", "CODIGO_BANCO", "ID_TITULO_PAGAR_MODALIDADE", "PROCESSAR", "AGENDAMENTO"};
    Row title{{"ID", "1"}, {"SITUACAO", "OK"}, {"CGC", "011222333000181"}, {"FORNECEDOR", "FORNECEDOR PAGFOR LTDA EXE"},
              {"BANCO", "341"}, {"AGENCIA", "01234"}, {"DIGITO_AGENCIA", "5"}, {"CONTA_CORRENTE", "1234567"},
              {"DIGITO_CONTA_CORRENTE", "8"}, {"CAMPO_TOTAL", "341/01234-5/1234567-8"}, {"NUMERO_PAGAMENTO", "7"},
              {"VALOR_DOCUMENTO", "1300"}, {"VALOR_PAGAMENTO", "1234,56"}, {"TIPO_DOCUMENTO", "1"},
              {"FORMA_PAGAMENTO", "5"}, {"DATA_VENCIMENTO", "15/12/2025"}, {"DATA_PAGAMENTO", "16/12/2025"},
              {"IR1", "BW"}, {"IR2", ""}, {"NUMERO_TITULO", "NF-7788"}, {"TIPO", "D"}, {"CODIGO_BANCO", ""},
              {"ID_TITULO_PAGAR_MODALIDADE", "700"}, {"PROCESSAR", ""}, {"AGENDAMENTO", ""}};
    auto like = [&](std::initializer_list<std::pair<const std::string, std::string>> changes) {
        Row r = title;
        for (const auto& [k, v] : changes) r[k] = v;
        return r;
    };
    EXPECT_EQ(rows(columns),
              (std::vector<Row>{
                  title,
                  // A transfer's row names the transfer's key, never the title number of the line.
                  like({{"ID", "2"}, {"TIPO", "T"}, {"ID_TITULO_PAGAR_MODALIDADE", "0"}, {"NUMERO_TITULO", "7"}}),
                  like({{"ID", "3"}, {"FORMA_PAGAMENTO", "30"}, {"NUMERO_PAGAMENTO", "9"},
                        {"ID_TITULO_PAGAR_MODALIDADE", "900"}}),
                  like({{"ID", "4"}, {"FORMA_PAGAMENTO", "30"}, {"NUMERO_PAGAMENTO", "0"}, {"TIPO", "X"},
                        {"ID_TITULO_PAGAR_MODALIDADE", "901"}}),
                  like({{"ID", "5"}, {"FORMA_PAGAMENTO", "30"}, {"NUMERO_PAGAMENTO", "0"}, {"TIPO", "X"},
                        {"ID_TITULO_PAGAR_MODALIDADE", "902"}}),
              }));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 2);
    EXPECT_TRUE(processa());
}

// The codes that accept an item in each kind of answer, in any of the five slots; a detail
// carrying "HF" is a payment even in a scheduling confirmation, one carrying "BD" or "HA"
// without "BW" or "HF" a scheduling (AGENDAMENTO 1) even in a payment confirmation; zeros as the payment date leave
// the situation unset; a scheduling confirmation leaves something to process only when it
// rejected an item.
TEST_F(BradescoPagforReader, TheKindOfAnswerDecidesWhichCodesAccept) {
    struct Case {
        const char* tipo;
        std::vector<std::string> codes;  // one detail each, all answering item 7's title
        std::vector<Row> rows;           // SITUACAO, DATA_PAGAMENTO, AGENDAMENTO
        const char* caption;
        bool processa;
    };
    auto row = [](const char* situacao, const char* pago = "", const char* agendamento = "") {
        return Row{{"SITUACAO", situacao}, {"DATA_PAGAMENTO", pago}, {"AGENDAMENTO", agendamento}};
    };
    const char* dia = "16/12/2025";
    const Case cases[] = {
        {"0", {"AABBCCDDBW", "BD", "HF"}, {row("OK", dia), row("OK", dia, "1"), row("OK", dia)}, "Confirmação de Pagamentos", true},
        {"1", {"HA", "AABD", "HF", "BW"}, {row("OK", dia, "1"), row("OK", dia, "1"), row("OK", dia), row("REJEITADO")},
         "Confirmação de Agendamento", true},
        {"1", {"BD", "HA"}, {row("OK", dia, "1"), row("OK", dia, "1")}, "Confirmação de Agendamento", false},
        {"1", {"HFBW", "BW"}, {row("OK", dia), row("REJEITADO")}, "Confirmação de Agendamento", true},
        {"1", {}, {}, "Confirmação de Agendamento", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.tipo) + " " + (k.codes.empty() ? "" : k.codes[0]));
        std::vector<Rec> details;
        for (const std::string& c : k.codes) details.push_back(pagfor("D7", c));
        fresh_screen();
        write(file(k.tipo, details));
        read(ProcessarRetornoBradesco);
        EXPECT_EQ(rows({"SITUACAO", "DATA_PAGAMENTO", "AGENDAMENTO"}), k.rows);
        EXPECT_EQ(caption(), k.caption);
        EXPECT_EQ(tipo(), k.tipo[0] - '0');
        EXPECT_EQ(processa(), k.processa);
    }
    write(file("0", {pagfor("D7", "BW").at(266, "00000000")}));
    read(ProcessarRetornoBradesco);
    EXPECT_EQ(rows({"SITUACAO", "DATA_PAGAMENTO", "AGENDAMENTO"}), (std::vector<Row>{row("")}));
}

// A row's ID counts every detail read, matched or not: an item already answered, a number with
// letters, a transfer letter over a title's number that no transfer has, a tracking code that
// no modality has. The trailer is never read, even when it looks like a detail.
TEST_F(BradescoPagforReader, IdsCountEveryDetailRead) {
    std::vector<Rec> f = file("0", {pagfor("D8", "BW"), pagfor("D7A", "BW"), pagfor("T9", "BW"),
                                    pagfor("SEM-RASTRO", "BW", "30"), pagfor("D7", "BW"), pagfor("D9", "BW")});
    f.back() = pagfor("D7", "BW").at(1, "9");
    write(f);
    read(ProcessarRetornoBradesco);
    EXPECT_EQ(rows({"ID", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{{{"ID", "5"}, {"NUMERO_PAGAMENTO", "7"}}, {{"ID", "6"}, {"NUMERO_PAGAMENTO", "9"}}}));
    write(file("0", {}));
    read(ProcessarRetornoBradesco);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(processa());
}

// A remittance given in place of its answer: the warning, then nothing; the screen as it was.
TEST_F(BradescoPagforReader, RefusesARemittance) {
    fresh_screen();
    screen->TipoRetorno = 0;
    std::vector<Rec> f = file("1", {pagfor("D7", "")});
    f[0].at(106, "0");
    write(f);
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_THROW(read(ProcessarRetornoBradesco), EAbort);
    person.verify();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "anterior");
    EXPECT_EQ(tipo(), 0);
    EXPECT_FALSE(processa());
}

// What cannot be read is refused naming its line and field, the table left empty.
TEST_F(BradescoPagforReader, RefusesWhatItCannotReadNamingLineAndField) {
    struct Case {
        const char* what;
        std::vector<Rec> lines;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"a kind of answer that is no number", file("X", {pagfor("D7", "BW")}), 1, "TIPO_RETORNO"},
        {"an amount that is no number", file("0", {pagfor("D9", "BW"), pagfor("D7", "BW").at(205, "0000000001234A5")}),
         3, "VALOR_PAGAMENTO"},
        {"a payment on no date", file("0", {pagfor("D7", "BW").at(266, "20250231")}), 2, "DATA_PAGAMENTO"},
        {"an account that is no number", file("0", {pagfor("D7", "BW").at(105, "00000012345X7")}), 2, "CONTA_FAVORECIDO"},
        {"a detail cut before its title number", file("0", {pagfor("D7", "BW").cut(430)}), 2, "NUMERO_TITULO"},
        {"details without a trailer", {header("0"), pagfor("D9", "BW"), pagfor("D7", "BW")}, 3, "TIPO_REGISTRO"},
        {"the file twice", twice(file("0", {pagfor("D7", "BW")})), 4, "TIPO_REGISTRO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expect_refused(ProcessarRetornoBradesco, k.lines, k.line, k.field);
    }
}

}  // namespace

}  // namespace bradesco_pagfor_reader_test
