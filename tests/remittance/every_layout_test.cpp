// What every remittance layout does alike: a batch sent twice at once goes out once; a payee's
// agency, account, bank code or document too long for its field, and a negative amount, are
// rejections naming the title and the field, never a value cut to fit or a longer record.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include "platform/core/TestPoints.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "remittance/credit_account.h"

namespace every_layout_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

struct Leiaute {
    const char* nome;
    fixtures::Bank banco;
    Gerador gerador;
    const char* credito;  // a kind that credits the payee's account (agency, account, bank)
    Colunas colunas = {};  // modality columns the kind needs
    const char* extensao = ".REM";
    const char* gerado = " gerado !";
    // The rejection of a credit without the payee's agency or account, where the bank's own
    // checks word it; none: the one every other layout gives.
    const char* sem_conta = nullptr;
};

const char* const kVerifiqueConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
const char* const kVerifiqueDocTed = "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!";

const Leiaute kLeiautes[] = {
    {"cnab240", {.codigo_banco = 748, .nome = "Banco Generico", .remessa = "ex_gera_pagamento_eletronico_cnab240"},
     &remittance::cnab240::GeraPagamentoEletronico, "03", {}, ".REM", " gerado !", kVerifiqueConta},
    {"bradescocnab240",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradescocnab240"},
     &remittance::bradesco_cnab240::GeraPagamentoEletronico, "03", {}, ".REM", " gerado !", kVerifiqueDocTed},
    {"brasil", {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil"},
     &remittance::brasil::GeraPagamentoEletronico, "03"},
    {"hsbc", {.codigo_banco = 399, .nome = "HSBC Bank Brasil", .remessa = "ex_gera_pagamento_eletronico_hsbc"},
     &remittance::hsbc::GeraPagamentoEletronico, "03", {}, ".REM", " gerado !", kVerifiqueConta},
    {"itau", {.codigo_banco = 341, .nome = "Banco Itau"}, &remittance::itau::GeraPagamentoEletronico, "03"},
    {"real", {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real"},
     &remittance::real::GeraPagamentoEletronico, "03"},
    {"santander",
     {.codigo_banco = 33, .nome = "Banco Santander", .remessa = "ex_gera_pagamento_eletronico_santander"},
     &remittance::santander::GeraPagamentoEletronico, "03", {}, ".TXT", " gerado!"},
    {"safra",
     {.codigo_banco = 422, .nome = "Banco Safra", .leiaute_pagfor = "CNAB 400",
      .remessa = "ex_gera_pagamento_eletronico_safra", .retorno = ""},
     &remittance::safra::GeraPagamentoEletronico, "TED"},
    {"citibank",
     {.codigo_banco = 745, .nome = "Citibank", .leiaute_pagfor = "CNAB 600",
      .remessa = "ex_gera_pagamento_eletronico_citibank", .retorno = ""},
     &remittance::citibank::GeraPagamentoEletronico, "071"},
    {"bradesco",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .leiaute_pagfor = "CNAB 500",
      .remessa = "ex_gera_pagamento_eletronico_bradesco", .retorno = ""},
     &remittance::bradesco::GeraPagamentoEletronico, "03", {}, ".REM", " gerado !", kVerifiqueDocTed},
    {"unibanco",
     {.codigo_banco = 409, .nome = "Unibanco", .leiaute_pagfor = "CNAB 320",
      .remessa = "ex_gera_pagamento_eletronico_unibanco", .retorno = ""},
     &remittance::unibanco::GeraPagamentoEletronico, "01", {{"CODIGO_COMPENSACAO", Variant("5")}}},
};

// The second bank of the payees: Itaú when the layout's own bank is Bradesco.
fixtures::Bank outro_banco(const Leiaute& l) {
    if (l.banco.codigo_banco == 237) return {.codigo_banco = 341, .nome = "Banco Itau", .codigo_ispb = "60701190"};
    return {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"};
}

class EveryLayout : public BancoRemessa, public ::testing::WithParamInterface<Leiaute> {
protected:
    EveryLayout() : BancoRemessa(GetParam().banco, GetParam().gerador, outro_banco(GetParam())) {}

    // A credit to the payee at the second bank, its account and digit plain digits.
    fixtures::Title credito(fixtures::Title t = {}) const {
        t.modalidade_pagamento = GetParam().credito;
        t.finalidade_doc = "01";
        t.digito_conta_fornecedor = "1";
        if (t.codigo_banco_fornecedor == 237) t.codigo_banco_fornecedor = outro_banco(GetParam()).codigo_banco;
        return t;
    }

    // The file of the day's number, in the layout's extension.
    static std::string arquivo(int numero) {
        return "PG15120" + std::to_string(numero) + GetParam().extensao;
    }
    std::string gerado(int numero) const {
        return "Arquivo " + pasta() + arquivo(numero) + GetParam().gerado;
    }
    Novo item(int64_t lote, fixtures::Title t, Colunas colunas = {}) {
        colunas.insert(colunas.end(), GetParam().colunas.begin(), GetParam().colunas.end());
        return add(lote, credito(t), colunas);
    }

    int64_t lote_ = 0;

    // A send of the batch on a screen of its own, as a second user's: false on the silent abort.
    bool outro_envio(int64_t lote) {
        host::SendScreen screen(*c, lote);
        try {
            GetParam().gerador(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
    // Once this run's file is rendered, the other send of the batch runs whole.
    void segundo_ao_gerar(int64_t lote, bool& segundo) {
        core::test_points::set_handler([this, lote, &segundo](std::string_view ponto) {
            if (ponto != "send.rendered") return;
            core::test_points::set_handler(nullptr);
            segundo = outro_envio(lote);
        });
    }
};

// Two sends of one batch, the first held once its file is rendered while the second runs whole:
// the second writes and records its file; the first finds the batch sent, records nothing, says
// so and leaves no file of its own.
TEST_P(EveryLayout, ABatchSentTwiceAtOnceGoesOutOnce) {
    const int64_t lote = novo_lote();
    item(lote, {.valor = 10.00});
    // Due on the payment date, its original due date a week before.
    item(lote, {.numero_titulo = "NF-2", .valor = 20.00, .data_vencimento = 46013, .data_vencimento_original = 46006});

    bool segundo = false;
    segundo_ao_gerar(lote, segundo);
    person.expect_dialog(gerado(0), mtInformation, mrOk)
        .expect_dialog("O lote " + std::to_string(lote) +
                           " foi enviado no arquivo PG151200 enquanto este era gerado; nada foi registrado.",
                       mtError, mrOk);
    const bool primeiro = gera_banco(lote);
    core::test_points::set_handler(nullptr);
    EXPECT_TRUE(segundo);
    EXPECT_FALSE(primeiro);
    EXPECT_EQ(files(), std::vector<std::string>{arquivo(0)});
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// A send that starts after the batch was sent and was told to send it again (the host's
// question) records its new file; one of two such sends at once goes out.
TEST_P(EveryLayout, ABatchSentAgainOnPurposeIsRecordedOnce) {
    const int64_t lote = novo_lote();
    item(lote, {.valor = 10.00});
    person.expect_dialog(gerado(0), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    bool segundo = false;
    segundo_ao_gerar(lote, segundo);
    person.expect_dialog(gerado(1), mtInformation, mrOk)
        .expect_dialog(Containing("foi enviado no arquivo PG151201 enquanto este era gerado; nada foi registrado"),
                       mtError, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    core::test_points::set_handler(nullptr);
    EXPECT_TRUE(segundo);
    EXPECT_EQ(files(), (std::vector<std::string>{arquivo(0), arquivo(1)}));
    EXPECT_EQ(batch_state(lote), "E PG151201 2");
}

// One item per value too long for its field (beyond leading zeros): each is a rejection naming
// its title and the field, and no file is written. Leading zeros alone are dropped.
TEST_P(EveryLayout, AValueTooLongForItsFieldIsRefusedNotCut) {
    const int64_t lote = novo_lote();
    struct Caso {
        const char* valor;
        std::vector<std::string> campos;  // the refused field's name holds one of these
        int64_t titulo = 0;
    };
    std::vector<Caso> casos = {
        {"agência", {"AGENCIA"}},
        {"conta", {"CONTA"}},
        {"banco", {"BANCO"}},
        {"documento", {"CNPJ", "CPF", "DOCUMENTO", "INSCRICAO"}},
    };
    const int64_t longo = fixtures::add_supplier(*c, {.cgc = "12345678901234567890"});
    casos[0].titulo = item(lote, {.codigo_agencia_fornecedor = "123456789"}).titulo.sequencial_titulo_pagar;
    casos[1].titulo = item(lote, {.conta_corrente_fornecedor = "12345678901234567890"}).titulo.sequencial_titulo_pagar;
    casos[2].titulo = item(lote, {}, {{"CODIGO_BANCO_FORNECEDOR", Variant(23712)}}).titulo.sequencial_titulo_pagar;
    casos[3].titulo = item(lote, {.fornecedor = longo, .cnpj_cpf_favorecido = "12345678901234567890"})
                          .titulo.sequencial_titulo_pagar;
    // Only leading zeros too many: written without them.
    item(lote, {.codigo_agencia_fornecedor = "00000321", .conta_corrente_fornecedor = "00000000000000555666"});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    // Each row is one of those titles' (a value some records carry twice is told for each).
    const std::vector<std::string> rows = log_rows();
    EXPECT_GE(rows.size(), casos.size()) << ::testing::PrintToString(rows);
    for (const std::string& r : rows)
        EXPECT_TRUE(std::any_of(std::begin(casos), std::end(casos), [&](const Caso& k) {
            return r.starts_with(std::to_string(k.titulo) + " ");
        })) << r;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        const std::string titulo = std::to_string(k.titulo) + " O pagamento não pode ser gravado: ";
        bool achado = false;
        for (const std::string& r : rows) {
            if (!r.starts_with(titulo) || r.find("posições") == std::string::npos) continue;
            const std::string campo = r.substr(r.find(", campo ") + 8);
            for (const std::string& nome : k.campos) achado = achado || campo.substr(0, campo.find(' ')).find(nome) != std::string::npos;
        }
        EXPECT_TRUE(achado) << ::testing::PrintToString(rows);
    }
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Every value of an item too long for its field is a row of its own, also when a check of the
// item already refused it: the person mends them all at once.
TEST_P(EveryLayout, EveryValueTooLongIsToldAlsoWhenACheckRefusedTheItem) {
    const int64_t lote = novo_lote();
    const int64_t dois = item(lote, {.codigo_agencia_fornecedor = "123456789",
                                     .conta_corrente_fornecedor = "12345678901234567890"})
                             .titulo.sequencial_titulo_pagar;
    const int64_t verificado =
        item(lote, {.codigo_agencia_fornecedor = "", .conta_corrente_fornecedor = "12345678901234567890"})
            .titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::vector<std::string> rows = log_rows();
    // The refused fields of a title's rows, by the name each row gives.
    auto campos = [&](int64_t titulo) {
        std::vector<std::string> nomes;
        const std::string prefixo = std::to_string(titulo) + " O pagamento não pode ser gravado: ";
        for (const std::string& r : rows) {
            if (!r.starts_with(prefixo) || r.find(", campo ") == std::string::npos) continue;
            const std::string campo = r.substr(r.find(", campo ") + 8);
            nomes.push_back(campo.substr(0, campo.find(' ')));
        }
        return nomes;
    };
    auto tem = [](const std::vector<std::string>& nomes, const char* parte) {
        return std::any_of(nomes.begin(), nomes.end(),
                           [&](const std::string& n) { return n.find(parte) != std::string::npos; });
    };
    const std::vector<std::string> de_dois = campos(dois);
    EXPECT_EQ(de_dois.size(), 2u) << ::testing::PrintToString(rows);
    EXPECT_TRUE(tem(de_dois, "AGENCIA")) << ::testing::PrintToString(rows);
    EXPECT_TRUE(tem(de_dois, "CONTA")) << ::testing::PrintToString(rows);
    const std::vector<std::string> de_verificado = campos(verificado);
    EXPECT_EQ(de_verificado.size(), 1u) << ::testing::PrintToString(rows);
    EXPECT_TRUE(tem(de_verificado, "CONTA")) << ::testing::PrintToString(rows);
    // Beside the check's own row.
    EXPECT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
    EXPECT_TRUE(files().empty());
}

// The code and digit fields each layout has beyond the payee's agency, account, bank and
// document: one value too long for each is a rejection naming the title and that field, never a
// value cut to its first characters.
TEST_P(EveryLayout, EachCodeFieldRefusesAValueTooLong) {
    struct Caso {
        const char* leiaute;
        const char* campo;  // the field the rejection names
        const char* modalidade;
        const char* servico;
        Colunas colunas;
        std::string digito_agencia = "7", digito_conta = "1";
    };
    const Caso casos[] = {
        // A bar code's digit or a compensation code longer than its field cannot be stored: each
        // column is as wide as its field.
        {"brasil", "DIGITO_AGENCIA_FORNECEDOR", "01", "01", {}, "12"},
        {"brasil", "DIGITO_CONTA_CORRENTE", "01", "01", {}, "7", "123"},
    };
    const int64_t lote = novo_lote();
    std::vector<std::pair<int64_t, const Caso*>> titulos;
    for (const Caso& k : casos) {
        if (std::string(k.leiaute) != GetParam().nome) continue;
        fixtures::Title t = credito();
        t.modalidade_pagamento = k.modalidade;
        t.finalidade_doc = k.servico;
        t.digito_agencia_fornecedor = k.digito_agencia;
        t.digito_conta_fornecedor = k.digito_conta;
        titulos.push_back({add(lote, t, k.colunas).titulo.sequencial_titulo_pagar, &k});
    }
    if (titulos.empty()) GTEST_SKIP() << "no code field of its own beyond those every layout has";
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::vector<std::string> rows = log_rows();
    EXPECT_EQ(rows.size(), titulos.size()) << ::testing::PrintToString(rows);
    for (const auto& [titulo, k] : titulos) {
        SCOPED_TRACE(k->campo);
        const std::string esperado = std::to_string(titulo) + " O pagamento não pode ser gravado: ";
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&, k = k](const std::string& r) {
            return r.starts_with(esperado) && r.find("campo " + std::string(k->campo) + " (") != std::string::npos &&
                   r.find("não cabe") != std::string::npos;
        })) << ::testing::PrintToString(rows);
    }
    EXPECT_TRUE(files().empty());
}

// A credit whose payee has no agency, or no account, would go out as zeros and pay agency 0: each
// is a rejection naming its title, and no file is written.
TEST_P(EveryLayout, ACreditWithoutAgencyOrAccountIsARejection) {
    const int64_t lote = novo_lote();
    const int64_t sem_agencia = item(lote, {.codigo_agencia_fornecedor = ""}).titulo.sequencial_titulo_pagar;
    const int64_t sem_conta = item(lote, {.conta_corrente_fornecedor = " "}).titulo.sequencial_titulo_pagar;
    item(lote, {.valor = 30.00});  // a sound one beside them
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::string motivo = GetParam().sem_conta != nullptr ? GetParam().sem_conta
                                                                : remittance::kCreditoSemConta;
    EXPECT_EQ(log_rows(), (std::vector<std::string>{std::to_string(sem_agencia) + " " + motivo,
                                                    std::to_string(sem_conta) + " " + motivo}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A batch sent again pays only what the bank did not accept: the item it accepted from the last
// file is not in the new one, which pays the others.
TEST_P(EveryLayout, ASendAgainLeavesOutWhatTheBankAccepted) {
    const int64_t lote = novo_lote();
    const Novo aceito = item(lote, {.numero_titulo = "NF 1041", .valor = 1234.57});
    item(lote, {.numero_titulo = "NF 4004", .valor = 9876.53});  // unanswered: goes again
    person.expect_dialog(gerado(0), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
               {Variant::FromInt64(aceito.item)});
    person.expect_dialog(gerado(1), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    EXPECT_EQ(files(), (std::vector<std::string>{arquivo(0), arquivo(1)}));
    auto bytes = [&](int numero) {
        std::string all;
        for (const Line& l : linhas(arquivo(numero))) all += l.bytes;
        return all;
    };
    EXPECT_NE(bytes(0).find("123457"), std::string::npos) << "the first file did not pay NF 1041";
    EXPECT_EQ(bytes(1).find("123457"), std::string::npos) << "the second file pays NF 1041 again";
    EXPECT_NE(bytes(1).find("987653"), std::string::npos) << "the second file does not pay NF 4004";
    EXPECT_EQ(batch_state(lote), "E PG151201 2");
}

// Nor does a send pay what the bank holds from another sent batch (accepted there, or waiting
// for its answer), nor more than the title still owes (paid in part since): each is a rejection
// naming the title, and nothing is written.
TEST_P(EveryLayout, ASendNeverPaysWhatAnotherBatchHoldsNorMoreThanTheTitleOwes) {
    const int64_t lote = novo_lote();
    const Novo aceito = item(lote, {.numero_titulo = "NF 1041", .valor = 10.00});
    const Novo em_outro = item(lote, {.numero_titulo = "NF 2002", .valor = 20.00});
    const Novo pago_em_parte = item(lote, {.numero_titulo = "NF 3003", .valor = 30.00});
    item(lote, {.numero_titulo = "NF 4004", .valor = 40.00});
    // NF 1041 went out in another batch whose bank accepted it; NF 2002 in one not yet answered.
    for (const auto& [novo, nome, retorno] : {std::tuple{&aceito, "PG131200", "O"}, std::tuple{&em_outro, "PG141200", ""}}) {
        const int64_t outro = fixtures::add_batch(*c, {.conta = conta_banco, .data_pagamento = kPagamento,
                                                       .situacao = "E", .nome_arquivo = nome});
        const int64_t i = fixtures::add_title_item(*c, outro, novo->titulo);
        if (*retorno)
            c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :1 WHERE SEQUENCIAL_ITEM_PAGAMENTO = :2",
                       {Variant(retorno), Variant::FromInt64(i)});
    }
    // 12,00 of NF 3003 was paid by cheque.
    c->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
               " DATA_PAGAMENTO, VALOR_BRUTO, ESTORNO) VALUES (1, :1, 46005, 12, 0)",
               {Variant::FromInt64(pago_em_parte.titulo.sequencial_titulo_pagar)});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::string recusa = " O pagamento não pode ser gravado: o título ";
    EXPECT_EQ(log_rows(),
              (std::vector<std::string>{
                  std::to_string(aceito.titulo.sequencial_titulo_pagar) + recusa +
                      "NF 1041 já foi aceito pelo banco na remessa PG131200",
                  std::to_string(em_outro.titulo.sequencial_titulo_pagar) + recusa + "NF 2002 aguarda o banco na remessa PG141200",
                  std::to_string(pago_em_parte.titulo.sequencial_titulo_pagar) + recusa +
                      "NF 3003 está em aberto por 18,00 e o item paga 30,00"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A negative amount is a rejection naming the title, never a record longer by its minus sign.
TEST_P(EveryLayout, ANegativeAmountIsARejection) {
    const int64_t lote = novo_lote();
    const int64_t titulo = item(lote, {.valor = -50.00}).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    // One row per field that would carry it.
    const std::vector<std::string> rows = log_rows();
    ASSERT_FALSE(rows.empty());
    for (const std::string& r : rows) {
        EXPECT_TRUE(r.starts_with(std::to_string(titulo) + " O pagamento não pode ser gravado: ")) << r;
        EXPECT_NE(r.find("o valor -5000 (em centavos) é negativo"), std::string::npos) << r;
    }
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A batch without items is refused before any folder or name is looked at: no file (not one of
// headers and trailers), the batch as it was.
TEST_P(EveryLayout, AnEmptyBatchIsRefused) {
    const int64_t lote = novo_lote();
    person.expect_dialog("Envio do arquivo cancelado: o lote não tem itens.", mtError, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A title that another program moved to a company the database does not hold is still the
// batch's item, though the item query no longer finds it: the file, which would leave that
// payment out, is refused naming the title, set aside as NAME.recusado, and nothing is recorded.
TEST_P(EveryLayout, AnItemTheItemQueryDropsRefusesTheFile) {
    const int64_t lote = novo_lote();
    item(lote, {.valor = 10.00});
    const Novo perdido = item(lote, {.numero_titulo = "NF-2", .valor = 20.00});
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 999 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(perdido.titulo.sequencial_titulo_pagar)});
    person.expect_dialog("O arquivo " + pasta() + arquivo(0) + " não confere com os itens do lote " + std::to_string(lote) +
                             ": o título " + std::to_string(perdido.titulo.sequencial_titulo_pagar) + " (item " +
                             std::to_string(perdido.item) + ") é do lote e não está no arquivo; o arquivo tem 1 pagamentos "
                             "e o lote, 2 itens; o total do arquivo, 10,00, não é o dos itens do lote, 30,00. Nada foi "
                             "registrado; o arquivo foi renomeado para " + pasta() + arquivo(0) + ".recusado.",
                         mtError, mrOk);
    EXPECT_TRUE(gera_banco(lote));
    EXPECT_EQ(files(), std::vector<std::string>{arquivo(0) + ".recusado"});
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// The payee's kind of registration follows the document written beside it: a company stored as a
// person ("F", as rows were before companies were told apart) with its CNPJ goes out as 2, a
// person stored as a company with a CPF as 1; in every layout that writes it.
TEST_P(EveryLayout, TheInscriptionTypeFollowsTheDocument) {
    struct Onde {
        const char* leiaute;
        size_t posicao, tamanho;  // 0-based, in the payee's record
        char segmento;            // the CNAB 240 segment at 14; 0: every detail
    };
    const Onde onde[] = {{"cnab240", 17, 1, 'B'}, {"bradescocnab240", 17, 1, 'B'}, {"brasil", 17, 1, 'B'},
                         {"hsbc", 17, 1, 'B'},    {"itau", 17, 1, 'B'},            {"real", 17, 1, 'B'},
                         {"santander", 17, 1, 'B'}, {"safra", 106, 1, 0},          {"unibanco", 280, 2, 0},
                         {"bradesco", 1, 1, 0}};
    const auto o = std::find_if(std::begin(onde), std::end(onde),
                                [](const Onde& w) { return std::string(w.leiaute) == GetParam().nome; });
    if (o == std::end(onde)) GTEST_SKIP() << "its record carries no kind of registration for the payee";
    const int64_t lote = novo_lote();
    const char* const cnpj = "11.222.333/0001-81";
    const char* const cpf = "123.456.789-09";
    item(lote, {.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = cnpj}), .valor = 10.00,
                .razao_social_favorecido = "EMPRESA LTDA", .tipo_pessoa_favorecido = "F", .cnpj_cpf_favorecido = cnpj});
    item(lote, {.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "J", .cgc = cpf}), .numero_titulo = "NF-2",
                .valor = 20.00, .razao_social_favorecido = "FULANO", .tipo_pessoa_favorecido = "J",
                .cnpj_cpf_favorecido = cpf});
    person.expect_dialog(gerado(0), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    std::vector<std::string> tipos;
    const auto lines = linhas(arquivo(0));
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& b = lines[i].bytes;
        if (o->segmento != 0 && (b.size() < 14 || b[7] != '3' || b[13] != o->segmento)) continue;
        tipos.push_back(b.substr(o->posicao, o->tamanho));
    }
    const std::string dois = o->tamanho == 2 ? "02" : "2", um = o->tamanho == 2 ? "01" : "1";
    EXPECT_EQ(tipos, (std::vector<std::string>{dois, um}));
}

// A credit pays its item's amount (VALOR_BRUTO), never its title's value: the payment's amount
// field reads the item's.
TEST_P(EveryLayout, ACreditPaysItsItemsAmountNotItsTitlesValue) {
    struct Onde {
        const char* leiaute;
        size_t posicao, tamanho;  // 0-based, in the payment's record
        char segmento = 'A';      // the CNAB 240 segment at 14; 0: every detail
        size_t primeira = 1;      // the first detail line (Citibank's file has no header)
    };
    const Onde onde[] = {{"hsbc", 121, 13},         {"safra", 366, 13, 0},   {"citibank", 75, 15, 0, 0},
                         {"bradesco", 204, 15, 0},  {"unibanco", 54, 13, 0}, {"", 119, 15}};
    const Onde* w = std::find_if(std::begin(onde), std::end(onde) - 1,
                                 [](const Onde& x) { return std::string(x.leiaute) == GetParam().nome; });
    const int64_t lote = novo_lote();
    item(lote, {.valor = 100.00, .valor_modalidade = 87.65});
    person.expect_dialog(gerado(0), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    std::vector<std::string> valores;
    const auto lines = linhas(arquivo(0));
    for (size_t i = w->primeira; i + 1 < lines.size(); ++i) {
        const std::string& b = lines[i].bytes;
        if (w->segmento != 0 && (b.size() < 14 || b[7] != '3' || b[13] != w->segmento)) continue;
        if (b.size() >= w->posicao + w->tamanho) valores.push_back(b.substr(w->posicao, w->tamanho));
    }
    EXPECT_EQ(valores, (std::vector<std::string>{std::string(w->tamanho - 4, '0') + "8765"}));
}

// A payment of nothing is not sent: an item whose amount is zero, or has none, is a rejection
// naming its title, beside a sound one, and no file is written.
TEST_P(EveryLayout, AZeroAmountIsARejection) {
    const int64_t lote = novo_lote();
    const int64_t zero = item(lote, {.valor = 0.00}).titulo.sequencial_titulo_pagar;
    const int64_t nulo = item(lote, {.valor = 20.00}, {{"VALOR", Variant::Null()}}).titulo.sequencial_titulo_pagar;
    item(lote, {.valor = 30.00});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const char* const zerado = " O pagamento não pode ser gravado: valor do pagamento zerado";
    EXPECT_EQ(log_rows(), (std::vector<std::string>{std::to_string(zero) + zerado, std::to_string(nulo) + zerado}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A payee's agency or account that is no number ("0912 ", "12.345-6") is a rejection naming the
// title and the field, never written into a numeric field as it stands.
TEST_P(EveryLayout, AnAgencyOrAccountThatIsNoNumberIsARejection) {
    const int64_t lote = novo_lote();
    const int64_t agencia = item(lote, {.codigo_agencia_fornecedor = "0912 "}).titulo.sequencial_titulo_pagar;
    const int64_t conta = item(lote, {.conta_corrente_fornecedor = "12.345-6"}).titulo.sequencial_titulo_pagar;
    item(lote, {.valor = 30.00});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::vector<std::string> rows = log_rows();
    auto nomeia = [&](int64_t titulo, const char* campo) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.starts_with(std::to_string(titulo) + " O pagamento não pode ser gravado: ") &&
                   r.find(", campo ") != std::string::npos &&
                   r.substr(r.find(", campo ") + 8).find(campo) < r.substr(r.find(", campo ") + 8).find(' ');
        });
    };
    EXPECT_TRUE(nomeia(agencia, "AGENCIA")) << ::testing::PrintToString(rows);
    // Unibanco names the payee block its control number is computed from, the account inside it.
    EXPECT_TRUE(nomeia(conta, "CONTA") || (std::string(GetParam().nome) == "unibanco" && nomeia(conta, "NUMERO_CONTROLE")))
        << ::testing::PrintToString(rows);
    for (const std::string& r : rows)
        EXPECT_TRUE(r.starts_with(std::to_string(agencia) + " ") || r.starts_with(std::to_string(conta) + " ")) << r;
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// An amount past its field's digits is told also when a check of the batch already refused it
// (here, the same item's missing agency), so the person mends everything at once.
TEST_P(EveryLayout, AnAmountPastItsDigitsIsToldBesideAnotherRejection) {
    const int64_t lote = novo_lote();
    const int64_t titulo =
        item(lote, {.valor = 1e13, .codigo_agencia_fornecedor = ""}).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::vector<std::string> rows = log_rows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
        return r.starts_with(std::to_string(titulo) + " O pagamento não pode ser gravado: ") &&
               r.find("o valor 1000000000000000 (em centavos) tem mais dígitos que os") != std::string::npos;
    })) << ::testing::PrintToString(rows);
    EXPECT_GE(rows.size(), 2u) << ::testing::PrintToString(rows);
    EXPECT_TRUE(files().empty());
}

// Every kind of the bank's modality list, and kinds the layout has no records for (another
// bank's, a bill or a tax where the layout writes none, PIX where it has no segment for it), one
// item each in one batch: an item of a kind outside the layout's records is refused naming its
// title and its kind, never written as another kind nor left out of the file; an item of a kind
// the layout writes is never refused for its kind.
TEST_P(EveryLayout, AKindWithoutRecordsIsRefusedByName) {
    struct Kinds {
        const char* leiaute;
        const char* nome;  // as the rejection names the layout
        std::vector<std::string> escritas, recusadas;
    };
    const Kinds tabela[] = {
        {"cnab240", "CNAB 240 genérico", {"01", "03", "05", "41", "43", "30", "31", "11", "16", "17", "18"},
         {"02", "44", "45", "47", "21", "22", "23", "24", "99"}},
        {"bradescocnab240", "Bradesco CNAB 240",
         {"01", "02", "03", "41", "43", "44", "45", "47", "30", "31", "11", "16", "17", "18", "21", "22", "23", "24"},
         {"99", "04", "05", "50", "71", "72", "40", "73", "70", "10", "20", "19", "25", "26", "27"}},
        {"brasil", "Banco do Brasil",
         {"01", "02", "03", "04", "05", "10", "30", "31", "11", "16", "17", "18", "21", "22", "23", "24"}, {"45", "99"}},
        {"hsbc", "HSBC", {"01", "02", "03", "05", "07", "34", "30", "31"}, {"11", "16", "41", "99"}},
        {"itau", "Itaú",
         {"01", "02", "03", "05", "06", "07", "10", "13", "16", "17", "18", "19", "22", "25", "27", "28", "30", "31",
          "41", "43", "60", "45", "47"},
         {"11", "21", "99"}},
        {"real", "Banco Real",
         {"01", "02", "03", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27", "30", "31", "41", "43"},
         {"21", "45", "99"}},
        {"santander", "Santander",
         {"01", "03", "05", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27", "30", "31", "35"},
         {"13", "41", "45", "99"}},
        {"safra", "Safra", {"CC", "DOC", "TED", "CHQ", "COB", "CAB"}, {"PIX", "C"}},
        {"citibank", "Citibank", {"071", "072", "073", "081", "083"}, {"074", "01"}},
        {"bradesco", "Bradesco Pag-For", {"01", "02", "03", "05", "07", "08", "30", "31"}, {"11", "45", "99"}},
        {"unibanco", "Unibanco", {"01", "02", "03", "04", "30", "31", "05", "06", "07"}, {"08", "11", "99"}},
    };
    const auto k = std::find_if(std::begin(tabela), std::end(tabela),
                                [](const Kinds& t) { return std::string(t.leiaute) == GetParam().nome; });
    ASSERT_NE(k, std::end(tabela));
    const int64_t lote = novo_lote();
    std::vector<std::pair<std::string, int64_t>> itens;
    for (const auto* lista : {&k->escritas, &k->recusadas})
        for (const std::string& kind : *lista) {
            fixtures::Title t = credito();
            t.modalidade_pagamento = kind;
            itens.emplace_back(kind, add(lote, t, GetParam().colunas).titulo.sequencial_titulo_pagar);
        }
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    std::vector<std::string> por_modalidade;
    for (const std::string& r : log_rows())
        if (r.find(" não existe no leiaute ") != std::string::npos) por_modalidade.push_back(r);
    std::vector<std::string> esperado;
    for (const auto& [kind, titulo] : itens)
        if (std::find(k->recusadas.begin(), k->recusadas.end(), kind) != k->recusadas.end())
            esperado.push_back(std::to_string(titulo) + " Modalidade de pagamento " + kind + " não existe no leiaute do " +
                               k->nome + ": o pagamento não pode ser gravado!");
    std::sort(esperado.begin(), esperado.end());
    std::sort(por_modalidade.begin(), por_modalidade.end());
    EXPECT_EQ(por_modalidade, esperado);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// The layouts that build a slip's bar code from its stored parts: a free field past its 25
// characters (a code of 48 digits), a slip entered without a value and due before the first
// factor day, and an amount past what a currency holds are each a rejection naming the title,
// before any file is written; never a 241-byte segment J, nor a run stopped naming no title.
struct Boleto {
    const char* nome;
    const char* servico;  // the service type a slip's batch takes in the layout
};
class SlipLayout : public EveryLayout {};

TEST_P(SlipLayout, ASlipThatCannotBeWrittenIsRefusedByTitle) {
    const Boleto servicos[] = {{"bradescocnab240", "01"}, {"brasil", "98"}, {"real", "01"}};
    const char* servico = "01";
    for (const Boleto& b : servicos)
        if (std::string(b.nome) == GetParam().nome) servico = b.servico;
    const Colunas partes = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                            {"VALOR_DOCUMENTO", Variant(100.00)}, {"NOSSO_NUMERO", Variant("NN-998877")},
                            {"CARTEIRA", Variant("9")}};
    auto boleto = [&](fixtures::Title t, const std::string& campo_livre, double documento = 100.00) {
        t.modalidade_pagamento = "31";
        t.finalidade_doc = servico;
        t.tipo_pessoa_favorecido = "F";
        t.cnpj_cpf_favorecido = "123.456.789-09";
        Colunas c = partes;
        c.push_back({"CAMPO_LIVRE", Variant(campo_livre)});
        c[2] = {"VALOR_DOCUMENTO", Variant(documento)};
        return add(lote_, t, c).titulo.sequencial_titulo_pagar;
    };
    lote_ = novo_lote();
    struct Caso {
        const char* o_que;
        int64_t titulo;
        std::string motivo;
    } casos[] = {
        {"a code of 48 digits", boleto({.valor = 100.00}, "15700000000123456789012341234"),
         "campo CODIGO_BARRAS (posições 18-61): o valor '"},
        {"due before the first factor day, no value",
         boleto({.valor = 100.00, .data_vencimento = 35000, .data_vencimento_original = 35000},
                "1570000000012345678901234", 0.0),
         "O vencimento 28/10/1995 é anterior a 07/10/1997 e não tem fator de vencimento"},
        {"an amount past a currency's range", boleto({.valor = 1e15}, "1570000000012345678901234"),
         "de VALOR_BRUTO está fora da faixa dos valores monetários"},
    };
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote_));
    const std::vector<std::string> rows = log_rows();
    EXPECT_EQ(rows.size(), std::size(casos)) << ::testing::PrintToString(rows);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.o_que);
        bool achado = false;
        for (const std::string& r : rows)
            achado = achado || (r.starts_with(std::to_string(k.titulo) + " O pagamento não pode ser ") &&
                                r.find(k.motivo) != std::string::npos);
        EXPECT_TRUE(achado) << ::testing::PrintToString(rows);
    }
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote_), "A - 0");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SlipLayout, ::testing::Values(kLeiautes[1], kLeiautes[2], kLeiautes[5]),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string(i.param.nome); });

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, ::testing::ValuesIn(kLeiautes),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace every_layout_test
