// Bradesco's CNAB 240 remittance: the records each kind writes with their key fields at their
// positions, the counts and sums of the trailers, the slip's bar code and its due factor, and
// the files the bank's own rules leave short or without details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bankfile/format.h"
#include "bradesco_fixture.h"
#include "platform/core/SysUtils.h"

namespace bradesco_cnab240_test {

using namespace bradesco_test;
using ui::Containing;

namespace {

const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("São Paulo Comércio")},
                               {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}};
Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"CARTEIRA", Variant("09")}, {"NOSSO_NUMERO", Variant("12345678901")},
                         {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
                         {"CNPJ_CPF_SACADOR", Variant("123.456.789-09")}, {"RAZAO_SOCIAL_SACADOR", Variant("José Sacador")}};
const Colunas kGare = mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("110.042.490.114")},
                                           {"CODIGO_DIVIDA_ATIVA", Variant("123")}, {"EXERCICIO", Variant("112025")},
                                           {"NUMERO_PARCELA_NOTIFICACAO", Variant("7")}});

fixtures::Title em(fixtures::Title t, int banco) {
    t.codigo_banco_fornecedor = banco;
    return t;
}
fixtures::Title poupanca(fixtures::Title t) {
    t.tipo_conta = "02";
    return t;
}
// Late by three days at 0.50 a day (VALOR_MORA 1.50) with a fine of 2.00 and expenses of 0.25,
// a rebate of 1.00 and a discount of 4.00 up to the payment date. Rule set A: surcharge
// 0.25 + 1.50 + 2.00 = 3.75, discount 1.00 + 4.00 = 5.00, face value 100.00 - 3.75 + 5.00 = 101.25.
fixtures::Title com_encargos(fixtures::Title t) {
    t.data_desconto = kPagamento;
    t.desconto = 4.00;
    t.multa = 2.00;
    t.mora_diaria = 0.50;
    t.abatimento = 1.00;
    t.despesas = 0.25;
    return t;
}

struct Tipo {
    std::string kind;
    std::string registros;  // segments of its item, in order ("J" twice: J and J-52)
    fixtures::Title t;
    Colunas colunas;
};

std::vector<Tipo> tipos(int64_t gps) {
    const std::string qr = "00020126580014br.gov.bcb.pix";
    return {
        {"01", "AB", com_encargos(titulo("01")), {}},
        {"02", "AB", titulo("02"), {}},
        {"03", "AB", em(titulo("03"), 341), {}},
        {"41", "AB", em(titulo("41"), 341), {}},
        {"43", "AB", poupanca(em(titulo("43"), 341)), {}},
        {"44", "AB", titulo("44"), {}},
        {"45", "ABJJ", titulo("45"), {{"TIPO_CHAVE", Variant("02")}, {"CHAVE_PIX", Variant("pagamentos@fornecedor.com.br")}}},
        {"47", "ABJJ", em(titulo("47"), 341),
         {{"TIPO_CHAVE", Variant("04")}, {"PIX_QRCODE", Variant(qr)}, {"CHAVE_PIX", Variant("chave-aleatoria-1234")},
          {"TIPO_PESSOA_PAGADOR", Variant("F")}, {"CNPJ_CPF_PAGADOR", Variant("123.456.789-09")}}},
        {"30", "JJ", com_encargos(titulo("30")), kBoleto},
        {"31", "JJ", titulo("31"), kBoleto},
        {"11", "OW", titulo("11"),
         mais(kContribuinte, {{"CODIGO_BARRA_BOLETO", Variant("85890000001000000481000180975657313001589636")},
                              {"DATA_VENCIMENTO_BOLETO", Variant::FromDate(46020)},
                              {"DATA_PAGAMENTO_BOLETO", Variant::FromDate(46013)},
                              {"NOSSO_NUMERO", Variant("NN-44")}, {"PAGAMENTO_FGTS", Variant("1")},
                              {"ID_FGTS", Variant("FGTS-0001")}, {"NUMERO_LACRE_CONECT_SOCIAL", Variant("4455")},
                              {"DIGITO_LACRE_CONECT_SOCIAL", Variant("7")}})},
        {"16", "N", titulo("16"),
         mais(kContribuinte, {{"EXERCICIO", Variant("30112025")}, {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")},
                              {"VALOR_OUTRAS_ENTIDADES", Variant(2.00)}})},
        {"17", "N", titulo("17"),
         mais(kContribuinte, {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(gps)}, {"EXERCICIO", Variant("112025")},
                              {"VALOR_OUTRAS_ENTIDADES", Variant(3.00)}})},
        {"18", "N", titulo("18"),
         mais(kContribuinte, {{"EXERCICIO", Variant("30112025")}, {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)}})},
        {"21", "N", titulo("21"),
         mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("12.345.678")}, {"EXERCICIO", Variant("112025")},
                              {"VALOR_OUTRAS_ENTIDADES", Variant(2.00)}})},
        {"22", "N", titulo("22"), mais(kGare, {{"VALOR_OUTRAS_ENTIDADES", Variant(2.00)}})},
        {"23", "N", titulo("23"), kGare},
        {"24", "N", titulo("24"), kGare},
    };
}

class BradescoCnab240 : public BradescoRemessa {};

// One credit gives file header, batch header, A, B, batch trailer and file trailer.
TEST_F(BradescoCnab240, OneCreditItemGivesSixRecords) {
    const int64_t lote = novo_lote();
    add(lote, titulo("01"));
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 6u);
    std::string tipos_registro;
    for (const Line& l : lines) {
        EXPECT_EQ(l.bytes.size(), 240u) << "line " << l.number;
        EXPECT_EQ(l.bytes.substr(0, 3), "237") << "line " << l.number;
        tipos_registro += l.bytes.substr(7, 1);
    }
    EXPECT_EQ(tipos_registro, "013359");
    EXPECT_EQ(lines[0].bytes.substr(171, 20), b(20));  // a batch not flagged PIX
    EXPECT_EQ(lines[1].bytes.substr(13, 3), "045");
    EXPECT_EQ(lines[2].bytes.substr(8, 6), "00001A");
    EXPECT_EQ(lines[3].bytes.substr(8, 6), "00002B");
    EXPECT_EQ(lines[4].bytes.substr(17, 24), "000004" "000000000000010000");
    EXPECT_EQ(lines[5].bytes.substr(17, 12), "000001" "000006");
    EXPECT_EQ(senha().QtdeRegistros, 6);
    EXPECT_EQ(senha().QtdeRegistrosControle, 4);
    EXPECT_EQ(senha().ValorTotalPagar, 100.00);
    EXPECT_EQ(senha().ValorTotalGerado, 100.00);
}

// A title whose due date was moved (due 19/12, first due 12/12) and whose payee's agency and
// account carry more leading zeros than their fields: the credit's A takes them without the
// extra zeros and its B the due date; the slip's J the first due date, which its slip shows.
TEST_F(BradescoCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title credito = titulo("01");
    credito.codigo_agencia_fornecedor = "000321";
    credito.conta_corrente_fornecedor = "0000000555666";
    credito.data_vencimento_original = 46003;
    fixtures::Title boleto = titulo("31");
    boleto.data_vencimento_original = 46003;
    add(lote, credito);
    add(lote, boleto, kBoleto);
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    const std::vector<Line> lines = linhas();
    const auto lotes = por_modalidade(lines);
    const Lote& a = lotes.at("01");
    ASSERT_EQ(a.segmentos(), "AB");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(23, 5), "00321");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(29, 12), "000000555666");
    EXPECT_EQ(a.detalhes[1]->bytes.substr(127, 8), "19122025");
    const Lote& j = lotes.at("31");
    ASSERT_EQ(j.segmentos(), "JJ");
    EXPECT_EQ(j.detalhes[0]->bytes.substr(91, 8), "12122025");
}

// The agreement code goes whole to the file header and as its first 9 characters, blank-padded,
// to the batch header; the account's digit is upper-cased.
// The batch header's nine places take an agreement code longer only by leading zeros without
// them, not zero-filled; one that would lose a digit or a letter is refused, no file written. The
// file header carries it as stored.
TEST_F(BradescoCnab240, TheBatchHeaderTakesTheAgreementWithoutItsExtraZerosOnly) {
    const int64_t conta = fixtures::add_account(*c, {.codigo_banco = 237, .digito_conta = "x",
                                                     .codigo_convenio_pagfor = "0000453401",
                                                     .diretorio_remessa = pasta()});
    int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kPagamento});
    add(lote, titulo("01"));
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].bytes.substr(32, 20), pad("0000453401", 20));
    EXPECT_EQ(lines[1].bytes.substr(32, 20), pad("000453401", 20));
    EXPECT_EQ(lines[0].bytes.substr(70, 2), "X ");
    EXPECT_EQ(lines[1].bytes.substr(70, 2), "X ");

    c->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET CODIGO_CONVENIO_PAGFOR = 'ABC1234567890'"
               " WHERE SEQUENCIAL_CONTA_CORRENTE = :1",
               {Variant::FromInt64(conta)});
    lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kPagamento});
    add(lote, titulo("01"));
    person.expect_dialog(Containing("não foi gerado: Registro header de lote, campo CODIGO_CONVENIO_PAGAMENTO "
                                    "(posições 33-41): o valor 'ABC1234567890' tem 13 caracteres e não cabe em 9"),
                         mtError, mrOk);
    EXPECT_FALSE(gera(lote));
    EXPECT_EQ(files().size(), 1u);
    EXPECT_EQ(batch_state(lote), "A - 1");  // the account's sequence of the first file
}

TEST_F(BradescoCnab240, EveryKindWritesItsRecordsWithTheirKeyFieldsAndTrailers) {
    const int64_t lote = novo_lote(1);
    const int64_t gps = fixtures::add_gps_code(*c, "2100");
    std::map<std::string, int64_t> itens;
    for (const Tipo& t : tipos(gps)) itens[t.kind] = add(lote, t.t, t.colunas).item;

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    EXPECT_TRUE(log_rows().empty());
    EXPECT_EQ(batch_state(lote), "E PG151200 1");

    const std::vector<Line> lines = linhas();
    for (const Line& l : lines) ASSERT_EQ(l.bytes.size(), 240u) << "line " << l.number;
    const auto lotes = por_modalidade(lines);
    ASSERT_EQ(lotes.size(), tipos(gps).size());
    for (const Tipo& t : tipos(gps)) {
        const Lote& l = lotes.at(t.kind);
        EXPECT_EQ(l.segmentos(), t.registros) << "kind " << t.kind;
        ASSERT_NE(l.trailer, nullptr) << "kind " << t.kind;
        // Record numbers run 1, 2, ... through the batch; its trailer counts header, details,
        // itself, and sums the item's VALOR_BRUTO once.
        for (size_t i = 0; i < l.detalhes.size(); ++i)
            EXPECT_EQ(l.detalhes[i]->bytes.substr(8, 5), CompletaZerosEsquerda(std::to_string(i + 1), 5)) << t.kind;
        EXPECT_EQ(l.trailer->bytes.substr(17, 24),
                  CompletaZerosEsquerda(std::to_string(l.detalhes.size() + 2), 6) + "000000000000010000")
            << "kind " << t.kind;
    }
    EXPECT_EQ(lines.back().bytes.substr(17, 12),
              CompletaZerosEsquerda(std::to_string(lotes.size()), 6) +
                  CompletaZerosEsquerda(std::to_string(lines.size()), 6));

    const std::string empresa = "2" "11222333000181" + pad("000123", 20) + "01234" "5" "000000098765" "4 " +
                                pad("EMPRESA PAGADORA LTDA", 30);
    auto seu = [&](const std::string& kind) { return pad("D" + std::to_string(itens.at(kind)), 20); };
    const std::string favorecido = pad("FORNECEDOR EXEMPLO SA", 30);
    const std::string bruto = "000000000010000";
    struct Esperado {
        std::string kind;
        int registro;  // -2 the file header, 0 the batch header, 1.. its details, -1 its trailer
        int inicio;
        std::string texto;
    };
    const std::vector<Esperado> esperados = {
        {"01", -2, 1, "23700000" + b(9) + empresa + pad("BANCO BRADESCO", 30) + b(10) + "1" "15122025"},
        {"01", -2, 158, "000001" "089" "01600" + pad("PIX", 20) + b(49)},
        {"01", 0, 8, "1C0101045 " + empresa + b(40) + pad("RUA DAS FLORES 100", 30)},
        {"01", 0, 33, pad("000123", 20)},
        {"01", 0, 193, pad("CURITIBA", 20) + "80010" "000" "PR" "01" + b(16)},
        {"30", 0, 12, "30040 "},
        {"11", 0, 12, "11012 "},
        {"16", 0, 12, "16012 "},
        // Credit at Bradesco: clearing "000", the payee's account, the item, the gross value.
        {"01", 1, 14, "A000" "000" "237" "00321" "7" "000000555666" "12" + favorecido + seu("01")},
        {"01", 1, 94, "22122025" "BRL" + z(15) + bruto + b(20) + z(8) + z(15) + b(40)},
        {"01", 1, 218, b(12) + "0" + b(10)},
        // Segment B of a credit: the address block, then the amounts by rule set A.
        {"01", 2, 14, "B" + b(3) + "2" "04252011000110" + pad("AV. BRASIL 500", 30) + b(20) + pad("INDUSTRIAL", 15) +
                          pad("LONDRINA", 20) + "86000" "000" "PR"},
        {"01", 2, 128, "19122025" + bruto + "000000000000100" "000000000000500" "000000000000150" + z(15) + b(15) +
                           "0" + b(14)},
        {"02", 1, 18, "000"},
        // DOC and TED to another bank: their clearing codes, finality and account type.
        {"03", 1, 18, "700" "341"},
        {"03", 1, 218, "01" + b(5) + "CC" + b(3) + "0"},
        {"41", 1, 18, "018"},
        {"41", 1, 218, b(2) + "00001" "CC"},
        {"43", 1, 218, b(2) + "00001" "PP"},
        {"44", 1, 18, "000"},
        // PIX transfer: no account, the payee's data; the key's type and the key in B; a J of
        // no bar code and a J-52 of movement "01" and no drawer.
        {"45", 1, 18, "009" + b(23) + favorecido},
        {"45", 1, 178, pad("04252011000110" "60746948" "CC", 40) + b(12) + "0"},
        {"45", 2, 15, "02 " "2" "04252011000110" + pad("AV. BRASIL 500", 30) + pad("04252011000110" "60746948" "CC", 65)},
        {"45", 2, 128, pad("pagamentos@fornecedor.com.br", 99) + b(14)},
        {"45", 3, 14, "J000" + z(44) + favorecido + "19122025" + bruto},
        {"45", 3, 153, bruto},
        {"45", 4, 14, "J 0152" "2" + z(15)},
        {"45", 4, 132, b(109)},
        // PIX by QR code to another bank: the code in B, the code and the key in J-52.
        {"47", 1, 18, "009" + b(23)},
        {"47", 2, 15, "04 " "2" "04252011000110" + pad("00020126580014br.gov.bcb.pix", 30)},
        {"47", 3, 14, "J000" + z(44)},
        {"47", 4, 14, "J 0152" "1" "000012345678909"},
        {"47", 4, 132, pad("00020126580014br.gov.bcb.pix", 79) + pad("chave-aleatoria-1234", 30)},
        // Slip with its value: the stored parts; the face value, discount and surcharge of rule
        // set A, the gross value paid; the item and the index; J-52's payer, payee and drawer.
        {"30", 1, 14, "J000" "23797123400000100001570000000012345678901234" + favorecido + "19122025"},
        {"30", 1, 100, "000000000010125" "000000000000500" "000000000000375" "22122025" + bruto + z(15) + seu("30") +
                           b(20) + "09" + b(16)},
        {"30", 2, 14, "J 0052" "2" "011222333000181" + pad("EMPRESA PAGADORA", 40) + "2" "004252011000110" + pad(
                          "FORNECEDOR EXEMPLO SA", 40)},
        {"30", 2, 132, "1" "000012345678909" + pad("JOSE SACADOR", 40) + b(53)},
        // Bill with bar code, and its FGTS seal in W with the tax data.
        {"11", 1, 14, "O000" "85890000001000000481000180975657313001589636" + favorecido + "29122025" "22122025" + bruto +
                          seu("11") + pad("NN-44", 20) + b(78)},
        {"11", 2, 14, "W11" + b(160) + "01" + pad("0220", 6) + "2 " + pad("11222333000181", 14) + pad("FGTS-0001", 16) +
                          "000004455" "07" + b(13)},
        // Taxes: the item, the taxpayer (upper-cased before its accents go, so "ã" stays a
        // small "a"), the payment date and value, then each form's own data. The interest of a
        // DARF, a DARJ or a GARE adds the other entities' share to the mora; the principal is
        // what the amount paid leaves of them, so the form adds up to it.
        {"16", 1, 14, "N000" + seu("16") + b(20) + pad("SAO PAULO COMERCIO", 30) + "22122025" + bruto},
        {"16", 1, 111, pad("0220", 6) + "02" "11222333000181" "16" "30112025" + pad("12345", 17) +
                           "000000000009800" "000000000000000" "000000000000200" "19122025" + b(28)},
        {"17", 1, 111, pad("0220", 6) + "02" "11222333000181" "17" "112025" "000000000009700" "000000000000300" + z(15) +
                           b(55)},
        {"18", 1, 111, pad("0220", 6) + "02" "11222333000181" "18" "30112025" "000000004110000" "0000024" + bruto +
                           z(15) + z(15) + b(31)},
        {"21", 1, 111, pad("0220", 6) + "02" "11222333000181" "12345678" "0000000020251001" "000000000009800" + z(15) +
                           "000000000000200" + z(15) + "19122025" "112025" + b(10)},
        {"22", 1, 111, pad("0220", 6) + "02" "11222333000181" "22" "19122025" "110042490114" "0000000000123" "112025"
                           "0000000000007" "000000000009800" "00000000000200" + z(14) + b(11)},
        {"24", 1, 133, "24"},
        {"30", -1, 8, "5" + b(9) + "000004" "000000000000010000" + z(18) + z(6) + b(175)},
    };
    for (const Esperado& e : esperados) {
        const Lote& l = lotes.at(e.kind);
        const Line* linha = e.registro == -2   ? &lines.front()
                            : e.registro == 0  ? l.header
                            : e.registro == -1 ? l.trailer
                                               : l.detalhes.at(static_cast<size_t>(e.registro - 1));
        EXPECT_EQ(linha->bytes.substr(static_cast<size_t>(e.inicio - 1), e.texto.size()), e.texto)
            << "kind " << e.kind << ", record " << e.registro << ", position " << e.inicio;
    }
}

// A slip stored without its value gets its bar code rebuilt: the factor from the original due
// date (restarting at 1000 on 22/02/2025, so it always has four digits), VALOR_BRUTO as its
// value and position 5 the general check digit of the 44 characters (computed apart: modulo 11
// with weights 2 to 9 from the right). A slip with its value keeps its stored digit and factor.
TEST_F(BradescoCnab240, SlipBarCodeTakesItsFactorFromTheDueDateOnlyWhenStoredWithoutValue) {
    const struct {
        TDateTime vencimento;
        double valor_documento;
        std::string barras;
    } casos[] = {
        {35710, 0, "23799" "0000" "0000010000" "1570000000012345678901234"},  // 07/10/1997
        {35711, 0, "23794" "0001" "0000010000" "1570000000012345678901234"},  // 08/10/1997
        {46012, 0, "23793" "1302" "0000010000" "1570000000012345678901234"},  // 21/12/2025
        {46012, 250.00, "23797" "1234" "0000025000" "1570000000012345678901234"},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> itens;
    for (const auto& k : casos) {
        fixtures::Title t = titulo("30");
        t.data_vencimento = t.data_vencimento_original = k.vencimento;
        Colunas colunas = kBoleto;
        colunas.push_back({"VALOR_DOCUMENTO", Variant(k.valor_documento)});
        colunas.erase(colunas.begin() + 2);  // kBoleto's own VALOR_DOCUMENTO
        itens.push_back(add(lote, t, colunas).item);
    }
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    const std::vector<Line> lines = linhas();
    const auto lotes = por_modalidade(lines);
    const Lote& l = lotes.at("30");
    ASSERT_EQ(l.segmentos(), "JJJJJJJJ");
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Line* j = nullptr;
        for (const Line* d : l.detalhes)
            if (d->bytes.substr(14, 1) == "0" && d->bytes.substr(182, 20) == pad("D" + std::to_string(itens[i]), 20)) j = d;
        ASSERT_NE(j, nullptr) << "case " << i;
        EXPECT_EQ(j->bytes.size(), 240u) << "case " << i;
        EXPECT_EQ(j->bytes.substr(17, 44), casos[i].barras) << "case " << i;
    }
}

TEST_F(BradescoCnab240, DarfSimplesWritesItsRateInHundredthsOfAPercent) {
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("18");
    t.valor = 150.00;
    add(lote, t, mais(kContribuinte, {{"EXERCICIO", Variant("30112025")},
                                      {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(10000.00)}}));
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].bytes.substr(142, 37), "000000001000000" "0000150" "000000000015000");
}

// Each pair of finality and kind is a batch of its own, numbered as Q_Lote lists them.
TEST_F(BradescoCnab240, KindsGoToTheirOwnBatchesInTheOrderOfQLote) {
    const int64_t lote = novo_lote();
    add(lote, titulo("45"), {{"TIPO_CHAVE", Variant("02")}, {"CHAVE_PIX", Variant("a@b.com")}});
    add(lote, em(titulo("41"), 341));
    std::vector<std::string> ordem;  // the kinds in Q_Lote's order, as the host's screen opens it
    {
        host::SendScreen tela(*c, lote);
        TQuery& q = *tela.screen().Q_Lote;
        q.Close();
        q.ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(lote);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) ordem.push_back(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString());
    }
    ASSERT_EQ(ordem.size(), 2u);

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    const auto lines = linhas();
    std::vector<std::string> lotes;
    for (const Line& l : lines) {
        if (l.bytes[7] == '1') lotes.push_back(l.bytes.substr(3, 4) + " " + l.bytes.substr(11, 2));
        // Every detail carries its batch's number.
        if (l.bytes[7] == '3') {
            EXPECT_EQ(l.bytes.substr(3, 4), lotes.back().substr(0, 4)) << "line " << l.number;
        }
    }
    EXPECT_EQ(lotes, (std::vector<std::string>{"0001 " + ordem[0], "0002 " + ordem[1]}));
}

// A batch holds 99,999 detail records at most, counted by what each item writes: a PIX item
// writes four (A, B, J and J-52), so 24,999 fit and the 25,000th is refused with its reason
// before anything is written.
TEST_F(BradescoCnab240, ABatchPast99999DetailsIsRefusedBeforeWriting) {
    const int64_t lote = novo_lote(1);
    const Colunas pix = {{"TIPO_CHAVE", Variant("02")}, {"CHAVE_PIX", Variant("pagamentos@fornecedor.com.br")}};
    c->start_transaction();
    const int64_t ultimo =
        fixtures::add_title_copies(*c, lote, add(lote, titulo("45"), pix).titulo, 24999).sequencial_titulo_pagar;
    c->commit();
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(ultimo) +
                              " O lote da modalidade 45 passaria de 99999 registros de detalhe: divida o pagamento em "
                              "mais de uma remessa!"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace bradesco_cnab240_test
