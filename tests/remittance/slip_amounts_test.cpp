// A payment's record that carries a nominal value, a discount, a surcharge and the amount paid
// (a slip's segment J in CNAB 240, the own layouts' details): nominal - discount + surcharge is
// the amount paid, over days late (a due date on the weekend paid on the Monday after is on
// time), expenses, fine, daily interest and a rebate. Not here: Citibank's PAY record carries the
// amount paid alone; Unibanco's slip of another bank only its bar code's value; Unibanco's slip of
// its own bank and Pag-For's slip the document value the slip was typed with, as stored.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"

namespace slip_amounts_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

struct Leiaute {
    const char* nome;
    fixtures::Bank banco;
    Gerador gerador;
    // Where the record's amounts start, and their width.
    int nominal = 100, desconto = 115, acrescimo = 130, pago = 153, largura = 15;
    const char* finalidade = "01";
    const char* arquivo = "PG151200.REM";  // the name the batch proposes
    // An own layout's kind and the first character of its details (CNAB 240: a slip's J).
    const char* modalidade = "31";
    char detalhe = 0;
    int largura_nominal = 0;  // when not that of the other amounts
    const char* tipo_documento = "01";
};

const Leiaute kLeiautes[] = {
    {"cnab240", {.codigo_banco = 748, .nome = "Banco Generico", .remessa = "ex_gera_pagamento_eletronico_cnab240"},
     &remittance::cnab240::GeraPagamentoEletronico},
    {"bradescocnab240",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradescocnab240"},
     &remittance::bradesco_cnab240::GeraPagamentoEletronico},
    {"brasil", {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil"},
     &remittance::brasil::GeraPagamentoEletronico, 100, 115, 130, 153, 15, "98"},
    {"hsbc", {.codigo_banco = 399, .nome = "HSBC Bank Brasil", .remessa = "ex_gera_pagamento_eletronico_hsbc"},
     &remittance::hsbc::GeraPagamentoEletronico, 102, 117, 132, 155, 13, "07"},
    {"itau", {.codigo_banco = 341, .nome = "Banco Itau"}, &remittance::itau::GeraPagamentoEletronico},
    {"real", {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real"},
     &remittance::real::GeraPagamentoEletronico},
    {"santander", {.codigo_banco = 33, .nome = "Banco Santander", .remessa = "ex_gera_pagamento_eletronico_santander"},
     &remittance::santander::GeraPagamentoEletronico, 100, 115, 130, 153, 15, "01", "PG151200.TXT"},
    {"safra", {.codigo_banco = 422, .nome = "Banco Safra", .leiaute_pagfor = "CNAB 400",
               .remessa = "ex_gera_pagamento_eletronico_safra", .retorno = ""},
     &remittance::safra::GeraPagamentoEletronico, 127, 251, 348, 367, 13, "01", "PG151200.REM", "COB", '1'},
    // A credit: a slip's nominal value here is its bar code's, as stored.
    {"pagfor", {.codigo_banco = 237, .nome = "Banco Bradesco", .leiaute_pagfor = "CNAB 500",
                .remessa = "ex_gera_pagamento_eletronico_bradesco", .retorno = ""},
     &remittance::bradesco::GeraPagamentoEletronico, 195, 220, 235, 205, 15, "01", "PG151200.REM", "01", '1', 10, "02"},
};

// The slip's columns that every one of these layouts reads.
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"CARTEIRA", Variant("09")}, {"NOSSO_NUMERO", Variant("12345678901")},
                         {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
                         {"CNPJ_CPF_SACADOR", Variant("123.456.789-09")}, {"RAZAO_SOCIAL_SACADOR", Variant("José Sacador")}};

class SlipAmounts : public BancoRemessa, public ::testing::WithParamInterface<Leiaute> {
protected:
    // The payees' second bank: Itaú when the layout's own bank is Bradesco.
    SlipAmounts()
        : BancoRemessa(GetParam().banco, GetParam().gerador,
                       GetParam().banco.codigo_banco == 237
                           ? fixtures::Bank{.codigo_banco = 341, .nome = "Banco Itau", .codigo_ispb = "60701190"}
                           : fixtures::Bank{.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"}) {}
};

// Paid on 22/12/2025, a Monday.
TEST_P(SlipAmounts, NominalLessDiscountPlusSurchargeIsTheAmountPaid) {
    const Leiaute& l = GetParam();
    struct Caso {
        const char* nome;
        TDateTime vencimento;
        double despesas, multa, mora_diaria, abatimento = 0;
    };
    const Caso casos[] = {
        {"3 dias, despesas, multa e juros", 46010, 0.25, 2.00, 0.50},
        {"3 dias, multa e juros", 46010, 0, 2.00, 0.50},
        {"3 dias, só juros", 46010, 0, 0, 0.50},
        {"10 dias, multa e juros", 46003, 0, 2.00, 0.50},
        {"sábado pago na segunda", 46011, 0, 20.00, 8.00},
        {"domingo pago na segunda, com despesas", 46012, 0.25, 20.00, 8.00},
        {"no dia, com despesas", 46013, 0.25, 2.00, 0.50},
        {"3 dias, abatimento, multa e juros", 46010, 0, 2.00, 0.50, 1.00},
        {"no dia, com abatimento", 46013, 0, 2.00, 0.50, 1.00},
    };
    const int64_t lote = novo_lote();
    std::map<long long, const Caso*> por_valor;  // each case's amount paid, in cents
    long long centavos = 10000;
    for (const Caso& k : casos) {
        fixtures::Title t{.valor = centavos / 100.0, .data_vencimento = k.vencimento,
                          .data_vencimento_original = k.vencimento, .multa = k.multa, .mora_diaria = k.mora_diaria,
                          .abatimento = k.abatimento, .despesas = k.despesas, .modalidade_pagamento = l.modalidade,
                          .finalidade_doc = l.finalidade, .tipo_documento = l.tipo_documento};
        add(lote, t, kBoleto);
        por_valor[centavos] = &k;
        centavos += 100;
    }
    person.expect_dialog(Containing("gerado"), mtInformation, mrOk);
    const bool gerado = gera_banco(lote);
    for (const auto& m : log_in_order()) ADD_FAILURE() << m;  // an item refused
    ASSERT_TRUE(gerado);
    const auto lines = linhas(l.arquivo);
    size_t vistos = 0;
    long long acrescimos = 0, descontos = 0;
    for (const Line& d : lines) {
        if (l.detalhe ? d.bytes.at(0) != l.detalhe
                      : d.bytes.at(7) != '3' || slice(d, 14, 1) != "J" || slice(d, 18, 2) == "52")
            continue;
        const auto valor = [&](int inicio, int largura) { return std::stoll(slice(d, inicio, largura)); };
        const auto caso = por_valor.find(valor(l.pago, l.largura));
        ASSERT_NE(caso, por_valor.end()) << d.bytes;
        SCOPED_TRACE(caso->second->nome);
        ++vistos;
        EXPECT_EQ(valor(l.nominal, l.largura_nominal ? l.largura_nominal : l.largura) - valor(l.desconto, l.largura) +
                      valor(l.acrescimo, l.largura),
                  valor(l.pago, l.largura))
            << d.bytes;
        acrescimos += valor(l.acrescimo, l.largura);
        descontos += valor(l.desconto, l.largura);
    }
    EXPECT_EQ(vistos, std::size(casos));
    EXPECT_GT(acrescimos, 0) << "no case was charged a surcharge";
    EXPECT_GT(descontos, 0) << "no case was given a discount";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SlipAmounts, ::testing::ValuesIn(kLeiautes),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace slip_amounts_test
