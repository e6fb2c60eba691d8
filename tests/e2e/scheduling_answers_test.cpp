// A scheduling is neither a payment nor a refusal, in every CNAB 240 reader: the project's own
// remittance of four credits and a transfer between the company's accounts, answered by the
// simulated bank first with the scheduling (one credit scheduled alone, one paid at once beside
// it, one refused, one scheduled that the bank will refuse on the day, the transfer scheduled),
// then on the payment date; each answer read by the bank's return operation and processed as
// "&Processa Retorno" does. The transfer's answer reaches the transfer; every other kind the
// layout writes is answered on its own item too.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/ReturnProcessing.h"
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

struct Reader {
    int banco;
    const char* nome;
    const char* leiaute;    // the remittance's layout, `veska remessa` of it
    const char* operation;  // the return operation that reads the bank's answers
    const char* gerado = " gerado !";
};

const Reader kReaders[] = {
    {1, "Banco do Brasil", "brasil", "ex_processar_retorno_cnab240"},
    {1, "Banco do Brasil", "brasil", "ex_processar_retorno_brasil"},
    {237, "Banco Bradesco", "bradescocnab240", "ex_processar_retorno_bradescocnab240"},
    {399, "HSBC Bank Brasil", "hsbc", "ex_processar_retorno_hsbc"},
    {341, "Banco Itau", "itau", "ex_processar_retorno_itau"},
    {356, "Banco Real", "real", "ex_processar_retorno_real"},
    {33, "Banco Santander", "santander", "ex_processar_retorno_santander", " gerado!"},
};

class SchedulingAnswers : public RoundTrip, public ::testing::WithParamInterface<Reader> {
protected:
    SchedulingAnswers() : RoundTrip(GetParam().banco, GetParam().nome, GetParam().leiaute) {}

    void SetUp() override {
        RoundTrip::SetUp();
        if (GetParam().banco != 237)
            fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
        else
            c->execute("UPDATE VESKA_FIN.BANCO SET CODIGO_ISPB = '60746948' WHERE CODIGO_BANCO = 237");
    }

    // A credit of 100.00 to the payee's account; its item's number.
    int64_t credito(int64_t lote, const std::string& numero) {
        fixtures::Title t{.fornecedor = fornecedor, .numero_titulo = numero, .valor = 100.00,
                          .data_vencimento = pagamento + 5, .data_vencimento_original = pagamento + 5,
                          .codigo_banco_modalidade = GetParam().banco, .modalidade_pagamento = "01",
                          .razao_social_favorecido = "Fornecedor Exemplo SA", .tipo_pessoa_favorecido = "J",
                          .cnpj_cpf_favorecido = "04.252.011/0001-10"};
        return fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
    }

    // The seu número the remittance gave the item.
    static std::string seu_numero(const host::SimulatedBank& bank, int64_t item) {
        for (const host::BankBatch& b : bank.batches())
            for (const host::BankPayment& p : b.payments)
                if (const std::string d = host::only_digits(p.seu_numero); !d.empty() && std::stoll(d) == item) return p.seu_numero;
        ADD_FAILURE() << "item " << item << " not in the remittance";
        return {};
    }

    // The answer read on the host's return screen and processed.
    host::ReturnTally processa(const std::filesystem::path& file) {
        host::StoredPackages packages(*c);
        host::ReturnScreen screen(file.string());
        host::PluginSession session(*c, "brevant", {});
        session.call<void(TF_Processar_Retorno**)>(GetParam().operation, &screen.screen_ref);
        session.close();
        return host::record_return(*c, screen.screen());
    }

    // A transfer of 250.00 to the company's other account at the paying bank (HSBC sends
    // transfers in batches of their own service, "50").
    int64_t transferencia(int64_t lote) {
        const int64_t destino =
            fixtures::add_account(*c, {.codigo_banco = GetParam().banco, .numero_conta = "11223", .parametros = false});
        return fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250, .modalidade_pagamento = "01",
                                                 .finalidade_doc = GetParam().banco == 399 ? "50" : "01"});
    }

    std::string retorno(int64_t item) {
        return c->query("SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1"
                        " UNION ALL SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA"
                        " WHERE ID_ITEM_PAGAMENTO_TRANSF = :1",
                        {Variant::FromInt64(item)})[0][0].AsString();
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
};

TEST_P(SchedulingAnswers, AScheduledItemWaitsForItsPayment) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    const int64_t agendado = credito(lote, "1001"), pago = credito(lote, "1002"), recusado = credito(lote, "1003"),
                  recusado_no_dia = credito(lote, "1004"), transferencia_ = transferencia(lote);
    const host::SimulatedBank bank(remessa(GetParam().leiaute, lote, GetParam().gerado));
    auto seu = [&](int64_t item) { return seu_numero(bank, item); };

    const auto agendamento = dir.path() / "agendamento.RET";
    bank.write_answer(agendamento, Now(), false,
                      {{seu(agendado), "BD"}, {seu(pago), "00"}, {seu(recusado), "AG"}, {seu(recusado_no_dia), "BD"},
                       {seu(transferencia_), "BD"}});
    host::ReturnTally t = processa(agendamento);
    EXPECT_EQ(retorno(agendado) + retorno(pago) + retorno(recusado) + retorno(recusado_no_dia) + retorno(transferencia_),
              "-OR--");
    EXPECT_EQ(std::to_string(t.aceitos) + std::to_string(t.rejeitados) + std::to_string(t.agendados), "113");
    EXPECT_TRUE(t.sem_resposta.empty());

    // On the payment date the bank pays one scheduling and refuses the other.
    const auto dia = dir.path() / "pagamento.RET";
    bank.write_answer(dia, Now(), true, {{seu(agendado), "00"}, {seu(recusado_no_dia), "01"}, {seu(transferencia_), "00"}});
    t = processa(dia);
    EXPECT_EQ(retorno(agendado) + retorno(pago) + retorno(recusado) + retorno(recusado_no_dia) + retorno(transferencia_),
              "OORRO");
    EXPECT_EQ(std::to_string(t.aceitos) + std::to_string(t.rejeitados) + std::to_string(t.agendados), "210");
    EXPECT_TRUE(t.sem_resposta.empty());
}

// The batch sent again after the bank scheduled one of its items and refused the other: the
// question names the scheduled one, the new file pays only the refused one, and the bank's
// payment of the scheduled one on the day is still recorded on its item.
TEST_P(SchedulingAnswers, ABatchSentAgainLeavesTheScheduledItemOut) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    const int64_t agendado = credito(lote, "1001"), recusado = credito(lote, "1002");
    const auto primeira = dir.path() / "primeira.REM";
    std::filesystem::rename(remessa(GetParam().leiaute, lote, GetParam().gerado), primeira);
    const host::SimulatedBank bank(primeira);
    const auto agendamento = dir.path() / "agendamento.RET";
    bank.write_answer(agendamento, Now(), false, {{seu_numero(bank, agendado), "BD"}, {seu_numero(bank, recusado), "AG"}});
    processa(agendamento);

    person.expect_dialog(ui::Containing(" O banco já agendou o pagamento de 1001, que não vai no novo arquivo. Gerar"),
                         mtConfirmation, mrYes);
    const host::SimulatedBank de_novo(remessa(GetParam().leiaute, lote, GetParam().gerado));
    std::vector<std::string> pagos;
    for (const host::BankBatch& b : de_novo.batches())
        for (const host::BankPayment& p : b.payments) pagos.push_back(p.seu_numero);
    EXPECT_EQ(pagos, std::vector<std::string>{seu_numero(bank, recusado)});

    const auto dia = dir.path() / "pagamento.RET";
    bank.write_answer(dia, Now(), true, {{seu_numero(bank, agendado), "00"}});
    EXPECT_EQ(processa(dia).aceitos, 1);
    EXPECT_EQ(retorno(agendado) + retorno(recusado), "OR");
}

// A slip, a bill and a tax of the layout (a GPS and a DOC where HSBC writes no bill nor DARF),
// each scheduled, paid at once and refused: each answer is one row on its own item, recorded as
// its code says; the scheduled ones found and paid on the day.
TEST_P(SchedulingAnswers, EveryKindIsAnsweredOnItsOwnItem) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    const TDateTime vencimento = pagamento + 5;
    Colunas fgts = colunas_fgts("85810000000100000481000180975657313001589636");
    fgts.push_back({"DATA_VENCIMENTO_BOLETO", Variant::FromDate(vencimento)});
    fgts.push_back({"DATA_PAGAMENTO_BOLETO", Variant::FromDate(pagamento)});
    Colunas darf = kColunasDarf;
    darf.push_back({"EXERCICIO", Variant("30112026")});
    darf.push_back({"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")});
    const Colunas boleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                            {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                            {"NOSSO_NUMERO", Variant("NN-1")}, {"CARTEIRA", Variant("157")},
                            {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                            {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")}};
    struct Kind {
        const char* modalidade;
        Colunas colunas;
        const char* finalidade = "01";
        const char* linha = "";  // a bill's typed line
    };
    // What each layout writes: Itaú pays a bill by its typed line, HSBC writes no tax but the
    // GPS and sends slips and DOCs in its service "05", Banco do Brasil slips in its "98".
    std::vector<Kind> kinds;
    const char* slip = GetParam().banco == 237 ? "30" : "31";
    if (GetParam().banco == 341)
        kinds = {{slip, boleto},
                 {"13", {{"NOME_CONTRIBUINTE", Variant("Companhia de Agua")}}, "01",
                  "836200000005667800481000180975657313001589636081"},
                 {"16", darf}};
    else if (GetParam().banco == 399)
        kinds = {{slip, boleto, "05"},
                 {"34", {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(fixtures::add_gps_code(*c, "2100"))}}},
                 {"03", {}, "05"}};
    else
        kinds = {{slip, boleto, GetParam().banco == 1 ? "98" : "01"}, {"11", fgts}, {"16", darf}};
    std::vector<int64_t> itens;  // of each kind: scheduled, paid, refused
    int n = 0;
    for (const Kind& kind : kinds)
        for (int i = 0; i < 3; ++i) {
            fixtures::Title t{.fornecedor = fornecedor, .numero_titulo = "K" + std::to_string(++n), .valor = 100.00,
                              .data_vencimento = vencimento, .data_vencimento_original = vencimento,
                              .codigo_banco_modalidade = GetParam().banco, .modalidade_pagamento = kind.modalidade,
                              .finalidade_doc = kind.finalidade, .razao_social_favorecido = "Fornecedor Exemplo SA",
                              .tipo_pessoa_favorecido = "J", .cnpj_cpf_favorecido = "04.252.011/0001-10",
                              .linha_digitavel_boleto = kind.linha};
            const fixtures::TitleKeys k = fixtures::add_title(*c, t);
            if (!kind.colunas.empty()) fixtures::set_modality(*c, k, kind.colunas);
            itens.push_back(fixtures::add_title_item(*c, lote, k));
        }
    const host::SimulatedBank bank(remessa(GetParam().leiaute, lote, GetParam().gerado));
    std::map<std::string, std::string> codes, day;
    for (size_t i = 0; i < itens.size(); ++i) {
        const std::string seu = seu_numero(bank, itens[i]);
        codes[seu] = i % 3 == 0 ? "BD" : i % 3 == 1 ? "00" : "AG";
        if (i % 3 == 0) day[seu] = "00";
    }
    auto recorded = [&] {
        std::string r;
        for (int64_t item : itens) r += retorno(item);
        return r;
    };
    const auto agendamento = dir.path() / "agendamento.RET";
    bank.write_answer(agendamento, Now(), false, codes);
    host::ReturnTally t = processa(agendamento);
    EXPECT_EQ(recorded(), "-OR-OR-OR");
    EXPECT_EQ(std::to_string(t.aceitos) + std::to_string(t.rejeitados) + std::to_string(t.agendados), "333");
    EXPECT_TRUE(t.sem_resposta.empty());

    const auto dia = dir.path() / "pagamento.RET";
    bank.write_answer(dia, Now(), true, day);
    t = processa(dia);
    EXPECT_EQ(recorded(), "OOROOROOR");
    EXPECT_EQ(std::to_string(t.aceitos) + std::to_string(t.rejeitados) + std::to_string(t.agendados), "300");
}

INSTANTIATE_TEST_SUITE_P(Readers, SchedulingAnswers, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& i) {
                             return std::string(i.param.operation).substr(sizeof("ex_processar_retorno_") - 1);
                         });

}  // namespace
