// The Itaú generator's checks of the items, with their exact texts, and the items the layout
// cannot write: each is a row of the rejection log, the batch is refused and nothing is written.
#include <gtest/gtest.h>

#include <functional>

#include "itau_fixture.h"
#include "bankfile/format.h"

namespace itau_checks_test {

using namespace itau_test;
using ui::Containing;

namespace {

class ItauChecks : public ItauRemessa {
protected:
    // A transfer of the batch to another account of the company, at Itaú.
    int64_t transfere(int64_t lote, fixtures::Transfer r) {
        r.conta_destino = fixtures::add_account(*c, {.codigo_banco = 341, .numero_conta = "11223"});
        return fixtures::add_transfer(*c, lote, r);
    }
};

TEST_F(ItauChecks, EachProblemIsALogRowAndTheBatchIsRefused) {
    using Colunas = std::vector<std::pair<std::string, Variant>>;
    struct Case {
        const char* what;
        int validar;  // the configuration switch validar_cnpj_cpf
        fixtures::Supplier fornecedor;
        fixtures::Title titulo;  // none when modalidade_pagamento is "-"
        Colunas colunas;
        std::function<void(int64_t lote)> mais;  // anything else the batch holds
        std::vector<std::string> titulo_log;     // rows of the title, by text
        std::vector<std::string> transferencia_log;  // rows of title 0
    };
    const std::string qr(78, 'Q');
    const Case cases[] = {
        {"a blank kind is logged by both checks", 0, {}, {.modalidade_pagamento = " "}, {}, {},
         {"Modalidade de pagamento inválida ou não preenchida!",
          "Modalidade/Lançamento de pagamento inválida ou não preenchida!"}, {}},
        {"no service type", 0, {}, {.modalidade_pagamento = "41", .finalidade_doc = ""}, {}, {},
         {"\"Tipo de Serviço\" inválido ou não preenchido!"}, {}},
        {"a bill without its typeable line", 0, {}, {.modalidade_pagamento = "19"}, {}, {},
         {"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"}, {}},
        {"the supplier's CPF, when the configuration asks for it", 1, {.tipo_pessoa = "F", .cgc = "123.456.789-00"},
         {.modalidade_pagamento = "41"}, {}, {}, {"CPF 123.456.789-00 está inválido!"}, {}},
        {"the supplier's CNPJ", 1, {.cgc = "04.252.011/0001-11"}, {.modalidade_pagamento = "41"}, {}, {},
         {"CNPJ 04.252.011/0001-11 está inválido!"}, {}},
        // What the layout cannot write is refused, never left out of the file.
        {"a kind outside the layout", 0, {}, {.modalidade_pagamento = "11"}, {}, {},
         {"Modalidade de pagamento 11 não existe no leiaute do Itaú: o pagamento não pode ser gravado!"}, {}},
        {"a DARF Simples without gross revenue", 0, {}, {.modalidade_pagamento = "18"},
         {{"CODIGO_RECEITA_TRIBUTO", Variant("6106")}, {"ID_CONTRIBUINTE", Variant("11222333000181")}}, {},
         {"DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"}, {}},
        // A tax is never sent with zeros where the clerk gave no revenue code or contributor.
        {"a DARF without its revenue code and contributor", 0, {}, {.modalidade_pagamento = "16"}, {}, {},
         {"Tributo sem o CNPJ/CPF do contribuinte (ID_CONTRIBUINTE): o pagamento não pode ser gravado!",
          "Tributo sem o código da receita (CODIGO_RECEITA_TRIBUTO): o pagamento não pode ser gravado!"}, {}},
        {"a GPS without its contributor", 0, {}, {.modalidade_pagamento = "17"},
         {{"CODIGO_RECEITA_TRIBUTO", Variant("2100")}, {"ID_CONTRIBUINTE", Variant("  ")}}, {},
         {"Tributo sem o CNPJ/CPF do contribuinte (ID_CONTRIBUINTE): o pagamento não pode ser gravado!"}, {}},
        {"a QR code longer than its field", 0, {}, {.modalidade_pagamento = "47"}, {{"PIX_QRCODE", Variant(qr)}}, {},
         {"O pagamento não pode ser gravado: Registro segmento J-52 (PIX), campo PIX_QRCODE (posições 132-208): "
          "o valor '" + qr + "' tem 78 caracteres e não cabe em 77"}, {}},
        {"an account number too long for an Itaú account", 0, {},
         {.modalidade_pagamento = "01", .codigo_banco_fornecedor = 341, .conta_corrente_fornecedor = "123456",
          .digito_conta_fornecedor = "7"}, {}, {},
         {"O pagamento não pode ser gravado: Registro segmento A, campo CONTA_CORRENTE (posições 37-41): "
          "o valor '123456' tem 6 caracteres e não cabe em 5"}, {}},
        {"an Itaú agency longer by more than leading zeros", 0, {},
         {.modalidade_pagamento = "01", .codigo_banco_fornecedor = 341, .codigo_agencia_fornecedor = "17307",
          .conta_corrente_fornecedor = "12345", .digito_conta_fornecedor = "7"}, {}, {},
         {"O pagamento não pode ser gravado: Registro segmento A, campo CODIGO_AGENCIA_FORNECEDOR (posições 25-28): "
          "o valor '17307' tem 5 caracteres e não cabe em 4"}, {}},
        // A credit to an account with no agency or no account would pay agency 0 or account 0.
        {"a credit without agency nor account", 0, {},
         {.modalidade_pagamento = "41", .codigo_agencia_fornecedor = "", .conta_corrente_fornecedor = ""}, {}, {},
         {"Crédito em conta sem a agência ou a conta corrente do favorecido: verifique a Agência e a Conta corrente "
          "na modalidade de pagamento!"}, {}},
        {"a credit without account", 0, {}, {.modalidade_pagamento = "01", .codigo_banco_fornecedor = 341,
                                             .conta_corrente_fornecedor = " ", .digito_conta_fornecedor = "7"}, {}, {},
         {"Crédito em conta sem a agência ou a conta corrente do favorecido: verifique a Agência e a Conta corrente "
          "na modalidade de pagamento!"}, {}},
        // A transfer is checked for its kind only by the frame; one without a service type
        // would belong to no batch of the file.
        {"a transfer without kind", 0, {}, {.modalidade_pagamento = "-"}, {},
         [&](int64_t lote) { transfere(lote, {.modalidade_pagamento = ""}); }, {},
         {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"a transfer without service type", 0, {}, {.modalidade_pagamento = "-"}, {},
         [&](int64_t lote) { transfere(lote, {.finalidade_doc = ""}); }, {},
         {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = :1", {Variant(k.validar)});
        const int64_t lote = novo_lote();
        int64_t titulo = 0;
        if (k.titulo.modalidade_pagamento != "-") {
            fixtures::Title t = k.titulo;
            t.fornecedor = fixtures::add_supplier(*c, k.fornecedor);
            titulo = add(lote, t, k.colunas).titulo.sequencial_titulo_pagar;
        }
        if (k.mais) k.mais(lote);

        person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
        EXPECT_FALSE(gera_itau(lote));
        std::vector<std::string> esperado;
        for (const std::string& m : k.transferencia_log) esperado.push_back("0 " + m);
        for (const std::string& m : k.titulo_log) esperado.push_back(std::to_string(titulo) + " " + m);
        EXPECT_EQ(log_rows(), esperado);
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(batch_state(lote).substr(0, 4), "A - ");
        person.verify();
    }
}

// A title without kind nor service type: its rows come in the order of the layout's checks, the
// blank kind of every row last.
TEST_F(ItauChecks, TheChecksOfOneTitleAreLoggedInTheLayoutsOrder) {
    const int64_t lote = novo_lote();
    add(lote, {.modalidade_pagamento = " ", .finalidade_doc = ""});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_itau(lote));
    EXPECT_EQ(log_in_order(), (std::vector<std::string>{"Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                                                        "\"Tipo de Serviço\" inválido ou não preenchido!",
                                                        "Modalidade de pagamento inválida ou não preenchida!"}));
}

// A number-only field takes a value longer only by leading zeros without them, as Itaú's own
// files show an agency: nothing is lost.
TEST_F(ItauChecks, AnAgencyLongerOnlyByLeadingZerosIsWrittenWithoutThem) {
    const int64_t lote = novo_lote();
    add(lote, {.modalidade_pagamento = "01", .codigo_banco_fornecedor = 341, .codigo_agencia_fornecedor = "07307",
               .conta_corrente_fornecedor = "12345", .digito_conta_fornecedor = "7"});
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    const auto lines = linhas();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].bytes.substr(13, 1), "A");
    EXPECT_EQ(slice(lines[2], 21, 8), "34107307");
}

// The same kinds with what they need pass the checks: the generator refuses only what it names.
TEST_F(ItauChecks, ATitleAndATransferWithWhatTheirKindsNeedAreWritten) {
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    add(lote, {.valor = 80, .modalidade_pagamento = "19",
               .linha_digitavel_boleto = "836200000005667800481000180975657313001589636081"});
    const int64_t transferencia = transfere(lote, {.valor = 250, .modalidade_pagamento = "41"});

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    EXPECT_TRUE(log_rows().empty());
    // The transfer goes through segments A and B like a title, with its own number.
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 9u);  // header; O batch of 3; A-B batch of 4; trailer
    EXPECT_EQ(lines[5].bytes.substr(13, 1) + lines[6].bytes.substr(13, 1), "AB");
    EXPECT_EQ(slice(lines[5], 74, 20), CompletaEspacosDireita(std::to_string(transferencia), 20));
    EXPECT_EQ(slice(lines[5], 120, 15), "000000000025000");
}

}  // namespace

}  // namespace itau_checks_test
