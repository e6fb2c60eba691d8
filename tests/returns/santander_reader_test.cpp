// The Santander return reader: segments A, I, J, O and N at the Santander remittance's
// positions (tied here at compile time), the J-52 passed over, the item found by the digits of
// its number, "00" in any code a payment and anything else a rejection, the kind of answer told
// by the payments; and the files it refuses.
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedInteraction.h"
#include "bankfile/errors.h"
#include "remittance/layouts/santander_cnab240.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "returns/layouts/cnab240_return.h"
#include "tests/returns/record_places.h"
#include "tests/returns/return_fixture.h"

namespace santander_reader_test {

namespace {

namespace rem = remittance::santander;
namespace ret = returns::cnab240;
using bankfile::RecordDef;
using returns_test::tied;

static_assert(tied(ret::kSegmentA, rem::kSegmentA, "CODIGO_BANCO_FORNECEDOR"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "CODIGO_AGENCIA_FORNECEDOR"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "CONTA_CORRENTE"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "DIGITO_CONTA_CORRENTE_1"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "SEU_NUMERO"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "DATA_PAGAMENTO"));
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "VALOR_PAGAMENTO"));
// The remittance sends zeros as the date effected and the gross value where the bank answers
// the amount effected.
static_assert(tied(ret::kSegmentA, rem::kSegmentA, "DATA_REAL"));
static_assert(tied(ret::kSegmentA, "VALOR_REAL", rem::kSegmentA, "VALOR_BRUTO"));

static_assert(tied(ret::kSantanderSegmentI, rem::kSegmentI, "CODIGO_BANCO"));
static_assert(tied(ret::kSantanderSegmentI, "RAZAO_SOCIAL_FAVORECIDO", rem::kSegmentI, "RAZAO_SOCIAL_EMPRESA"));
static_assert(tied(ret::kSantanderSegmentI, "VALOR_PAGAMENTO", rem::kSegmentI, "VALOR_TITULO"));
static_assert(tied(ret::kSantanderSegmentI, rem::kSegmentI, "DATA_PAGAMENTO"));
static_assert(tied(ret::kSantanderSegmentI, rem::kSegmentI, "SEU_NUMERO"));

static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "CODIGO_BANCO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "DATA_VENCIMENTO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "VALOR_TITULO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "DATA_PAGAMENTO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "SEU_NUMERO"));

static_assert(tied(ret::kSegmentO, rem::kSegmentO, "CODIGO_BANCO"));
static_assert(tied(ret::kSegmentO, "RAZAO_SOCIAL_FAVORECIDO", rem::kSegmentO, "NOME_CONTRIBUINTE"));
static_assert(tied(ret::kSegmentO, rem::kSegmentO, "DATA_VENCIMENTO"));
static_assert(tied(ret::kSegmentO, rem::kSegmentO, "DATA_PAGAMENTO"));
static_assert(tied(ret::kSegmentO, rem::kSegmentO, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kSegmentO, rem::kSegmentO, "SEU_NUMERO"));

// Every form of segment N shares the positions the reader reads.
consteval bool n_form(const RecordDef& m) {
    return tied(ret::kSegmentN, m, "CODIGO_BANCO") && tied(ret::kSegmentN, m, "SEU_NUMERO") &&
           tied(ret::kSegmentN, m, "NOME_CONTRIBUINTE") && tied(ret::kSegmentN, m, "DATA_PAGAMENTO") &&
           tied(ret::kSegmentN, m, "VALOR_PAGAMENTO");
}
static_assert(n_form(rem::kSegmentNDarf) && n_form(rem::kSegmentNGps) && n_form(rem::kSegmentNSimples) &&
              n_form(rem::kSegmentNGare) && n_form(rem::kSegmentNVeiculo));

// The J-52 is told from a slip's J as the reader tells it: a blank at 15 (where J has its
// movement), "52" at 18-19.
consteval bool blank_at(const RecordDef& r, int pos) {
    for (const bankfile::Field& f : r.fields)
        if (f.start == pos) return f.name.empty();
    return false;
}
static_assert(blank_at(rem::kSegmentJ52, 15) && !blank_at(rem::kSegmentJ, 15));
static_assert(rem::kSegmentJ52.find("IDENTIFICACAO_REGISTRO")->start == 18);
// A remittance's file header holds "1" at 143, which the layout refuses.
static_assert(rem::kFileHeader.find("CODIGO_REMESSA")->start == 143);
static_assert(ret::kReturnLayout.remittance_header[1].start == 143 && ret::kReturnLayout.remittance_header[1].text == "1");

constexpr std::string_view kBanco = "033";

// Segment I: a credit order of 250,00 paid on 19/12/2025, for a name longer than the column.
Rec segment_i(std::string_view seu_numero, std::string_view codes = "00") {
    return detail('I', kBanco)
        .at(15, "000").at(33, "BENEFICIARIO DA ORDEM DE CREDITO SA").at(73, "OCT identificada")
        .at(113, "000000000025000").at(128, "19122025").at(136, seu_numero).at(156, "00000000000000004455")
        .at(231, codes);
}
Rec j52() { return detail('J', kBanco).at(15, " ").at(16, "00").at(18, "52").at(148, "SACADOR AVALISTA"); }

std::vector<Rec> santander_file(const std::vector<Rec>& details) { return one_batch(details, "03", kBanco); }

class SantanderReader : public ReturnReading {
protected:
    // A screen as a reading before left it.
    void fresh_screen() {
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        screen->Label8->Caption = "anterior";
        screen->TipoRetorno = 0;
        screen->b_processa->SetEnabled(true);
    }
};

// Each segment at Santander's positions: A's document value as scheduled and its payment as
// effected; I, J, O and N naming the file's own bank (J's bar code and O's of bank 356 carry
// another); O without agency or account; I's name cut to the column.
TEST_F(SantanderReader, ReadsEverySegmentAtSantandersPositions) {
    for (long n = 1; n <= 5; ++n) item(n, 10 * n, 100 * n);
    write(santander_file({segment_a("1", "00", kBanco), segment_i("2"),
                          segment_j("3", "00", kBanco).at(18, "23799876500000500009999999999999999999999999"),
                          segment_o("4", "356", "00", kBanco), segment_n("5", "00", kBanco)}));
    read(ProcessarRetornoSantander);
    EXPECT_EQ(rows({"ID", "SITUACAO", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE", "CAMPO_TOTAL",
                    "FORNECEDOR", "NUMERO_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO",
                    "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE",
                    "CODIGO_BANCO", "AGENDAMENTO"}),
              (std::vector<Row>{
                  {{"ID", "1"}, {"SITUACAO", "OK"}, {"BANCO", "237"}, {"AGENCIA", "01234"}, {"DIGITO_AGENCIA", "5"},
                   {"CONTA_CORRENTE", "12345"}, {"CAMPO_TOTAL", "237/01234-5/12345-6"},
                   {"FORNECEDOR", "FORNECEDOR DE TESTE LTDA"}, {"NUMERO_PAGAMENTO", "1"},
                   {"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "120,5"}, {"DATA_VENCIMENTO", "10/04/2024"},
                   {"DATA_PAGAMENTO", "11/04/2024"}, {"FORMA_PAGAMENTO", "3"}, {"NUMERO_TITULO", "10"},
                   {"ID_TITULO_PAGAR_MODALIDADE", "100"}, {"CODIGO_BANCO", "33"}, {"AGENDAMENTO", ""}},
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"BANCO", "33"}, {"AGENCIA", ""}, {"DIGITO_AGENCIA", ""},
                   {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "33/BENEFICIARIO DA ORDEM DE C"},
                   {"FORNECEDOR", "BENEFICIARIO DA ORDEM DE C"}, {"NUMERO_PAGAMENTO", "2"},
                   {"VALOR_DOCUMENTO", "250"}, {"VALOR_PAGAMENTO", "250"}, {"DATA_VENCIMENTO", "19/12/2025"},
                   {"DATA_PAGAMENTO", "19/12/2025"}, {"FORMA_PAGAMENTO", "3"}, {"NUMERO_TITULO", "20"},
                   {"ID_TITULO_PAGAR_MODALIDADE", "200"}, {"CODIGO_BANCO", "33"}, {"AGENDAMENTO", ""}},
                  {{"ID", "3"}, {"SITUACAO", "OK"}, {"BANCO", "33"}, {"AGENCIA", ""}, {"DIGITO_AGENCIA", ""},
                   {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "33/CEDENTE DO BOLETO SA"},
                   {"FORNECEDOR", "CEDENTE DO BOLETO SA"}, {"NUMERO_PAGAMENTO", "3"}, {"VALOR_DOCUMENTO", "500"},
                   {"VALOR_PAGAMENTO", "510"}, {"DATA_VENCIMENTO", "05/03/2024"}, {"DATA_PAGAMENTO", "15/03/2024"},
                   {"FORMA_PAGAMENTO", "3"}, {"NUMERO_TITULO", "30"}, {"ID_TITULO_PAGAR_MODALIDADE", "300"},
                   {"CODIGO_BANCO", "33"}, {"AGENDAMENTO", ""}},
                  {{"ID", "4"}, {"SITUACAO", "OK"}, {"BANCO", "33"}, {"AGENCIA", ""}, {"DIGITO_AGENCIA", ""},
                   {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "33/COMPANHIA DE AGUA"}, {"FORNECEDOR", "COMPANHIA DE AGUA"},
                   {"NUMERO_PAGAMENTO", "4"}, {"VALOR_DOCUMENTO", "78,9"}, {"VALOR_PAGAMENTO", "78,9"},
                   {"DATA_VENCIMENTO", "18/03/2024"}, {"DATA_PAGAMENTO", "20/03/2024"}, {"FORMA_PAGAMENTO", "3"},
                   {"NUMERO_TITULO", "40"}, {"ID_TITULO_PAGAR_MODALIDADE", "400"}, {"CODIGO_BANCO", "33"},
                   {"AGENDAMENTO", ""}},
                  {{"ID", "5"}, {"SITUACAO", "OK"}, {"BANCO", "33"}, {"AGENCIA", ""}, {"DIGITO_AGENCIA", ""},
                   {"CONTA_CORRENTE", ""}, {"CAMPO_TOTAL", "33/-/-"}, {"FORNECEDOR", "CONTRIBUINTE EXEMPLO"},
                   {"NUMERO_PAGAMENTO", "5"}, {"VALOR_DOCUMENTO", "1000"}, {"VALOR_PAGAMENTO", "1000"},
                   {"DATA_VENCIMENTO", "25/03/2024"}, {"DATA_PAGAMENTO", "25/03/2024"}, {"FORMA_PAGAMENTO", "3"},
                   {"NUMERO_TITULO", "50"}, {"ID_TITULO_PAGAR_MODALIDADE", "500"}, {"CODIGO_BANCO", "33"},
                   {"AGENDAMENTO", ""}},
              }));
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(processa());
}

// "00" in any of the five codes is a payment, "BD" without "00" a scheduling, anything else a
// rejection; a detail carrying "00" makes the file a payment confirmation whether or not it
// answers an item, and one without any payment is no confirmation: TipoRetorno 1, the caption
// as it was, its schedulings and refusals still to process.
TEST_F(SantanderReader, PaymentsTellTheKindOfReturn) {
    struct Case {
        const char* what;
        std::vector<Rec> details;  // against items 1 and 2 (titles 10 and 20)
        std::vector<Row> rows;     // SITUACAO, DATA_PAGAMENTO, IR4
        const char* caption;
        int tipo;
        bool processa;
    };
    auto row = [](const char* situacao, const char* pago, const char* ir4 = "") {
        return Row{{"SITUACAO", situacao}, {"DATA_PAGAMENTO", pago}, {"IR4", ir4}};
    };
    const Case cases[] = {
        {"every detail scheduled", {segment_a("1", "BD", kBanco), segment_j("2", "BD", kBanco)},
         {row("OK", "11/04/2024"), row("OK", "15/03/2024")}, "anterior", 1, true},
        {"00 in IR4 of one detail", {segment_a("1", "BDAGAG00", kBanco), segment_j("2", "BD", kBanco)},
         {row("OK", "11/04/2024", "00"), row("OK", "15/03/2024")}, "Confirmação de Pagamentos", 0, true},
        {"every detail refused", {segment_a("1", "AG", kBanco)}, {row("REJEITADO", "")}, "anterior", 1, true},
        {"the payment answers no waiting item", {segment_a("9", "00", kBanco), segment_a("1", "AG", kBanco)},
         {row("REJEITADO", "")}, "Confirmação de Pagamentos", 0, true},
        {"a payment without a payment date", {segment_a("1", "00", kBanco).at(155, "00000000")},
         {row("", "")}, "Confirmação de Pagamentos", 0, true},
        {"no considered detail", {j52(), detail('B', kBanco)}, {}, "anterior", 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        item(1, 10, 100);
        item(2, 20, 200);
        fresh_screen();
        write(santander_file(k.details));
        read(ProcessarRetornoSantander);
        EXPECT_EQ(rows({"SITUACAO", "DATA_PAGAMENTO", "IR4"}), k.rows);
        EXPECT_EQ(caption(), k.caption);
        EXPECT_EQ(tipo(), k.tipo);
        EXPECT_EQ(processa(), k.processa);
    }
}

// The J-52 is passed over without a lookup and without counting for the IDs, though its 183-202
// hold a waiting item's number; the item is the number of the field's digits, whatever stands
// before them (a "T" too: Santander's remittance sends no transfers), and NUMERO_PAGAMENTO those
// digits; a field without digits answers nothing but counts.
TEST_F(SantanderReader, PassesOverTheJ52AndFindsTheItemByItsDigits) {
    for (long n : {1, 2, 3, 12, 123}) item(n, 10 * n, 100 * n);
    write(santander_file({segment_j("1", "00", kBanco), j52().at(183, "2"), segment_a("NF 00123", "00", kBanco),
                          segment_n("T12", "00", kBanco), segment_o("SEM NUMERO", "033", "00", kBanco),
                          segment_i("3")}));
    read(ProcessarRetornoSantander);
    EXPECT_EQ(rows({"ID", "NUMERO_TITULO", "NUMERO_PAGAMENTO"}),
              (std::vector<Row>{
                  {{"ID", "1"}, {"NUMERO_TITULO", "10"}, {"NUMERO_PAGAMENTO", "1"}},
                  {{"ID", "2"}, {"NUMERO_TITULO", "1230"}, {"NUMERO_PAGAMENTO", "00123"}},
                  {{"ID", "3"}, {"NUMERO_TITULO", "120"}, {"NUMERO_PAGAMENTO", "12"}},
                  {{"ID", "5"}, {"NUMERO_TITULO", "30"}, {"NUMERO_PAGAMENTO", "3"}},
              }));
}

// A remittance given in place of its answer: the warning, then nothing; the caption and the
// button as they were, TipoRetorno 1.
TEST_F(SantanderReader, RefusesARemittance) {
    item(1, 10, 100);
    fresh_screen();
    std::vector<Rec> f = santander_file({segment_a("1", "00", kBanco)});
    f[0].at(143, "1");
    write(f);
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_THROW(read(ProcessarRetornoSantander), EAbort);
    person.verify();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "anterior");
    EXPECT_EQ(tipo(), 1);
    EXPECT_TRUE(processa());
}

// What cannot be read is refused naming its line and field, the table left empty: a payment
// whose date is blank (only zeros mean "no date"), a segment I cut before its amount.
TEST_F(SantanderReader, RefusesWhatItCannotReadNamingLineAndField) {
    struct Case {
        const char* what;
        Rec detail;
        const char* field;
    };
    const Case cases[] = {
        {"a payment with a blank date", segment_a("1", "00", kBanco).at(155, "        "), "DATA_REAL"},
        {"segment I cut short", segment_i("1").cut(120), "VALOR_PAGAMENTO"},
        {"segment I paid on no date", segment_i("1").at(128, "31022025"), "DATA_PAGAMENTO"},
    };
    item(1, 10, 100);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expect_refused(ProcessarRetornoSantander, santander_file({segment_a("1", "AG", kBanco), k.detail}), 4, k.field);
    }
}

}  // namespace

}  // namespace santander_reader_test
