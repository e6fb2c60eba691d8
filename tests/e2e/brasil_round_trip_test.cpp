// Banco do Brasil's remittance and its answer, as the host runs them: `veska remessa brasil`
// writes a small batch (a credit, a slip with its J-52, a bill with its FGTS segment W and a
// DARF), the simulated bank 001 confirms every payment with "00", and ex_processar_retorno_brasil
// reads the answer back.
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

class BrasilRoundTrip : public RoundTrip {
protected:
    BrasilRoundTrip() : RoundTrip(1, "Banco do Brasil") {}

    void SetUp() override {
        RoundTrip::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
        c->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ex_gera_pagamento_eletronico_brasil',"
                   " RETORNO_PAGAMENTO_ELETRONICO = 'ex_processar_retorno_brasil' WHERE CODIGO_BANCO = 1");
    }

    // A title of 100.00 due after the payment with a rebate of 5.00: the bank pays VALOR_BRUTO.
    fixtures::Title titulo(const std::string& numero, const std::string& kind, const std::string& servico = "01") const {
        return {.numero_titulo = numero, .valor = 100.00, .data_vencimento = vencimento,
                .data_vencimento_original = vencimento, .abatimento = 5.00, .codigo_banco_modalidade = 1,
                .modalidade_pagamento = kind, .finalidade_doc = servico};
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = pagamento + 5;
};

TEST_F(BrasilRoundTrip, ASmallBatchComesBackPaid) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    add(lote, pagando(titulo("CREDITO-1", "01"), 87.65));
    add(lote, titulo("BOLETO-1", "31", "98"),
        {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
         {"NOSSO_NUMERO", Variant("NN-1")}});
    add(lote, titulo("FGTS-1", "11"), colunas_fgts("85810000000105000481000180975657313001589636"));
    add(lote, pagando(titulo("DARF-1", "16"), 61.23), kColunasDarf);

    const std::filesystem::path arquivo = remessa("brasil", lote);
    ASSERT_EQ(at(records_of(arquivo).at(0), 1, 3), "001");
    const auto pago = pagamentos_confirmados(arquivo, "Banco do Brasil CNAB 240", 4);

    const std::map<std::string, Row> rows = retorno("ex_processar_retorno_brasil", pago);
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento);
    const std::map<std::string, std::string> pagos = {
        {"CREDITO-1", "8765"}, {"BOLETO-1", "10000"}, {"FGTS-1", "10000"}, {"DARF-1", "6123"}};
    for (const auto& [numero, valor] : pagos) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(rows.count(numero), 1u);
        const Row& row = rows.at(numero);
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "00");
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), valor);
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
    }
}

}  // namespace
