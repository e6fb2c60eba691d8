// Duplicatas printed one job per title on the invoice screen's text printer: the page's texts,
// the special conditions asked once per screen, the printer dialog deciding the flag, and the
// CNPJ and CPF masks.
#include <gtest/gtest.h>

#include "banking/U_Impressao_Duplicata_Vesturo.h"
#include "frame/Library.h"
#include "host/api/InvoiceScreen.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/textprint/PrinterPort.h"
#include "tests/fixtures/printed_amounts.h"
#include "tests/frame/FrameSession.h"

using textprint::Font;
using textprint::Pitch;
using textprint::PlacedText;

namespace textprint {
// Declared in the namespace of PlacedText because GoogleTest looks there, by the argument's type,
// for a way to print a value when a comparison fails.
void PrintTo(const PlacedText& t, std::ostream* os);
}

namespace {

// The expected pages compare fonts as well as positions, and these are the three character pitches
// they use.
const Font k10{Pitch::Cpi10, false}, k12{Pitch::Cpi12, false}, k17{Pitch::Cpi17, false};

// The data gives two titles that print and two that do not. Each test scripts the answers to the
// question and to the printer dialogs, runs the export, then reads the recorded jobs and the
// titles' flags. The dialogs must be scripted before the run, one for each title that reaches the
// printer.
class DuplicataVesturo : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        attach();
        connection->execute(
            "INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, CEP,"
            " CIDADE, UF, INSCRICAO_ESTADUAL, ENDERECO_COBRANCA, NUMERO_COBRANCA, CEP_COBRANCA, CIDADE_COBRANCA,"
            " UF_COBRANCA) VALUES (5, 'MERCEARIA AURORA', '44555666000107', 'J', 'RUA A', '1', '13560-000',"
            " 'SANTOS', 'SP', '123.456', 'RUA B', '2', '11000-000', 'SANTOS', 'SP')");
        connection->execute(
            "INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, CEP, CIDADE,"
            " UF, BAIRRO) VALUES (6, 'JOSÉ LIMA', '529.982.247-25', 'F', 'RUA C', '18000-000', 'SOROCABA', 'SP',"
            " 'VILA NOVA')");
        connection->execute("INSERT INTO VESKA_FIN.REPRESENTANTE VALUES (7, 'JOAO')");
        connection->execute("INSERT INTO VESKA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'DUPLICATA MERCANTIL')");
        // Only invoice 100 has a row here. Title 12 points to invoice 101, which has none, so its
        // page shows no invoice day.
        connection->execute("INSERT INTO VESKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, DATA_SAIDA) VALUES"
                            " (100, 123, TO_DATE('09/02/2026', 'DD/MM/YYYY'))");
        struct Title {
            int key, cliente;
            const char* vencimento;
            double valor, desconto, abatimento;
            const char* situacao;
            bool baixado;
        };
        // Title 11 is the plain case with a discount. Title 12 is due on its issue date and has
        // both a discount and a rebate. Title 13 is settled and title 14 is left out of the chosen
        // list, so neither prints.
        for (const Title& t : {Title{11, 5, "10/03/2026", 1500.5, 15, 0, "G", false},
                               Title{12, 6, "08/02/2026", 80, 5, 20, "I", false},
                               Title{13, 5, "10/03/2026", 10, 0, 0, "G", true},
                               Title{14, 5, "10/03/2026", 10, 0, 0, "G", false}})
            connection->execute(
                "INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
                " CODIGO_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, VALOR_DESCONTO,"
                " DATA_DESCONTO, ABATIMENTO, SITUACAO_DUPLICATA, DATA_BAIXA) VALUES (:1, :2, 7, 2, 'D' || :1,"
                " TO_DATE('08/02/2026', 'DD/MM/YYYY'), TO_DATE(:3, 'DD/MM/YYYY'), :4, :5,"
                " TO_DATE('01/03/2026', 'DD/MM/YYYY'), :6, :7, DECODE(:8, 1, SYSDATE, NULL))",
                {Variant(t.key), Variant(t.cliente), Variant(t.vencimento), Variant(t.valor), Variant(t.desconto),
                 Variant(t.abatimento), Variant(t.situacao), Variant(t.baixado ? 1 : 0)});
        // The 500 leads from title 12 to the sale below, and from there to rural property 40,
        // whose address then replaces the customer's on the page.
        connection->execute(
            "INSERT INTO VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (11, 100, NULL), (12, 101, 500)");
        // Title 12: a sale of a member's rural property, and a commercial agreement.
        connection->execute("INSERT INTO VESKA_FIN.VENDA_PDV VALUES (500, 40)");
        connection->execute(
            "INSERT INTO VESKA_COOP.PROPRIEDADE_RURAL VALUES (40, 'P-99', 'SITIO BOA VISTA', 'IBIUNA', '18150-000', 'MG')");
        connection->execute("INSERT INTO VESKA_FIN.INSTRUCAO_COBRANCA VALUES (3, 'ACORDO', 'A')");
        // Ties title 12 to the agreement, which gives its rebate the words "REF. ACORDO
        // COMERCIAL".
        connection->execute("INSERT INTO VESKA_FIN.INSTRUCAO_TITULO VALUES (12, 3)");
        connection->execute("INSERT INTO VESKA_VEN.PEDIDO VALUES (900, 101)");
        connection->execute("INSERT INTO VESKA_VEN.ITEM_PEDIDO VALUES (900, 2.5)");
        // The second note has an empty third text but still prints its amount, on the line after
        // the first note.
        for (auto [id, o1, o2, o3, o4] : {std::tuple{1, "A", "NF 123", "LOTE 7", 12.5}, {2, "B", "NF 124", "", 3.0}})
            connection->execute(
                "INSERT INTO VESKA_FIN.TITULO_RECEBER_OBSERVACAO VALUES (:1, 12, :2, :3, :4, :5)",
                {Variant(id), Variant(o1), Variant(o2), Variant(o3), Variant(o4)});
        // The chosen titles are the rows with CHAVE 2.
        for (int key : {11, 12, 13}) connection->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :1)", {Variant(key)});
    }

    void run() {
        host::InvoiceScreen* F = screen.get();
        frame::run_export([&] { ImprimeDuplicataVesturo(F); });
    }
    std::string situacao(int key) {
        return connection
            ->query("SELECT SITUACAO_DUPLICATA FROM VESKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                    {Variant(key)})[0][0]
            .AsString();
    }

    std::unique_ptr<host::InvoiceScreen> screen = std::make_unique<host::InvoiceScreen>(nullptr);
    textprint::RecordingPortSink port;
    textprint::PortSinkScope port_scope{port};
};

// The largest amount a title holds, as its value, discount and rebate, is printed whole, in
// figures and in words: no amount runs past the paper's edge or into the next text of its line.
TEST_F(DuplicataVesturo, TheLargestAmountsArePrintedWhole) {
    // There is no WHERE: both titles that print get the largest value, discount and rebate
    // together.
    connection->execute("UPDATE VESKA_FIN.TITULO_RECEBER SET VALOR = 99999999999.99, VALOR_DESCONTO = 99999999999.99,"
                        " ABATIMENTO = 99999999999.99");
    person.expect_input(ui::Exactly(""), std::string("3%"));
    person.expect_print_dialog(true).expect_print_dialog(true);
    run();
    ASSERT_EQ(port.sent.size(), 2u);
    for (const textprint::PortOutput& job : port.sent) {
        const textprint::TextPage& page = job.pages.at(0);
        // Guards the next check, which would pass on a page where no amount was recognised at all.
        EXPECT_GT(fixtures::amounts_printed(page), 0);
        // The paper is taken as 80 columns wide at 10 characters to the inch; an empty list means
        // that no amount was cut.
        EXPECT_EQ(fixtures::amounts_printed_cut(page, 80, Pitch::Cpi10), std::vector<std::string>{});
    }
}

TEST_F(DuplicataVesturo, PrintsEachTitleAsAJobOfItsOwnAtTheFormsPositions) {
    person.expect_input(ui::Exactly(""), std::string("3%"));
    person.expect_print_dialog(true).expect_print_dialog(true);
    run();
    ASSERT_EQ(port.sent.size(), 2u);  // titles 11 and 12; 13 is settled
    // The answer "3%" is set into the sentence as typed. That makes 47 characters, so the blank
    // that follows it is expected at column 40 + 47 = 87.
    const std::string special = "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3% AO MES";
    // The whole list is compared, so the order of the texts counts as well as their places and
    // fonts. The words of 1.500,50 have exactly 43 characters and fill their line without a star;
    // the two lines below are closed with stars to the same width.
    const std::vector<PlacedText> first{
        {7, 56, "08 DE FEVEREIRO DE 2026", k10},
        {9, 7, "FEVEREIRO", k10},
        {9, 22, "2026", k10},
        {11, 29, "D11", k17},
        {11, 38, "R$", k10},
        {11, 41, "  1.500,50", k10},
        {11, 53, "D11", k17},
        {11, 62, "10/03/2026", k12},
        {13, 38, "15", k10},
        {13, 60, "01/03/2026", k10},
        {14, 38, special, k17},
        {14, 40 + static_cast<int>(special.size()), " ", k10},
        {15, 39, "MERCEARIA AURORA", k10},
        {16, 39, "RUA A, 1", k10},
        {17, 39, "SANTOS", k10},
        {17, 66, "13560-000", k17},
        {17, 77, "SP ", k17},
        {18, 39, "RUA B, 2 - CEP.11000-000 - SANTOS-SP", k17},
        {19, 39, " - ", k17},
        {20, 39, "44.555.666/0001-07", k17},
        {20, 66, "123.456", k17},
        {22, 38, "MIL E QUINHENTOS REAIS E CINQUENTA CENTAVOS", k10},
        {23, 38, " " + std::string(42, '*'), k10},
        {24, 38, std::string(43, '*'), k10},
        {31, 29, "09", k10},
        {32, 29, "DUPLICATA MERCANTIL", k10},
        {33, 29, "REPRESENTANTE.: 7 - JOAO", k10},
    };
    ASSERT_EQ(port.sent[0].pages.size(), 1u);
    EXPECT_EQ(port.sent[0].pages[0].texts, first);

    // Title 12: at sight, a rebate with the agreement and no discount, the property's address,
    // a natural person's CPF, its notes from line 13 on, no invoice day.
    const auto& second = port.sent[1].pages[0].texts;
    auto at = [&second](int line, int column) {
        for (const auto& t : second)
            if (t.line == line && t.column == column) return t.text;
        return std::string("<none>");
    };
    // The due date equals the issue date, 08/02/2026, so this text stands in place of the date.
    EXPECT_EQ(at(11, 62), "C/Apresen.");
    // The rebate of 20 takes the discount's line: the discount of 5 is not shown, nor its date at
    // column 60.
    EXPECT_EQ(at(13, 36), "R$ 20 REF. ACORDO COMERCIAL");
    EXPECT_EQ(at(13, 60), "<none>");
    EXPECT_EQ(at(16, 39), "SITIO BOA VISTA");
    EXPECT_EQ(at(17, 39), "IBIUNA");
    EXPECT_EQ(at(17, 66), "18150-000");
    EXPECT_EQ(at(17, 77), "MG ");
    EXPECT_EQ(at(19, 39), "VILA NOVA");
    EXPECT_EQ(at(20, 39), "529.982.247-25");
    // The property's number stands where title 11 has the customer's state registration.
    EXPECT_EQ(at(20, 66), "P-99");
    EXPECT_EQ(at(13, 2), "A");
    EXPECT_EQ(at(13, 5), "NF 123");
    EXPECT_EQ(at(13, 13), "LOTE 7");
    // Amounts are aligned to the right in ten characters, so 12,50 gets five blanks and 3,00 six.
    EXPECT_EQ(at(13, 17), "     12,50");
    EXPECT_EQ(at(14, 5), "NF 124");
    EXPECT_EQ(at(14, 17), "      3,00");
    EXPECT_EQ(at(31, 29), "<none>");
    // The words and their blank take 14 characters, and 29 stars fill the line up to 43.
    EXPECT_EQ(at(22, 38), "OITENTA REAIS " + std::string(29, '*'));

    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(situacao(12), "I");  // printed before: printed again, stays 'I'
    EXPECT_EQ(situacao(13), "G");
    EXPECT_EQ(situacao(14), "G");
}

TEST_F(DuplicataVesturo, TheDialogDecidesTheFlagAndTheConditionsAreAskedOncePerScreen) {
    // Both titles start as 'G', so an 'I' afterwards can only come from this run.
    connection->execute("UPDATE VESKA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
    person.expect_input(ui::Exactly(""), std::string("  "));  // an empty answer: no conditions
    person.expect_print_dialog(false).expect_print_dialog(true);
    run();
    EXPECT_EQ(situacao(11), "G");  // declined: not flagged, nothing printed, the next title follows
    EXPECT_EQ(situacao(12), "I");
    ASSERT_EQ(port.sent.size(), 1u);
    for (const auto& t : port.sent[0].pages[0].texts)
        if (t.line == 14 && t.column >= 38) {
            // The line of the special conditions may still be printed, but only with blanks.
            EXPECT_EQ(Trim(t.text), "");
        }
    // The declined title leaves no job open behind it, and the printed one has closed its own.
    EXPECT_FALSE(screen->RDPrintDup->Aberto());

    person.expect_print_dialog(true).expect_print_dialog(true);  // no question this time
    run();
    EXPECT_EQ(situacao(11), "I");
    // The empty answer is kept as an answer: empty conditions do not make the second run ask
    // again.
    EXPECT_TRUE(screen->condicoes_especiais.empty());

    // The original due date when the configuration says so.
    connection->execute("UPDATE VESKA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('28/02/2026', 'DD/MM/YYYY')");
    // 'O' makes the page take DATA_VENCIMENTO_ORIGINAL instead of the current due date.
    connection->execute("UPDATE VESKA.CONFIG_VESKA SET IMPRESSAO_VENCIMENTO_FAT = 'O'");
    port.sent.clear();
    screen = std::make_unique<host::InvoiceScreen>(nullptr);  // a new screen asks again
    person.expect_input(ui::Exactly(""), std::nullopt);          // cancelled: the default
    person.expect_print_dialog(true).expect_print_dialog(true);
    run();
    // A cancelled question gives the default of 5,00%, unlike a blank answer, which gives no
    // conditions.
    EXPECT_EQ(screen->condicoes_especiais, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES");
    ASSERT_EQ(port.sent.size(), 2u);
    for (const auto& sent : port.sent)
        EXPECT_EQ(sent.pages[0].texts[7], (PlacedText{11, 62, "28/02/2026", k12}));
}

TEST_F(DuplicataVesturo, ACgcWithoutDigitsEndsTheRunWithTheJobOpen) {
    connection->execute("UPDATE VESKA_FIN.CLIENTE SET CGC = '-' WHERE CODIGO_CLIENTE = 6");
    person.expect_input(ui::Exactly(""), std::string("3%"));
    // One dialog is enough: title 11 prints and is flagged, then the CGC of title 12 fails before
    // its own dialog would open.
    person.expect_print_dialog(true);
    EXPECT_THROW(run(), EConvertError);
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(port.sent.size(), 1u);
    EXPECT_TRUE(screen->RDPrintDup->Aberto());
}

// The digits are read as a number and padded with zeros on the left to 14 or 11 places before the
// mask is applied. So the 11 digits 52998224725 become 00052998224725 and print as
// 00.052.998/2247-25.
TEST(FormataCNPJ, MasksTheDigitsAsANumberOfTheirWidth) {
    struct Case {
        const char* texto;
        const char* cnpj;
        const char* cpf;
    };
    const Case cases[] = {
        {"44555666000107", "44.555.666/0001-07", nullptr},
        {"04.555.666/0001-07", "04.555.666/0001-07", nullptr},
        {"52998224725", "00.052.998/2247-25", "529.982.247-25"},
        {"1", "00.000.000/0000-01", "000.000.000-01"},
    };
    for (const Case& c : cases) {
        std::string texto = c.texto, resultado;
        FormataCNPJ(texto, resultado);
        EXPECT_EQ(resultado, c.cnpj) << c.texto;
        // The first argument is overwritten with the masked text as well, which is why it is set
        // again before the CPF call.
        EXPECT_EQ(texto, c.cnpj);
        if (c.cpf == nullptr) continue;  // a CPF has 11 digits
        texto = c.texto;
        FormataCPF(texto, resultado);
        EXPECT_EQ(resultado, c.cpf) << c.texto;
    }
    std::string none = "./-", out;
    // A text without a single digit gives no number to mask, so both functions throw instead of
    // returning zeros.
    EXPECT_THROW(FormataCNPJ(none, out), EConvertError);
    EXPECT_THROW(FormataCPF(none, out), EConvertError);
}

}  // namespace
