// Bradesco's CNAB 240 remittance and its answer, as the host runs them: `veska remessa
// bradescocnab240` writes a small batch (a credit, a slip, a bill with its FGTS segment W and a
// DARF), the simulated bank 237 confirms every payment with "00", and
// ex_processar_retorno_bradescocnab240 reads the answer back.
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

class BradescoCnab240RoundTrip : public RoundTrip {
protected:
    BradescoCnab240RoundTrip() : RoundTrip(237, "Banco Bradesco") {}

    void SetUp() override {
        RoundTrip::SetUp();
        c->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ex_gera_pagamento_eletronico_bradescocnab240',"
                   " RETORNO_PAGAMENTO_ELETRONICO = 'ex_processar_retorno_bradescocnab240', CODIGO_ISPB = '60746948'"
                   " WHERE CODIGO_BANCO = 237");
    }

    // A title of 100.00 due after the payment, to a payee at Bradesco.
    fixtures::Title titulo(const std::string& numero, const std::string& kind) const {
        return {.numero_titulo = numero, .valor = 100.00, .data_vencimento = vencimento,
                .data_vencimento_original = vencimento, .codigo_banco_modalidade = 237, .modalidade_pagamento = kind,
                .razao_social_favorecido = "Fornecedor Exemplo SA", .tipo_pessoa_favorecido = "J",
                .cnpj_cpf_favorecido = "04.252.011/0001-10"};
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = pagamento + 5;
};

TEST_F(BradescoCnab240RoundTrip, ASmallBatchComesBackPaid) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    add(lote, pagando(titulo("1001", "01"), 87.65));
    add(lote, titulo("BOLETO-1", "30"),
        {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")}});
    Colunas fgts = colunas_fgts("85810000000100000481000180975657313001589636");
    fgts.push_back({"DATA_VENCIMENTO_BOLETO", Variant::FromDate(vencimento)});
    fgts.push_back({"DATA_PAGAMENTO_BOLETO", Variant::FromDate(pagamento)});
    add(lote, titulo("FGTS-1", "11"), fgts);
    add(lote, pagando(titulo("DARF-1", "16"), 61.23), kColunasDarf);

    const std::filesystem::path arquivo = remessa("bradescocnab240", lote);
    ASSERT_EQ(at(records_of(arquivo).at(0), 1, 3), "237");
    const auto pago = pagamentos_confirmados(arquivo, "Bradesco CNAB 240", 4);

    const std::map<std::string, Row> rows = retorno("ex_processar_retorno_bradescocnab240", pago);
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento);
    // Every payment paid in full on the payment date: the credit as the bank effected it, the
    // slip, the bill and the tax as they were asked.
    const std::map<std::string, std::string> pagos = {
        {"1001", "8765"}, {"BOLETO-1", "10000"}, {"FGTS-1", "10000"}, {"DARF-1", "6123"}};
    for (const auto& [numero, valor] : pagos) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(rows.count(numero), 1u);
        const Row& row = rows.at(numero);
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "00");
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), valor);
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
    }
    EXPECT_EQ(rows.size(), 4u);
}

}  // namespace
