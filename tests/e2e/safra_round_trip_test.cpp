// Safra's remittance and its answer, as the host runs them: `veska remessa safra` writes a batch
// of a DOC and a TED; the bank answers each detail keeping the remittance's first 106 positions
// (the item's TIPO letter and number, the payee's document, the title number) and giving its
// part as a settled credit (kind "L") on the payment date asked; ex_processar_retorno_safra
// reads the answer back on the host's return screen.
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

class SafraRoundTrip : public RoundTrip {
protected:
    SafraRoundTrip() : RoundTrip(422, "Banco Safra", "safra") {}

    void SetUp() override {
        RoundTrip::SetUp();
        c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 422");
        // The payees' bank, whose ISPB the credits carry.
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
    }

    fixtures::Title titulo(const std::string& numero, const std::string& kind, double valor) const {
        return {.numero_titulo = numero, .valor = valor, .data_vencimento = vencimento,
                .data_vencimento_original = vencimento, .codigo_banco_modalidade = 422, .modalidade_pagamento = kind};
    }

    // The bank's answer to a credit of the remittance (form T): its bank data, amount, due and
    // payment dates where the return has them for kind "L", with the occurrence given.
    static std::string resposta(const std::string& sent, const std::string& ocorrencia) {
        std::string r = sent.substr(0, 106) + std::string(294, ' ');
        auto put = [&](int pos, const std::string& v) { r.replace(static_cast<size_t>(pos - 1), v.size(), v); };
        put(108, "L");
        put(109, ocorrencia);
        put(147, at(sent, 121, 6));   // the due date
        put(153, at(sent, 127, 13));  // the document's value
        put(218, at(sent, 367, 13));  // the value paid
        put(247, at(sent, 143, 3));
        put(250, at(sent, 146, 7));
        put(260, at(sent, 156, 10));
        put(296, at(sent, 264, 30));
        put(385, at(sent, 361, 6));   // the payment date
        return r;
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = pagamento + 5;
};

TEST_F(SafraRoundTrip, TheAnswerComesBackAsSent) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    add(lote, pagando(titulo("DOC-1", "DOC", 100.00), 80.00));
    add(lote, pagando(titulo("TED-1", "TED", 250.50), 200.25));
    const std::filesystem::path arquivo = remessa("safra", lote);
    std::vector<std::string> lines = records_of(arquivo);
    ASSERT_EQ(lines.size(), 4u);
    lines[0][1] = '2';  // an answer, not a remittance
    lines[1] = resposta(lines[1], "00");
    lines[2] = resposta(lines[2], "00");
    const auto file = dir.path() / "retorno.RET";
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    const std::map<std::string, Row> rows = retorno("ex_processar_retorno_safra", file);
    // The title number comes back as the remittance sent it, without its first "-".
    const std::map<std::string, std::string> expected = {{"DOC1", "8000"}, {"TED1", "20025"}};
    ASSERT_EQ(rows.size(), expected.size());
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento), venc = FormatDateTime("ddmmyyyy", vencimento);
    for (const auto& [numero, e] : expected) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(rows.count(numero), 1u);
        const Row& row = rows.at(numero);
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "00");
        EXPECT_EQ(row.at("VALOR_DOCUMENTO"), e);
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), e);
        EXPECT_EQ(row.at("DATA_VENCIMENTO"), venc);
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
    }
}

}  // namespace
