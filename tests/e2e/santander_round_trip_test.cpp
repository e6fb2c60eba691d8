// Santander's remittance and its answers, as the host runs them: `veska remessa santander`
// writes a batch of a credit, a credit order by teleprocessing, a slip, a bill and a DARF; the
// simulated bank 033 answers; ex_processar_retorno_santander reads each answer back on the
// host's return screen. The scheduling confirmation pays nothing, so every row is a scheduling;
// the payments' confirmation comes back as sent.
#include <tuple>

#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

class SantanderRoundTrip : public RoundTrip {
protected:
    SantanderRoundTrip() : RoundTrip(33, "Banco Santander", "santander") {}

    void SetUp() override {
        RoundTrip::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
    }

    // A title of 100.00 due after the payment, of that kind.
    fixtures::Title titulo(const std::string& numero, const std::string& kind) const {
        return {.numero_titulo = numero, .valor = 100.00, .data_vencimento = vencimento,
                .data_vencimento_original = vencimento, .codigo_banco_modalidade = 33, .modalidade_pagamento = kind,
                .digito_conta_fornecedor = "7"};
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = pagamento + 5;
};

TEST_F(SantanderRoundTrip, EveryKindOfPaymentComesBackAsSent) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    add(lote, pagando(titulo("CREDITO-1", "01"), 87.65));
    add(lote, titulo("OCT-1", "35"));
    // The slip is late: a fine of 4.00 makes its face value 96.00 while it pays 100.00.
    fixtures::Title boleto = titulo("BOLETO-1", "31");
    boleto.data_vencimento = boleto.data_vencimento_original = Date() - 10;
    boleto.multa = 4.00;
    add(lote, boleto,
        {{"CODIGO_BARRA_BOLETO", Variant("23797123400000100001570000000012345678901234")},
         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora Ltda")}, {"TIPO_PESSOA_PAGADOR", Variant("J")},
         {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")}, {"RAZAO_SOCIAL_SACADOR", Variant("Sacador Avalista")},
         {"TIPO_PESSOA_SACADOR", Variant("F")}, {"CNPJ_CPF_SACADOR", Variant("987.654.321-00")}});
    add(lote, titulo("CONTA-1", "11"),
        {{"CODIGO_BARRA_BOLETO", Variant("83620000000566780048100018097565731300158963")},
         {"NOME_CONTRIBUINTE", Variant("Companhia de Agua")}});
    Colunas darf = kColunasDarf;
    darf.emplace_back("NUMERO_REFERENCIA_TRIBUTO", Variant("12345"));
    add(lote, pagando(titulo("DARF-1", "16"), 61.23), darf);

    const std::filesystem::path arquivo = remessa("santander", lote, " gerado!");
    ASSERT_EQ(arquivo.extension(), ".TXT");
    ASSERT_EQ(at(records_of(arquivo).at(0), 1, 3), "033");

    host::SimulatedBank bank(arquivo);
    ASSERT_EQ(bank.profile().name, "Santander CNAB 240");
    const auto agendado = dir.path() / "agendamento.RET";
    EXPECT_EQ(bank.write_scheduling_confirmation(agendado, Now()).payments, 5);
    const std::map<std::string, Row> agendados = retorno("ex_processar_retorno_santander", agendado);
    ASSERT_EQ(agendados.size(), 5u);
    for (const auto& [numero, row] : agendados) {
        EXPECT_EQ(row.at("SITUACAO") + row.at("AGENDAMENTO"), "OK1") << numero;
        EXPECT_EQ(row.at("IR1"), "BD") << numero;
    }

    const auto pago = pagamentos_confirmados(arquivo, "Santander CNAB 240", 5);
    const std::map<std::string, Row> rows = retorno("ex_processar_retorno_santander", pago);
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento), venc = FormatDateTime("ddmmyyyy", vencimento);
    const std::string venc_boleto = FormatDateTime("ddmmyyyy", boleto.data_vencimento);
    // title -> VALOR_DOCUMENTO, VALOR_PAGAMENTO, DATA_VENCIMENTO: the credit as scheduled and
    // effected on the payment date, the credit order for its face value, the slip's face value
    // and the amount paid, the bill and the tax for what they pay.
    const std::map<std::string, std::tuple<std::string, std::string, std::string>> expected = {
        {"CREDITO-1", {"8765", "8765", dia}},
        {"OCT-1", {"10000", "10000", dia}},
        {"BOLETO-1", {"9600", "10000", venc_boleto}},
        {"CONTA-1", {"10000", "10000", venc}},
        {"DARF-1", {"6123", "6123", dia}},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (const auto& [numero, e] : expected) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(rows.count(numero), 1u);
        const Row& row = rows.at(numero);
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "00");
        EXPECT_EQ(row.at("VALOR_DOCUMENTO"), std::get<0>(e));
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), std::get<1>(e));
        EXPECT_EQ(row.at("DATA_VENCIMENTO"), std::get<2>(e));
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
    }
    EXPECT_EQ(rows.at("CREDITO-1").at("DIGITO_CONTA_CORRENTE"), "7");
}

}  // namespace
