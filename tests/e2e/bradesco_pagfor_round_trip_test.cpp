// Bradesco's Pag-For remittance and its answers, as the host runs them: `veska remessa
// bradesco` writes a batch of a real-time credit and a DOC; the bank answers with the
// remittance's own details, its codes at 279-288 and the kind of answer at 68 of the header;
// ex_processar_retorno_bradesco reads each answer back on the host's return screen.
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

class BradescoPagforRoundTrip : public RoundTrip {
protected:
    BradescoPagforRoundTrip() : RoundTrip(237, "Banco Bradesco", "bradesco") {}

    void SetUp() override {
        RoundTrip::SetUp();
        c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237");
    }

    fixtures::Title titulo(const std::string& numero, const std::string& kind, double valor) const {
        return {.numero_titulo = numero, .valor = valor, .data_vencimento = vencimento,
                .data_vencimento_original = vencimento, .codigo_banco_modalidade = 237, .modalidade_pagamento = kind,
                .digito_conta_fornecedor = "7"};
    }

    // The bank's answer: the remittance's lines, the header telling the kind (68) and no longer
    // a remittance (106), each detail carrying the code of its title number.
    std::filesystem::path resposta(const std::filesystem::path& remessa, char tipo,
                                   const std::map<std::string, std::string>& codigos) {
        std::vector<std::string> lines = records_of(remessa);
        lines[0][67] = tipo;
        lines[0][105] = ' ';
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            lines[i].replace(278, 2, codigos.at(Trim(at(lines[i], 416, 35))));
        const auto file = dir.path() / (std::string("resposta_") + tipo + ".RET");
        std::ofstream out(file, std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
        return file;
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = pagamento + 5;
};

TEST_F(BradescoPagforRoundTrip, EachAnswerComesBackAsSent) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    add(lote, pagando(titulo("CREDITO-1", "05", 100.00), 80.00));
    add(lote, pagando(titulo("DOC-1", "03", 250.50), 200.25));
    const std::filesystem::path arquivo = remessa("bradesco", lote);
    ASSERT_EQ(records_of(arquivo).size(), 4u);

    // The scheduling: one accepted, one refused.
    const std::map<std::string, Row> agendados =
        retorno("ex_processar_retorno_bradesco", resposta(arquivo, '1', {{"CREDITO-1", "BD"}, {"DOC-1", "AG"}}));
    ASSERT_EQ(agendados.size(), 2u);
    EXPECT_EQ(agendados.at("CREDITO-1").at("SITUACAO"), "OK");
    EXPECT_EQ(agendados.at("DOC-1").at("SITUACAO"), "REJEITADO");
    EXPECT_EQ(agendados.at("DOC-1").at("IR1"), "AG");

    const std::map<std::string, Row> pagos =
        retorno("ex_processar_retorno_bradesco", resposta(arquivo, '2', {{"CREDITO-1", "BW"}, {"DOC-1", "BW"}}));
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento), venc = FormatDateTime("ddmmyyyy", vencimento);
    const std::map<std::string, std::string> valores = {{"CREDITO-1", "8000"}, {"DOC-1", "20025"}};
    ASSERT_EQ(pagos.size(), valores.size());
    for (const auto& [numero, valor] : valores) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(pagos.count(numero), 1u);
        const Row& row = pagos.at(numero);
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "BW");
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), valor);
        EXPECT_EQ(row.at("DATA_VENCIMENTO"), venc);
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
        EXPECT_EQ(row.at("DIGITO_CONTA_CORRENTE"), "7");
    }
}

}  // namespace
