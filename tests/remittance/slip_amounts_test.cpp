// A slip's segment J in every CNAB 240 layout that writes a surcharge there: nominal - discount
// + surcharge is the amount paid, over days late (a due date on the weekend paid on the Monday
// after is on time), expenses, fine and daily interest.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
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
    // Where J's amounts start, and their width.
    int nominal = 100, desconto = 115, acrescimo = 130, pago = 153, largura = 15;
    const char* finalidade = "01";
    const char* arquivo = "PG151200.REM";  // the name the batch proposes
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
                          .abatimento = k.abatimento, .despesas = k.despesas, .modalidade_pagamento = "31", .finalidade_doc = l.finalidade};
        add(lote, t, kBoleto);
        por_valor[centavos] = &k;
        centavos += 100;
    }
    person.expect_dialog(Containing("gerado"), mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const auto lines = linhas(l.arquivo);
    size_t vistos = 0;
    long long acrescimos = 0;
    for (const Lote& b : lotes_do_arquivo(lines))
        for (const Line* d : b.detalhes) {
            if (slice(*d, 14, 1) != "J" || slice(*d, 18, 2) == "52") continue;
            const auto valor = [&](int inicio) { return std::stoll(slice(*d, inicio, l.largura)); };
            const auto caso = por_valor.find(valor(l.pago));
            ASSERT_NE(caso, por_valor.end()) << d->bytes;
            SCOPED_TRACE(caso->second->nome);
            ++vistos;
            EXPECT_EQ(valor(l.nominal) - valor(l.desconto) + valor(l.acrescimo), valor(l.pago)) << d->bytes;
            acrescimos += valor(l.acrescimo);
        }
    EXPECT_EQ(vistos, std::size(casos));
    EXPECT_GT(acrescimos, 0) << "no case was charged a surcharge";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SlipAmounts, ::testing::ValuesIn(kLeiautes),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace slip_amounts_test
