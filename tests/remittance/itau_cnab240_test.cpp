// Itaú's CNAB 240 remittance: one payment holding an item of every kind the layout writes, each
// kind a batch of its own; the records each kind writes, their key fields at their positions,
// the three forms of the batch trailer and the file trailer.
#include <gtest/gtest.h>

#include <map>

#include "itau_fixture.h"
#include "platform/core/SysUtils.h"
#include "bankfile/format.h"

namespace itau_cnab240_test {

using namespace itau_test;
using ui::Containing;

namespace {

// Every title owes 100.00, is three days late at 0.50 a day (VALOR_MORA 1.50) with a fine of
// 2.00 and expenses of 0.25, and has a rebate of 1.00 and a discount of 4.00 up to the payment
// date. Rule set B: surcharge 0.25 + 2.00 = 2.25 (expenses first, then the fine), discount
// 1.00 + 4.00 = 5.00. Every kind pays VALOR_BRUTO, 100.00; the nominal value of slips and bills
// and the principal of taxes are 100.00 - 2.25 + 5.00 = 102.75.
fixtures::Title titulo(const std::string& kind) {
    return {.valor = 100.00, .data_vencimento = 46010, .data_vencimento_original = 46010, .data_desconto = 46013,
            .desconto = 4.00, .multa = 2.00, .mora_diaria = 0.50, .abatimento = 1.00, .despesas = 0.25,
            .modalidade_pagamento = kind};
}

using Colunas = std::vector<std::pair<std::string, Variant>>;

struct Tipo {
    std::string kind;
    std::string registros;  // segments of its item, in order
    fixtures::Title t;
    Colunas colunas;
};

fixtures::Title no_itau(fixtures::Title t) {
    t.codigo_banco_fornecedor = 341;
    t.conta_corrente_fornecedor = "55566";
    t.digito_conta_fornecedor = "7";
    return t;
}
fixtures::Title digito(fixtures::Title t, std::string d) {
    t.digito_conta_fornecedor = std::move(d);
    return t;
}
fixtures::Title pix(fixtures::Title t) {
    t.tipo_chave = "02";
    t.chave_pix = "pagamentos@fornecedor.com.br";
    return t;
}
fixtures::Title linha(fixtures::Title t) {
    t.linha_digitavel_boleto = "836200000005667800481000180975657313001589636081";
    return t;
}

const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("São Paulo Comércio")}};
Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Colunas kVeiculo = mais(kContribuinte, {{"EXERCICIO", Variant("2025")}, {"RENAVAM", Variant("123456789")},
                                              {"UNIDADE_FEDERATIVA", Variant("PR")}, {"CODIGO_MUNICIPIO", Variant("7535")},
                                              {"PLACA", Variant("ABC1D23")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")}});
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
                         {"CNPJ_CPF_SACADOR", Variant("123.456.789-09")}, {"RAZAO_SOCIAL_SACADOR", Variant("José Sacador")}};

std::vector<Tipo> tipos(int64_t gps) {
    return {
        {"01", "AB", no_itau(titulo("01")), {}},
        {"02", "AB", no_itau(titulo("02")), {}},
        {"03", "AB", digito(titulo("03"), "7"), {}},
        {"05", "AB", titulo("05"), {}},
        {"06", "AB", titulo("06"), {}},
        {"07", "AB", titulo("07"), {}},
        {"10", "AB", no_itau(titulo("10")), {}},
        {"41", "AB", titulo("41"), {}},
        {"43", "AB", titulo("43"), {}},
        {"60", "AB", titulo("60"), {}},
        {"45", "AB", pix(titulo("45")), {}},
        {"47", "ABJJ", titulo("47"),
         {{"PIX_QRCODE", Variant("00020126580014br.gov.bcb.pix")}, {"CHAVE_PIX", Variant("chave-aleatoria-1234")}}},
        {"13", "O", linha(titulo("13")), {{"NOME_CONTRIBUINTE", Variant("Companhia de Agua")}}},
        {"19", "O", linha(titulo("19")), {}},
        {"28", "O", linha(titulo("28")), {}},
        {"16", "NB", titulo("16"),
         mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("0220")}, {"EXERCICIO", Variant("30112025")},
                              {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}})},
        {"17", "NB", titulo("17"),
         mais(kContribuinte, {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(gps)}, {"EXERCICIO", Variant("112025")}})},
        {"18", "NB", titulo("18"),
         mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("6106")}, {"EXERCICIO", Variant("30112025")},
                              {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)}})},
        {"22", "NB", titulo("22"),
         mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("0462")}, {"EXERCICIO", Variant("112025")},
                              {"INSCRICAO_ESTADUAL", Variant("110.042.490.114")}, {"VALOR_HONORARIO", Variant(3.00)}})},
        {"25", "NB", titulo("25"), kVeiculo},
        {"27", "NB", titulo("27"), kVeiculo},
        {"30", "JJB", no_itau(titulo("30")), kBoleto},
        {"31", "JJB", titulo("31"), kBoleto},
    };
}

std::string b(size_t n) { return std::string(n, ' '); }
std::string z(size_t n) { return std::string(n, '0'); }
std::string pad(const std::string& s, size_t n) { return s + b(n - s.size()); }

class ItauCnab240 : public ItauRemessa {};

TEST_F(ItauCnab240, EveryKindWritesItsRecordsWithTheirKeyFieldsAndTrailers) {
    const int64_t lote = novo_lote();
    const int64_t gps = fixtures::add_gps_code(*c, "2100");
    std::map<std::string, int64_t> itens;
    for (const Tipo& t : tipos(gps)) itens[t.kind] = add(lote, t.t, t.colunas).item;

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    EXPECT_EQ(batch_state(lote), "E PG151200 1");

    const auto lines = linhas();
    for (const Line& l : lines) ASSERT_EQ(l.bytes.size(), 240u) << "line " << l.number;
    const auto lotes = por_modalidade(lines);
    ASSERT_EQ(lotes.size(), 23u);
    for (const Tipo& t : tipos(gps)) {
        const Lote& l = lotes.at(t.kind);
        std::string segmentos;
        for (const Line* d : l.detalhes) segmentos += d->bytes.substr(13, 1);
        EXPECT_EQ(segmentos, t.registros) << "kind " << t.kind;
        ASSERT_NE(l.trailer, nullptr) << "kind " << t.kind;
        // Record numbers run 1, 2, ... through the batch; its trailer counts header, details, itself.
        for (size_t i = 0; i < l.detalhes.size(); ++i)
            EXPECT_EQ(l.detalhes[i]->bytes.substr(8, 5), CompletaZerosEsquerda(std::to_string(i + 1), 5)) << t.kind;
        EXPECT_EQ(l.trailer->bytes.substr(17, 6), CompletaZerosEsquerda(std::to_string(l.detalhes.size() + 2), 6));
    }

    const std::string empresa = "2" "11222333000181" + b(20) + "01234" " " "000000098765" " " "4" +
                                pad("SAO PAULO COMERCIO LTDA", 30);
    const std::string seu = "ITEM";  // the item's number, blanks right 20
    const std::string favorecido = pad("FORNECEDOR EXEMPLO SA", 30);
    const std::string P = "000000000010275", bruto = "000000000010000";
    struct Esperado {
        std::string kind;
        int registro;  // 0 the batch header, 1.. its details, -1 its trailer
        int inicio;
        std::string texto;
    };
    const Esperado esperados[] = {
        {"01", 0, 1, "34100011C0101040 " + empresa},
        {"01", 0, 143, pad("RUA DAS FLORES 100", 30) + "00000" + b(15) + pad("CURITIBA", 20) + "80010" "000" "PR"},
        // Credit to an Itaú account: its own account block; the bare item number; currency 009.
        {"01", 1, 1, "3410001300001A000" "00034100321 000000055566 7" + favorecido},
        {"01", 1, 74, seu},
        {"01", 1, 94, "22122025" "009" + z(15) + bruto},
        {"01", 1, 204, "04252011000110" + b(12) + "0" + b(10)},
        {"01", 2, 14, "B" + b(3) + "2" "04252011000110" + pad("AVENIDA SAO JOAO 500", 30)},
        {"01", 2, 118, "86000000" "PR" + pad("CONTAS@FORNECEDOR.COM.BR", 100)},
        {"02", 1, 18, "00034100321 000000000000 0"},
        {"10", 1, 18, "00034100321 000000000000 0"},
        // Another bank: five-digit agency, twelve-digit account, the digit in one or two places.
        {"03", 1, 18, "00023700321 000000555666 7"},
        {"05", 1, 18, "00023700321 00000055566612"},
        // PIX transfer: no account, the ISPB block; the key and its type in segment B.
        {"45", 1, 18, "009" + b(23)},
        {"45", 1, 105, "60746948" "04" "00000" + bruto},
        {"45", 2, 15, "02 "},
        {"45", 2, 128, pad("PAGAMENTOS@FORNECEDOR.COM.BR", 100)},
        // PIX QR code: A, B, then J without bar code and J-52 with the code and the key as given.
        {"47", 1, 105, "60746948" "04" "00000" + bruto},
        {"47", 3, 14, "J000" + z(44)},
        {"47", 3, 100, bruto + "000000000000500" "000000000000225" "22122025" + bruto},
        {"47", 4, 14, "J000" "52"},
        {"47", 4, 132, pad("00020126580014br.gov.bcb.pix", 77) + pad("chave-aleatoria-1234", 32)},
        {"47", -1, 18, "000006" "000000000000010000" + z(18)},
        // Slip: the bar code from its stored parts; P as its value, the stored interest and fine,
        // VALOR_BRUTO paid.
        {"30", 1, 14, "J000" "34197123400000100001570000000012345678901234" + favorecido + "19122025"},
        {"30", 1, 100, P + "000000000000500" "000000000000225" "22122025" + bruto + z(15) + seu},
        {"30", 2, 14, "J000" "52" "2" "011222333000181" + pad("EMPRESA PAGADORA", 40) + "2" "004252011000110"},
        {"30", 2, 132, "1" "000012345678909" + pad("JOSE SACADOR", 40) + b(53)},
        {"30", 3, 14, "B"},
        {"30", -1, 18, "000005" "000000000000010000" + z(18) + b(171)},
        {"31", 1, 18, "237971234"},
        // Bill: the typeable line, the name as stored, P foreseen, VALOR_BRUTO paid.
        {"13", 1, 14, "O000" "836200000005667800481000180975657313001589636081" + pad("Companhia de Agua", 30)},
        {"13", 1, 96, "19122025" "REA" + P + bruto + "22122025" + z(15) + b(15) + seu},
        {"13", -1, 18, "000003" "000000000000010000" "000000000010000" + b(174)},
        // DARF: revenue code, contributor, period, reference, principal (VALOR_BRUTO less the
        // surcharge: the form has no discount), surcharge, VALOR_BRUTO.
        {"16", 1, 14, "N000" "02" "0220" "2" "11222333000181" "30112025" "00000000000012345"},
        {"16", 1, 64, "00000000009775" + z(14) + "00000000000225" "00000000010000" "19122025" "22122025" + b(30)},
        {"16", 1, 166, pad("SAO PAULO COMERCIO", 30) + seu + b(25)},
        {"16", 2, 14, "B" + b(18) + pad("AVENIDA SAO JOAO 500", 30)},
        {"16", 2, 118, "86000000" "PR" + b(113)},
        {"16", -1, 18, "000004" "00000000010000" + z(14) + "00000000000225" "00000000010000" + b(161)},
        // GPS: its payment code and competence; the trailer repeats the sum paid at 38-51.
        {"17", 1, 14, "N000" "01" "2100" "112025" "11222333000181" "00000000009775" "00000000000225" + z(14) +
                          "00000000010000" "22122025"},
        {"17", -1, 24, "00000000010000" "00000000010000" "00000000000225" "00000000010000"},
        // DARF Simples: gross revenue and the principal's share in it (98.00 / 41100 = 0.24%); the
        // principal is VALOR_BRUTO less the fine and interest charged (rule B with expenses: the
        // fine, no interest), not the interest stored.
        {"18", 1, 14, "N000" "03" "6106" "2" "11222333000181" "30112025" "004110000" "0024" + b(4)},
        {"18", 1, 64, "00000000009800" "00000000000200" + z(14) + "00000000010000"},
        // GARE: state registration, the interest and the fine apart; phone, surcharge and fee in B.
        {"22", 1, 14, "N000" "05" "0462" "2" "11222333000181" "110042490114" + z(13) + "112025" + z(13)},
        {"22", 1, 83, "00000000009800" + z(14) + "00000000000200" "00000000010000" "19122025" "22122025"},
        {"22", 2, 128, pad("4333334444", 11) + "00000000000225" "00000000000300" + b(74)},
        // IPVA and DPVAT: no revenue code, the vehicle, the tax as VALOR_BRUTO plus the discount; the
        // IPVA trailer sums the discounts.
        {"25", 1, 14, "N000" "07" + b(4) + "2" "11222333000181" "2025" "123456789" "PR" "07535" "0000123" "1"},
        {"25", 1, 67, "00000000010500" "00000000000500" "00000000010000" "19122025" "22122025"},
        {"25", -1, 24, "00000000010000" "00000000000500" + z(14) + "00000000010000"},
        {"27", 1, 14, "N000" "08"},
        {"27", -1, 24, "00000000010000" + z(14) + z(14)},
        {"60", -1, 18, "000004" "000000000000010000" + z(18)},
    };
    for (const Esperado& e : esperados) {
        const Lote& l = lotes.at(e.kind);
        const Line* line = e.registro == 0 ? l.header : e.registro < 0 ? l.trailer : l.detalhes.at(size_t(e.registro - 1));
        std::string texto = e.texto;
        for (size_t p; (p = texto.find(seu)) != std::string::npos;)
            texto.replace(p, seu.size(), pad(std::to_string(itens.at(e.kind)), 20));
        EXPECT_EQ(slice(*line, e.inicio, int(Length(texto))), texto)
            << "kind " << e.kind << ", record " << e.registro << ", from position " << e.inicio;
    }

    // File header and trailer: 23 batches; 1 + 23 * 2 + 47 details + 1 records.
    EXPECT_EQ(slice(lines.front(), 1, 240), "34100000" + b(6) + "080" + empresa + pad("BANCO ITAU SA", 30) + b(10) +
                                                "1" "15122025" "120000" + z(14) + b(69));
    EXPECT_EQ(slice(lines.back(), 1, 240), "34199999" + b(9) + "000023" "000095" + b(211));
}

// A title whose due date was moved (due 19/12, first due 12/12) and payees whose agencies and
// accounts carry more leading zeros than their fields: the agency and account lose only the
// extra zeros, in the Itaú account's four and five digits as in another bank's five and twelve;
// the slip's J carries the due date.
TEST_F(ItauCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title itau = no_itau(titulo("01"));
    itau.data_vencimento_original = 46003;
    itau.codigo_agencia_fornecedor = "07307";
    itau.conta_corrente_fornecedor = "0055566";
    fixtures::Title outro = digito(titulo("03"), "7");
    outro.data_vencimento_original = 46003;
    outro.codigo_agencia_fornecedor = "007307";
    outro.conta_corrente_fornecedor = "0000123456789";
    fixtures::Title boleto = titulo("31");
    boleto.data_vencimento_original = 46003;
    add(lote, itau);
    add(lote, outro);
    add(lote, boleto, kBoleto);
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    const auto lines = linhas();
    const auto lotes = por_modalidade(lines);
    EXPECT_EQ(slice(*lotes.at("01").detalhes.at(0), 18, 26), "000" "341" "0" "7307" " " "0000000" "55566" " " "7");
    EXPECT_EQ(slice(*lotes.at("03").detalhes.at(0), 18, 26), "000" "237" "07307" " " "000123456789" " " "7");
    EXPECT_EQ(slice(*lotes.at("31").detalhes.at(0), 92, 8), "19122025");
}

// A slip's J: nominal - discount + surcharge is the amount paid, the surcharge being what the
// rule set charged on the payment day (22/12, a Monday: a slip due on the weekend is on time).
TEST_F(ItauCnab240, ASlipsAmountsAddUpToWhatIsPaid) {
    struct Caso {
        const char* nome;
        TDateTime vencimento;
        double despesas, multa, mora_diaria;
        const char* acrescimo;
    };
    const Caso casos[] = {
        {"3 dias, despesas, multa e juros", 46010, 0.25, 2.00, 0.50, "000000000000225"},
        {"3 dias, multa e juros", 46010, 0, 2.00, 0.50, "000000000000350"},
        {"3 dias, só juros", 46010, 0, 0, 0.50, "000000000000150"},
        {"sábado pago na segunda", 46011, 0, 20.00, 8.00, "000000000000000"},
        {"domingo pago na segunda, com despesas", 46012, 0.25, 20.00, 8.00, "000000000000025"},
        {"no dia, com despesas", 46013, 0.25, 2.00, 0.50, "000000000000025"},
    };
    const int64_t lote = novo_lote();
    std::map<std::string, const Caso*> por_item;
    for (const Caso& k : casos) {
        fixtures::Title t = titulo("31");
        t.data_vencimento = t.data_vencimento_original = k.vencimento;
        t.despesas = k.despesas;
        t.multa = k.multa;
        t.mora_diaria = k.mora_diaria;
        t.data_desconto = 0;
        t.desconto = 0;
        por_item[pad(std::to_string(add(lote, t, kBoleto).item), 20)] = &k;
    }
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    const auto lines = linhas();
    const auto lotes = por_modalidade(lines);
    size_t vistos = 0;
    for (const Line* d : lotes.at("31").detalhes) {
        if (slice(*d, 14, 1) != "J" || slice(*d, 18, 2) == "52") continue;
        const Caso& k = *por_item.at(slice(*d, 183, 20));
        SCOPED_TRACE(k.nome);
        ++vistos;
        const auto centavos = [&](int inicio) { return std::stoll(slice(*d, inicio, 15)); };
        EXPECT_EQ(slice(*d, 130, 15), k.acrescimo);
        EXPECT_EQ(centavos(100) - centavos(115) + centavos(130), centavos(153));
        EXPECT_EQ(centavos(153), 10000);
    }
    EXPECT_EQ(vistos, std::size(casos));
}

// The trailer sums what its batch's items carry: the amounts paid (VALOR_BRUTO, as the file
// check totals), the surcharges its records write (a vehicle tax has no field for one, so its
// title's surcharge is not summed) and the IPVA discounts.
TEST_F(ItauCnab240, ABatchTrailerSumsItsItems) {
    const int64_t lote = novo_lote();
    add(lote, titulo("25"), kVeiculo);
    add(lote, {.valor = 50.00, .modalidade_pagamento = "25"}, kVeiculo);

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_itau(lote));
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(slice(lines[4], 9, 6) + slice(lines[4], 67, 14), "00003N" "00000000005000");
    EXPECT_EQ(slice(lines[6], 18, 62), "000006" "00000000015000" "00000000000500" "00000000000000" "00000000015000");
    EXPECT_EQ(slice(lines[7], 18, 12), "000001" "000008");
}

}  // namespace

}  // namespace itau_cnab240_test
