// Banco do Brasil's CNAB 240 remittance: the headers and trailers, the records each kind writes
// with their fields, the clearing code's rules, VALOR_BRUTO as the amount paid and summed while
// the slip's face value follows rule set A, the rebuilt bar code, the generator's checks, and the
// records the file check refuses.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/SysUtils.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"

namespace brasil_cnab240_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }
// An amount in cents, zero-filled to its field.
std::string m(int64_t cents, size_t width = 15) {
    const std::string d = std::to_string(cents);
    return z(width - d.size()) + d;
}
std::string pad(const std::string& s, size_t n) { return s + b(n - s.size()); }

Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A title of 100.00 due on Friday 12/12/2025, ten days before the payment (Monday 22/12/2025),
// with a fine of 2.00 and 0.05 a day of interest (VALOR_MORA 0.50), a rebate of 5.00 and a
// discount of 5.00 up to the payment date. Rule set A: surcharge 2.50, discount 10.00; the face
// value is 100.00 - 2.50 + 10.00 = 107.50.
fixtures::Title titulo(const std::string& kind, const std::string& servico = "01") {
    return {.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .data_desconto = 46013,
            .desconto = 5.00, .multa = 2.00, .mora_diaria = 0.05, .abatimento = 5.00,
            .modalidade_pagamento = kind, .finalidade_doc = servico, .tipo_pessoa_favorecido = "F",
            .cnpj_cpf_favorecido = "123.456.789-09"};
}
// A title of that value with no surcharge or discount.
fixtures::Title simples(const std::string& kind, double valor, const std::string& servico = "01") {
    fixtures::Title t = titulo(kind, servico);
    t.valor = valor, t.multa = 0, t.mora_diaria = 0, t.abatimento = 0, t.desconto = 0;
    return t;
}

const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("Contribuinte Exemplo")},
                               {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}, {"VALOR_OUTRAS_ENTIDADES", Variant(0.75)}};
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"NOSSO_NUMERO", Variant("NN-998877")},
                         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora Ltda")}, {"TIPO_PESSOA_PAGADOR", Variant("J")},
                         {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                         {"RAZAO_SOCIAL_SACADOR", Variant("Sacador Avalista")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
                         {"CNPJ_CPF_SACADOR", Variant("987.654.321-00")}};
const std::string kBarrasConta = "83620000000566780048100018097565731300158963";
const Colunas kFgts = {{"CODIGO_BARRA_BOLETO", Variant(kBarrasConta)}, {"PAGAMENTO_FGTS", Variant(1)},
                       {"CODIGO_RECEITA_TRIBUTO", Variant("0181")}, {"TIPO_CONTRIBUINTE", Variant("1")},
                       {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")}, {"ID_FGTS", Variant("1234567890123456")},
                       {"NUMERO_LACRE_CONECT_SOCIAL", Variant("123456789")}, {"DIGITO_LACRE_CONECT_SOCIAL", Variant("12")}};

// The company and its account in both headers: CNPJ, the agreement "000123" as nine characters and
// the product "0126", agency 1234-5, account 98765-4.
const std::string kEmpresa = "2" "11222333000181" "000000123" "0126" + b(7) + "01234" "5" "000000098765" "4" " " +
                             pad("EMPRESA PAGADORA LTDA", 30);

class BrasilCnab240 : public BancoRemessa {
protected:
    BrasilCnab240()
        : BancoRemessa({.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil",
                        .retorno = "ex_processar_retorno_brasil"},
                       &remittance::brasil::GeraPagamentoEletronico) {}

    // Generates the batch, expecting the file to be written, checked and recorded.
    std::vector<Line> gerado_ok(int64_t lote) {
        person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
        EXPECT_TRUE(gera_banco(lote));
        EXPECT_EQ(batch_state(lote).substr(0, 11), "E PG151200 ");
        return linhas();
    }
};

// Where each first record of an item carries the item number.
size_t referencia(char segmento) {
    switch (segmento) {
        case 'A': return 73;
        case 'J': return 182;
        case 'N': return 17;
        case 'O': return 122;
        default: return 0;
    }
}
// The item's records (by its number in its first record): that one and the details after it.
std::vector<const Line*> do_item(const std::vector<Line>& file, int64_t item) {
    for (size_t i = 0; i < file.size(); ++i) {
        const std::string& l = file[i].bytes;
        const size_t at = l.size() > 17 && l[7] == '3' && l.compare(14, 3, " 00") != 0 ? referencia(l[13]) : 0;
        if (at == 0 || ::Trim(l.substr(at, 20)) != std::to_string(item)) continue;
        std::vector<const Line*> out{&file[i]};
        for (size_t k = i + 1; k < file.size() && file[k].bytes.at(7) == '3' && referencia(file[k].bytes.at(13)) == 0;
             ++k)
            out.push_back(&file[k]);
        // A J-52 is a J of a blank at 15.
        if (out.size() == 1 && i + 1 < file.size() && file[i + 1].bytes.compare(13, 2, "J ") == 0)
            out.push_back(&file[i + 1]);
        return out;
    }
    return {};
}

TEST_F(BrasilCnab240, HeadersAndTrailersCarryTheAgreementTheVersionsAndTheCounts) {
    // The suppliers' documents are never checked: a wrong CNPJ under the switch passes.
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    fixtures::Title t = simples("01", 100.00);
    t.fornecedor = fixtures::add_supplier(*c, {.cgc = "04.252.011/0001-11"});
    add(lote, t);
    add(lote, simples("01", 50.00));
    add(lote, simples("31", 80.00, "98"), kBoleto);
    const std::vector<Line> file = gerado_ok(lote);
    std::string tipos;
    for (const Line& l : file) tipos += l.bytes.at(7);
    ASSERT_EQ(tipos, "0" "1" "3333" "5" "1" "33" "5" "9");
    EXPECT_EQ(file[0].bytes, "001" "0000" "0" + b(9) + kEmpresa + pad("BANCO DO BRASIL", 30) + b(10) +
                                 "1" "15122025" "120000" "000001" "030" "00000" + b(54) + "000" + b(12));
    EXPECT_EQ(file[1].bytes, "001" "0001" "1" "C" "01" "01" "020" " " + kEmpresa + b(40) +
                                 pad("RUA DAS FLORES 100", 30) + b(20) + pad("CURITIBA", 20) + "80010" "000" "PR" + b(18));
    EXPECT_EQ(file[7].bytes.substr(0, 17), "001" "0002" "1" "C" "98" "31" "020" " ");
    // A credit batch's trailer is blank from 60; a slip batch's keeps the zeros at 60-65.
    EXPECT_EQ(file[6].bytes, "001" "0001" "5" + b(9) + "000006" + m(15000, 18) + z(18) + b(181));
    EXPECT_EQ(file[10].bytes, "001" "0002" "5" + b(9) + "000004" + m(8000, 18) + z(18) + z(6) + b(175));
    EXPECT_EQ(file[11].bytes, "001" "9999" "9" + b(9) + "000002" "000012" "000000" + b(205));
    EXPECT_DOUBLE_EQ(gerado, 230.00);
}

// One item of every kind, each a batch of its own: the records it takes and their fields at
// their places; every record is 240 characters, every trailer counts its records and sums
// VALOR_BRUTO, and the file check accepts the file.
TEST_F(BrasilCnab240, EveryKindWritesItsRecordsWithTheirFields) {
    const int64_t lote = novo_lote();
    const Colunas gare = mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("110.042.490.114")},
                                              {"EXERCICIO", Variant("2025")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("7")}});
    const std::vector<std::tuple<std::string, std::string, std::string, Colunas>> kinds = {
        {"01", "01", "AB", {{"CODIGO_COMPENSACAO", Variant("000")}}},
        {"02", "01", "AB", {}},
        {"03", "01", "AB", {{"CODIGO_COMPENSACAO", Variant("018")}, {"VALOR_DOCUMENTO", Variant(6000.00)}}},
        {"04", "30", "AB", {}},
        {"05", "01", "AB", {}},
        {"10", "01", "AB", {}},
        {"30", "98", "JJ", kBoleto},
        {"31", "98", "JJ", kBoleto},
        {"11", "01", "OW", kFgts},
        {"16", "01", "N", mais(kContribuinte, {{"EXERCICIO", Variant("30112025")},
                                               {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}})},
        {"17", "01", "N", mais(kContribuinte, {{"EXERCICIO", Variant("112025")}})},
        {"18", "01", "N", mais(kContribuinte, {{"EXERCICIO", Variant("30112025")},
                                               {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)}})},
        {"21", "01", "N", mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("12.345.678")},
                                               {"EXERCICIO", Variant("2025")}})},
        {"22", "01", "N", gare},
        {"23", "01", "N", kContribuinte},
        {"24", "01", "N", kContribuinte},
    };
    std::map<std::string, int64_t> items;
    for (const auto& [kind, servico, segments, colunas] : kinds) items[kind] = add(lote, titulo(kind, servico), colunas).item;
    const std::vector<Line> file = gerado_ok(lote);

    const std::string bruto = m(10000), face = m(10750), pago = "22122025", vence = "12122025";
    auto seu = [&](const std::string& kind) { return pad(std::to_string(items[kind]), 20); };
    const std::string conta = "237" "00321" "7" "000000555666" "12";
    const std::string n_comum = "000220" "02" "11222333000181";
    struct Key {
        std::string kind;
        size_t record;  // among the item's records
        int pos;
        std::string field, expected;
    };
    const std::vector<Key> keys = {
        {"01", 0, 1, "bank, batch, type, seq, segment, movement, clearing", "001" "0001" "3" "00001" "A" "0" "00" "000"},
        {"01", 0, 21, "payee's bank, agency, digit, account, digits", conta},
        {"01", 0, 74, "item, payment date, currency, amount, zeros, notice",
         seu("01") + pago + "BRL" + z(15) + bruto + b(20) + z(8) + z(15) + b(52) + "0" + b(10)},
        {"01", 1, 1, "bank, batch, type, seq, segment, blanks, payee", "001" "0001" "3" "00002" "B" + b(3) +
                                                                           "1" "00012345678909"},
        {"01", 1, 118, "CEP, UF, due date, gross, stored rebate, discount, interest, zeros, blanks",
         "86000000" "PR" + vence + bruto + m(500) + m(1000) + m(50) + z(15) + b(30)},
        {"03", 0, 18, "TED of 6000.00: clearing 018, no agency digit", "018" "237" "00321" " " "000000555666"},
        {"04", 0, 18, "salary card: no clearing", "000" + conta},
        {"10", 0, 18, "payment order: no bank, agency or account", "000" + b(23)},
        {"31", 0, 14, "bar code as stored", "J" "0" "00" "23797123400000100001570000000012345678901234"},
        {"31", 0, 92, "due date, face value, discount, surcharge, date, gross, zeros",
         vence + face + m(1000) + m(250) + pago + bruto + z(15)},
        {"31", 0, 183, "item, NOSSO_NUMERO, index, blanks", seu("31") + pad("NN-998877", 20) + "09" + b(16)},
        {"31", 1, 1, "J-52 with the account's bank", "001" "0016" "3" "00002" "J" " " "00" "52"},
        {"31", 1, 20, "payer", "2" "011222333000181" + pad("EMPRESA PAGADORA LTDA", 40)},
        {"31", 1, 76, "payee", "1" "000012345678909"},
        {"31", 1, 132, "drawer", "1" "000098765432100" + pad("SACADOR AVALISTA", 40) + b(53)},
        {"11", 0, 14, "bill", "O" "0" "00" + kBarrasConta},
        {"11", 0, 92, "due date, date, gross, item", vence + pago + bruto + seu("11")},
        {"11", 1, 1, "W after it", "001" "0007" "3" "00002" "W" "1" "1" + b(160) + "01"},
        {"11", 1, 179, "receipt, payer, payer id, FGTS id, seal",
         "0181  1 " "11222333000181" "1234567890123456" "12345678912" + b(13)},
        {"16", 0, 14, "tax", "N" "0" "00" + seu("16") + b(20) + pad("CONTRIBUINTE EXEMPLO", 30) + pago + bruto},
        // Each form's principal is what the amount paid leaves of the fine, the interest and the
        // other entities beside it (a GPS's fine and interest in 171-185).
        {"16", 0, 111, "DARF", n_comum + "16" "30112025" + z(12) + "12345" + m(9675) + m(200) + m(75 + 50) + vence + b(28)},
        {"17", 0, 111, "GPS", n_comum + "17" "112025" + m(9675) + m(75) + m(250) + b(55)},
        {"18", 0, 133, "DARF Simples", "18" "30112025" + m(4110000) + "0000024" + m(9675) + m(200) + m(125) + b(31)},
        {"21", 0, 111, "DARJ", n_comum + "12345678" + z(12) + "1001" + m(9675) + z(15) + m(125) + m(200) + vence +
                                   "002025" + b(10)},
        {"22", 0, 111, "GARE", n_comum + "22" + vence + "110042490114" + z(13) + "002025" + z(12) + "7" + m(9675) +
                                   m(125, 14) + m(200, 14) + " " + b(10)},
        {"23", 0, 133, "GARE DR", "23" + vence},
        {"24", 0, 133, "GARE ITCMD", "24" + vence},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.kind + " " + k.field);
        const std::vector<const Line*> recs = do_item(file, items[k.kind]);
        ASSERT_LT(k.record, recs.size());
        EXPECT_EQ(recs[k.record]->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }

    const auto lotes = por_modalidade(file);
    for (const auto& [kind, servico, segments, colunas] : kinds) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(lotes.count(kind), 1u);
        const Lote& l = lotes.at(kind);
        EXPECT_EQ(l.segmentos(), segments);
        EXPECT_EQ(l.header->bytes.substr(9, 7), servico + kind + "020");
        EXPECT_EQ(l.trailer->bytes.substr(17, 48), m(static_cast<int64_t>(segments.size()) + 2, 6) + m(10000, 18) +
                                                       z(18) + (segments == "JJ" ? z(6) : b(6)));
    }
    for (const Line& l : file) EXPECT_EQ(l.bytes.size(), 240u) << "line " << l.number;
    EXPECT_EQ(file.back().bytes.substr(17, 12), m(16, 6) + m(static_cast<int64_t>(file.size()), 6));
    EXPECT_DOUBLE_EQ(gerado, 1600.00);
}

// The clearing code of segment A, by the bank's rules in their order.
TEST_F(BrasilCnab240, ClearingCodeFollowsTheBanksRules) {
    struct Case {
        const char* what;
        std::string kind;
        int banco_fornecedor;
        std::string compensacao;
        double valor, valor_documento;
        std::string esperado;
    };
    const Case cases[] = {
        {"a TED below 5,000.00 in both values goes as a DOC", "03", 237, "018", 4999.99, 4999.99, "700"},
        {"a TED of 5,000.00", "03", 237, "018", 5000.00, 0, "018"},
        {"a TED whose document is of 5,000.00", "03", 237, "018", 100.00, 5000.00, "018"},
        {"a payee at Banco do Brasil", "03", 1, "018", 100.00, 0, "000"},
        {"a cheque", "02", 237, "018", 100.00, 0, "000"},
        {"a savings credit", "05", 237, "700", 100.00, 0, "000"},
        {"another code as it is", "01", 237, "123", 100.00, 0, "123"},
        // A code with a letter goes upper-cased and zero-filled, never refused as no number.
        {"a code with a letter", "01", 237, "7a", 100.00, 0, "07A"},
        // The TED's code as the field writes it, whatever zeros it was stored with (the column,
        // as wide as the field, holds no zero too many).
        {"a TED below 5,000.00 stored without its zero", "03", 237, "18", 4999.99, 0, "700"},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> items;
    for (const Case& k : cases) {
        fixtures::Title t = simples(k.kind, k.valor);
        t.codigo_banco_fornecedor = k.banco_fornecedor;
        items.push_back(add(lote, t, {{"CODIGO_COMPENSACAO", Variant(k.compensacao)},
                                      {"VALOR_DOCUMENTO", Variant(k.valor_documento)}})
                            .item);
    }
    const std::vector<Line> file = gerado_ok(lote);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<const Line*> recs = do_item(file, items[i]);
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0]->bytes.substr(17, 6), cases[i].esperado + (cases[i].banco_fornecedor == 1 ? "001" : "237"));
    }
}

// Rule set A (every part of the surcharge, the rebate, the dated and the daily discount) reaches
// the slip's face value, while VALOR_BRUTO is what J pays and its trailer sums.
TEST_F(BrasilCnab240, RuleSetAGivesTheSlipsFaceValueWhileVALOR_BRUTOIsPaid) {
    struct Case {
        const char* what;
        fixtures::Title t;
        int64_t acrescimo, desconto;
    };
    fixtures::Title late = simples("31", 100.00, "98");
    late.despesas = 1.00, late.taxa_boleto = 0.50, late.multa = 2.00, late.mora_diaria = 0.05;
    // Due on Wednesday 24/12/2025, after the payment: the daily discount of 0.10 runs from the
    // computer's date (15/12), 9 days.
    fixtures::Title early = simples("31", 100.00, "98");
    early.abatimento = 5.00, early.desconto = 3.00, early.data_desconto = 46013, early.desconto_diario = 0.10;
    early.data_vencimento = early.data_vencimento_original = 46015;
    const Case cases[] = {
        {"a discount of 10.00 and a surcharge of 2.50", titulo("31", "98"), 250, 1000},
        {"expenses, the slip's fee, the fine and the interest all add up", late, 400, 0},
        {"the rebate, the dated and the daily discount all add up", early, 0, 890},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> items;
    for (const Case& k : cases) items.push_back(add(lote, k.t, kBoleto).item);
    const std::vector<Line> file = gerado_ok(lote);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<const Line*> recs = do_item(file, items[i]);
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0]->bytes.substr(99, 45),
                  m(10000 - cases[i].acrescimo + cases[i].desconto) + m(cases[i].desconto) + m(cases[i].acrescimo));
        EXPECT_EQ(recs[0]->bytes.substr(152, 15), m(10000));
    }
    EXPECT_EQ(por_modalidade(file).at("31").trailer->bytes.substr(23, 18), m(30000, 18));
}

// A slip stored without its value gets its bar code rebuilt from the due date, the gross value and
// the free field, with a fresh check digit; a stored one keeps its digit and factor.
TEST_F(BrasilCnab240, ASlipWithoutValueGetsItsBarCodeRebuilt) {
    const int64_t lote = novo_lote();
    Colunas sem_valor = kBoleto;
    sem_valor[2] = {"VALOR_DOCUMENTO", Variant(0.0)};
    fixtures::Title t = simples("31", 100.00, "98");
    t.data_vencimento = t.data_vencimento_original = 46012;
    const int64_t rebuilt = add(lote, t, sem_valor).item;
    const int64_t stored = add(lote, t, kBoleto).item;
    const std::vector<Line> file = gerado_ok(lote);
    // 21/12/2025 is factor 1302 once the factor restarts at 1000; the check digit of
    // 2379 1302 0000010000 and the free field is 3.
    EXPECT_EQ(do_item(file, rebuilt).at(0)->bytes.substr(17, 44), "23793" "1302" "0000010000" "1570000000012345678901234");
    EXPECT_EQ(do_item(file, stored).at(0)->bytes.substr(17, 44), "23797" "1234" "0000010000" "1570000000012345678901234");
}

// A title whose due date was moved (due 19/12, first due 12/12) and a payee whose agency and
// account carry more leading zeros than their fields: B and J carry the due date, a slip without
// its value takes the due date's factor, and the agency and account lose only the extra zeros.
TEST_F(BrasilCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title credito = simples("01", 100.00);
    credito.data_vencimento = 46010;
    credito.codigo_agencia_fornecedor = "007307";
    credito.conta_corrente_fornecedor = "0000123456789";
    fixtures::Title boleto = simples("31", 100.00, "98");
    boleto.data_vencimento = 46010;
    Colunas sem_valor = kBoleto;
    sem_valor[2] = {"VALOR_DOCUMENTO", Variant(0.0)};
    const int64_t a = add(lote, credito).item;
    const int64_t j = add(lote, boleto, sem_valor).item;
    const std::vector<Line> file = gerado_ok(lote);
    const std::vector<const Line*> ab = do_item(file, a);
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_EQ(ab[0]->bytes.substr(20, 23), "237" "07307" "7" "000123456789" "12");
    EXPECT_EQ(ab[1]->bytes.substr(127, 8), "19122025");
    const std::vector<const Line*> jj = do_item(file, j);
    ASSERT_EQ(jj.size(), 2u);
    // 19/12/2025 is factor 1300; the check digit of 2379 1300 0000010000 and the free field is 2.
    EXPECT_EQ(jj[0]->bytes.substr(17, 44), "23792" "1300" "0000010000" "1570000000012345678901234");
    EXPECT_EQ(jj[0]->bytes.substr(91, 8), "19122025");
}

// The checks in their order, each a row of the rejection log with its text, and the items the
// layout cannot write; the batch is refused and nothing is written.
TEST_F(BrasilCnab240, ChecksAndUnwritableItemsRefuseTheBatch) {
    const Colunas sem_campo_livre = {{"CAMPO_LIVRE", Variant("")}};
    const Recusa cases[] = {
        {"a salary card outside salary payments", titulo("04", "20"), {},
         {"Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"}},
        {"a savings credit in supplier payments", titulo("05", "20"), {},
         {"Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"}},
        {"a slip outside miscellaneous payments", titulo("30", "20"), kBoleto,
         {"Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"}},
        {"a slip without its free field", titulo("31", "98"), sem_campo_livre,
         {"Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"}},
        {"no kind", titulo(""), {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"no service type: no batch", titulo("01", ""), {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"a kind the layout has no records for", titulo("41"), {},
         {"Modalidade de pagamento 41 não existe no leiaute do Banco do Brasil: o pagamento não pode ser gravado!"}},
        {"a DARF Simples without its gross revenue", titulo("18"), kContribuinte,
         {"DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"}},
    };
    espera_recusas(cases, titulo("01"));

    // A settled title; a transfer is not held to the kinds' service types.
    c->execute("DELETE FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    const int64_t lote = novo_lote();
    const int64_t liquidado = add(lote, titulo("01")).titulo.sequencial_titulo_pagar;
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(liquidado)});
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .numero_conta = "11111"});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = "04", .finalidade_doc = "20"});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{std::to_string(liquidado) + " Título já está liquidado!"}));
}

}  // namespace

}  // namespace brasil_cnab240_test
