// Santander's CNAB 240 remittance: the headers and trailers, the records each of the 18 kinds
// writes with their fields, VALOR_BRUTO as the amount paid and summed while the face value fills
// the title's value fields, the generator's checks, the values its layout refuses, and the
// ".TXT" file the check accepts.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/SysUtils.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"

namespace santander_cnab240_test {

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

constexpr const char* kArquivo = "PG151200.TXT";
// The payee as the modality stores it: "José Açúcar Ltda" (UTF-8 in the database).
const char* const kFavorecido = "Jos\xC3\xA9 A\xC3\xA7\xC3\xBA" "car Ltda";

// A title of 100.00 due on Friday 12/12/2025, ten days before the payment (Monday 22/12/2025),
// with a fine of 2.00 and 0.05 a day of interest (VALOR_MORA 0.50), a rebate of 5.00 and a
// discount of 5.00 up to the payment date. Rule set B: surcharge 2.00 + 0.50, discount 5.00 +
// 5.00; the face value is 100.00 - 2.50 + 10.00 = 107.50.
fixtures::Title titulo(const std::string& kind) {
    return {.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .data_desconto = 46013,
            .desconto = 5.00, .multa = 2.00, .mora_diaria = 0.05, .abatimento = 5.00,
            .modalidade_pagamento = kind, .razao_social_favorecido = kFavorecido, .tipo_pessoa_favorecido = "F",
            .cnpj_cpf_favorecido = "123.456.789-09"};
}
// A title of that value with no surcharge or discount: its face value is its value.
fixtures::Title simples(const std::string& kind, double valor) {
    fixtures::Title t = titulo(kind);
    t.valor = valor, t.multa = 0, t.mora_diaria = 0, t.abatimento = 0, t.desconto = 0;
    return t;
}

const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("Contribuinte Exemplo")},
                               {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}};
const Colunas kVeiculo = mais(kContribuinte, {{"EXERCICIO", Variant("2025")}, {"RENAVAM", Variant("123456789")},
                                              {"UNIDADE_FEDERATIVA", Variant("SP")}, {"CODIGO_MUNICIPIO", Variant("7107")},
                                              {"PLACA", Variant("ABC1234")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")},
                                              {"NOVO_RENAVAM", Variant("12345678901")}});
const std::string kBarras = "23797123400000100001570000000012345678901234";
const Colunas kBoleto = {{"CODIGO_BARRA_BOLETO", Variant(kBarras)},
                         {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora Ltda")}, {"TIPO_PESSOA_PAGADOR", Variant("J")},
                         {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                         {"RAZAO_SOCIAL_SACADOR", Variant("Sacador Avalista")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
                         {"CNPJ_CPF_SACADOR", Variant("987.654.321-00")}};
const std::string kBarrasConta = "83620000000566780048100018097565731300158963";

// The company's identification (the account's "4455") and the agreement: bank 33, agency 1234
// and the identification left-padded to 12, the whole zero-filled to 20.
const std::string kIdentificacao = z(16) + "4455";
const std::string kConvenio = "00331234000000004455";

class SantanderCnab240 : public BancoRemessa {
protected:
    SantanderCnab240()
        : BancoRemessa({.codigo_banco = 33, .nome = "Banco Santander",
                        .remessa = "ex_gera_pagamento_eletronico_santander",
                        .retorno = "ex_processar_retorno_santander"},
                       &remittance::santander::GeraPagamentoEletronico) {}

    // Generates the batch, expecting the file to be written, checked and recorded.
    std::vector<Line> gerado_ok(int64_t lote) {
        person.expect_dialog("Arquivo " + pasta() + kArquivo + " gerado!", mtInformation, mrOk);
        EXPECT_TRUE(gera_banco(lote));
        EXPECT_EQ(batch_state(lote).substr(0, 11), "E PG151200 ");
        return linhas(kArquivo);
    }
    void nota(const Novo& n, const std::string& observacao) {
        c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET OBSERVACAO_PAGFOR = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                   {Variant(observacao), Variant::FromInt64(n.titulo.sequencial_titulo_pagar)});
    }
};

// Where each segment carries the item number.
size_t referencia(char segmento) {
    switch (segmento) {
        case 'A': return 73;
        case 'I': return 135;
        case 'J': return 182;
        case 'N': return 17;
        case 'O': return 122;
        default: return 0;
    }
}
// The item's first record (by its number), and the records after it.
std::vector<const Line*> do_item(const std::vector<Line>& file, int64_t item) {
    for (size_t i = 0; i < file.size(); ++i) {
        const std::string& l = file[i].bytes;
        const size_t at = l.size() > 13 && l[7] == '3' ? referencia(l[13]) : 0;
        if (at == 0 || l.compare(13, 3, "J 0") == 0) continue;
        if (::Trim(l.substr(at, 20)) != std::to_string(item)) continue;
        std::vector<const Line*> out;
        for (size_t k = i; k < file.size() && file[k].bytes.at(7) == '3'; ++k) out.push_back(&file[k]);
        return out;
    }
    return {};
}

TEST_F(SantanderCnab240, HeadersAndTrailersCarryTheAgreementTheVersionsAndTheCounts) {
    const int64_t lote = novo_lote();
    add(lote, titulo("01"));
    add(lote, titulo("01"));
    add(lote, titulo("11"), {{"CODIGO_BARRA_BOLETO", Variant(kBarrasConta)}});
    const std::vector<Line> file = gerado_ok(lote);
    // The first batch's header follows the file header; each header stands right before its
    // batch's first detail.
    std::string tipos;
    for (const Line& l : file) tipos += l.bytes.at(7);
    ASSERT_EQ(tipos, "0" "1" "3333" "5" "1" "3" "5" "9");
    const std::string empresa = "2" "11222333000181" + kConvenio + "01234" "5" "000000098765" "4" " " +
                                pad("EMPRESA PAGADORA LTDA", 30);
    EXPECT_EQ(file[0].bytes, "033" "0000" "0" + b(9) + empresa + pad("Banco Santander", 30) + b(10) +
                                 "1" "15122025" "120000" "000001" "060" "00000" + b(69));
    EXPECT_EQ(file[1].bytes, "033" "0001" "1" "C" "01" "01" "031" " " + empresa + b(40) +
                                 pad("RUA DAS FLORES 100", 30) + "00000" + b(15) + pad("CURITIBA", 20) +
                                 "80010" "000" "PR" + b(18));
    EXPECT_EQ(file[7].bytes.substr(0, 17), "033" "0002" "1" "C" "01" "11" "010" " ");
    // Batch 1: header, A B A B, trailer; the sum is VALOR_BRUTO, not the face value.
    EXPECT_EQ(file[6].bytes, "033" "0001" "5" + b(9) + "000006" + m(20000, 18) + z(18) + z(6) + b(175));
    EXPECT_EQ(file[9].bytes.substr(0, 41), "033" "0002" "5" + b(9) + "000003" + m(10000, 18));
    EXPECT_EQ(file[10].bytes, "033" "9999" "9" + b(9) + "000002" "000011" + b(211));
    EXPECT_DOUBLE_EQ(gerado, 300.00);
}

// One item of every kind, each a batch of its own: the records it takes and their fields at
// their places; every record is 240 characters, every trailer counts its records and sums
// VALOR_BRUTO, and the file check accepts the file.
TEST_F(SantanderCnab240, EveryKindWritesItsRecordsWithTheirFields) {
    const int64_t lote = novo_lote();
    const Colunas boleto = kBoleto;
    const Colunas conta = {{"CODIGO_BARRA_BOLETO", Variant(kBarrasConta)},
                           {"NOME_CONTRIBUINTE", Variant("Contribuinte Exemplo")}};
    const std::vector<std::tuple<std::string, std::string, Colunas>> kinds = {
        {"01", "AB", {{"CODIGO_COMPENSACAO", Variant("000")}, {"NOSSO_NUMERO", Variant("998877")}}},
        {"03", "AB", {{"CODIGO_COMPENSACAO", Variant("018")}}},
        {"05", "AB", {{"DIGITO_CONTA_FORNECEDOR", Variant("7")}}},
        {"10", "AB", {}},
        {"20", "AB", {}},
        {"35", "I", {}},
        {"30", "JJ", boleto},
        {"31", "JJ", boleto},
        {"16", "NB", mais(kContribuinte, {{"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}, {"EXERCICIO", Variant("30112025")}})},
        {"17", "NB", mais(kContribuinte, {{"TIPO_CONTRIBUINTE", Variant("1")}, {"EXERCICIO", Variant("112025")}})},
        {"18", "NB", mais(kContribuinte, {{"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)},
                                          {"EXERCICIO", Variant("30112025")}})},
        {"22", "NB", mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("110.042.490.114")},
                                          {"EXERCICIO", Variant("2025")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")}})},
        {"23", "NB", kContribuinte},
        {"24", "NB", kContribuinte},
        {"25", "NB", kVeiculo},
        {"26", "NB", kVeiculo},
        {"27", "NB", kVeiculo},
        {"11", "O", conta},
    };
    std::map<std::string, int64_t> items;
    for (const auto& [kind, segments, colunas] : kinds) {
        const Novo n = add(lote, titulo(kind), colunas);
        items[kind] = n.item;
        if (kind == "01") nota(n, "Nota para o banco");
    }
    const std::vector<Line> file = gerado_ok(lote);

    const std::string bruto = m(10000), face = m(10750), pago = "22122025", vence = "12122025";
    auto seu = [&](const std::string& kind) { return pad(std::to_string(items[kind]), 20); };
    // The payee's name: upper-cased before its accents go (so they end lower-case) in A, as
    // stored in J, and freed of accents before it is upper-cased in J-52.
    const std::string nome_a = "JOSE ACUCAR LTDA", nome_j = "Jos\xE9 A\xE7\xFA" "car Ltda", nome_j52 = "JOSE ACUCAR LTDA";
    const std::string contribuinte = pad("Contribuinte Exemplo", 30);
    const std::string n_comum = "0220  " "02" "11222333000181";
    struct Key {
        std::string kind;
        size_t record;  // among the item's records
        int pos;
        std::string field, expected;
    };
    const std::vector<Key> keys = {
        {"01", 0, 1, "bank, batch, type, seq, segment, movement", "033" "0001" "3" "00001" "A" "0" "00"},
        {"01", 0, 18, "clearing, bank, agency, blank, account, digit 12",
         "000" "237" "00321" " " "000000555666" "12" + pad(nome_a, 30)},
        {"01", 0, 74, "item, date, currency, amount, NOSSO_NUMERO, VALOR_BRUTO again, note",
         seu("01") + pago + "BRL" + z(15) + bruto + z(14) + "998877" + z(8) + bruto + pad("Nota para o banco", 40) +
             b(12) + "0" + b(10)},
        {"01", 1, 1, "bank, batch, type, seq, segment", "033" "0001" "3" "00002" "B" + b(3)},
        {"01", 1, 18, "payee's document", "1" "00012345678909"},
        {"01", 1, 118, "CEP, UF, due date, face value, stored abatement, discount, interest, fine",
         "86000000" "PR" + vence + face + m(500) + m(500) + m(50) + m(200)},
        {"01", 1, 211, "time, code, notice", "1200" + b(11) + "0183" "0" + b(10)},
        {"03", 0, 18, "clearing chamber", "018"},
        {"05", 0, 42, "digit 7", "7 "},
        {"35", 0, 14, "segment I", "I" "0" "00" + b(15) + pad("EMPRESA PAGADORA LTDA", 40) + pad("OCT identificada", 40)},
        {"35", 0, 113, "face value, payment date, item, company, open positions",
         face + pago + seu("35") + kIdentificacao + b(9) + b(56)},
        {"31", 0, 14, "bar code as stored, payee as stored", "J" "0" "00" + kBarras + pad(nome_j, 30)},
        {"31", 0, 92, "due date, face value, the discount and surcharge it adds up with, date, VALOR_BRUTO, face value again",
         vence + face + m(1000) + m(250) + pago + bruto + face},
        {"31", 0, 183, "item, company", seu("31") + kIdentificacao + b(18)},
        {"31", 1, 1, "J-52 with the account's bank, in the 17th batch", "033" "0017" "3" "00002" "J" " " "00" "52"},
        {"31", 1, 20, "payer", "2" "011222333000181" + pad("EMPRESA PAGADORA LTDA", 40)},
        {"31", 1, 76, "payee", "1" "000012345678909" + pad(nome_j52, 40)},
        {"31", 1, 132, "drawer", "1" "000098765432100" + pad("SACADOR AVALISTA", 40) + b(53)},
        {"30", 1, 18, "J-52", "52"},
        {"11", 0, 14, "segment O", "O" "0" "00" + kBarrasConta + contribuinte + vence + pago + bruto},
        {"11", 0, 123, "item, company", seu("11") + kIdentificacao + b(78)},
        {"16", 0, 14, "segment N", "N" "0" "00" + seu("16") + kIdentificacao + contribuinte + pago + bruto},
        // The period typed; the principal what the amount paid leaves of the fine and interest.
        {"16", 0, 111, "DARF", n_comum + "16" "30112025" + z(12) + "12345" + m(9750) + m(200) + m(50) + vence + b(28)},
        {"16", 1, 14, "then B", "B"},
        {"17", 0, 111, "GPS, the kind's digits", "0220  " "01" "11222333000181" "17" "112025" + m(9750) + m(0) + m(250) +
                                                     b(55)},
        {"18", 0, 133, "DARF Simples", "18" "30112025" + m(4110000) + "0000026" + m(9750) + m(200) + m(50) + b(31)},
        {"22", 0, 111, "GARE", n_comum + "22" + vence + "110042490114" + z(13) + "002025" + z(12) + "1" + m(9750) +
                                   m(50, 14) + m(200, 14) + " " + b(10)},
        {"23", 0, 133, "GARE DR", "23" + vence},
        {"24", 0, 133, "GARE ITCMD", "24" + vence},
        {"25", 0, 133, "IPVA", "25" "2025" "123456789" "SP" "07107" "0001234" "1" " " "012345678901" + b(65)},
        {"26", 0, 155, "licensing", "0001234" "5" "1" "012345678901" + b(65)},
        {"27", 0, 155, "DPVAT", "0001234" "5" " " "012345678901" + b(65)},
        {"27", 1, 14, "then B", "B"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.kind + " " + k.field);
        const std::vector<const Line*> recs = do_item(file, items[k.kind]);
        ASSERT_LT(k.record, recs.size());
        EXPECT_EQ(recs[k.record]->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }

    const auto lotes = por_modalidade(file);
    for (const auto& [kind, segments, colunas] : kinds) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(lotes.count(kind), 1u);
        const Lote& l = lotes.at(kind);
        EXPECT_EQ(l.segmentos(), segments);
        const std::string versao = segments == "AB" ? "031" : segments == "I" || segments == "JJ" ? "030" : "010";
        EXPECT_EQ(l.header->bytes.substr(11, 5), kind + versao);
        EXPECT_EQ(l.trailer->bytes.substr(17, 24), m(static_cast<int64_t>(segments.size()) + 2, 6) + m(10000, 18));
    }
    for (const Line& l : file) EXPECT_EQ(l.bytes.size(), 240u) << "line " << l.number;
    EXPECT_EQ(file.back().bytes.substr(17, 12), m(18, 6) + m(static_cast<int64_t>(file.size()), 6));
    EXPECT_DOUBLE_EQ(gerado, 1800.00);
}

// Rule set B's surcharge and discount reach the face value, which fills the title's value
// fields while VALOR_BRUTO is paid; B carries the item's stored amounts whatever the rules say.
TEST_F(SantanderCnab240, TheFaceValueFillsTheTitlesValueWhileVALOR_BRUTOIsPaid) {
    struct Case {
        const char* what;
        fixtures::Title t;
        Colunas colunas;
        size_t record;
        int pos;
        std::string expected;
    };
    auto late = [](double despesas, double multa, double mora) {
        fixtures::Title t = simples("31", 100.00);
        t.despesas = despesas, t.multa = multa, t.mora_diaria = mora;
        return t;
    };
    fixtures::Title desconto = simples("01", 100.00);
    desconto.desconto = 5.00, desconto.data_desconto = 46013;
    const Case cases[] = {
        {"a credit with a discount of 5.00: A pays 100.00 twice", desconto, {}, 0, 120, m(10000) + z(20) + z(8) + m(10000)},
        {"... and B shows the face value 105.00 and the stored discount", desconto, {}, 1, 136,
         m(10500) + z(15) + m(500) + z(30)},
        {"fine and interest, no expenses: face 97.50, then the surcharge of 2.50", late(0, 2.00, 0.05), kBoleto, 0,
         100, m(9750) + z(15) + m(250) + "22122025" + m(10000) + m(9750)},
        {"expenses and the fine: the interest is dropped", late(1.00, 2.00, 0.05), kBoleto, 0, 168, m(9700)},
        {"expenses and the interest, no fine", late(1.00, 0, 0.05), kBoleto, 0, 168, m(9850)},
        {"a DARF Simples of 150.00 on a revenue of 10000.00: 1.50%", simples("18", 150.00),
         mais(kContribuinte, {{"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(10000.00)}}), 0, 143,
         m(1000000) + "0000150" + m(15000)},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> items;
    for (const Case& k : cases) items.push_back(add(lote, k.t, k.colunas).item);
    // Two tax items of one batch: each N pays its own value and is followed by its B.
    const int64_t darf1 = add(lote, simples("16", 10.00), kContribuinte).item;
    const int64_t darf2 = add(lote, simples("16", 20.00), kContribuinte).item;
    const std::vector<Line> file = gerado_ok(lote);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<const Line*> recs = do_item(file, items[i]);
        ASSERT_LT(cases[i].record, recs.size());
        EXPECT_EQ(recs[cases[i].record]->bytes.substr(static_cast<size_t>(cases[i].pos - 1), cases[i].expected.size()),
                  cases[i].expected);
    }
    const auto lotes = por_modalidade(file);
    EXPECT_EQ(lotes.at("16").segmentos(), "NBNB");
    EXPECT_EQ(do_item(file, darf1).at(0)->bytes.substr(95, 15), m(1000));
    EXPECT_EQ(do_item(file, darf2).at(0)->bytes.substr(95, 15), m(2000));
    EXPECT_EQ(lotes.at("16").trailer->bytes.substr(23, 18), m(3000, 18));
    // The batch trailers sum VALOR_BRUTO: the two credits, the three slips.
    EXPECT_EQ(lotes.at("01").trailer->bytes.substr(23, 18), m(20000, 18));
    EXPECT_EQ(lotes.at("31").trailer->bytes.substr(23, 18), m(30000, 18));
}

// The agreement code of both headers is the bank, the agency and the company's identification in
// twelve places: an identification longer only by leading zeros is the same agreement, written
// whole; one that would lose a digit ends the run, no file written, the batch as it was.
TEST_F(SantanderCnab240, TheAgreementCodeIsNeverCut) {
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .numero_conta = "11111"});
    c->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET IDENTIFICACAO_EMPRESA = '0000000004455'"
               " WHERE SEQUENCIAL_CONTA_CORRENTE = :1",
               {Variant::FromInt64(conta_banco)});
    int64_t lote = novo_lote();
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "03"});
    const std::vector<Line> file = gerado_ok(lote);
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0].bytes.substr(32, 20), "00331234000000004455");
    EXPECT_EQ(file[1].bytes.substr(32, 20), "00331234000000004455");

    c->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET IDENTIFICACAO_EMPRESA = '1000000004455'"
               " WHERE SEQUENCIAL_CONTA_CORRENTE = :1",
               {Variant::FromInt64(conta_banco)});
    lote = novo_lote();
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "03"});
    person.expect_dialog(ui::Containing("não foi gerado: o código de convênio do Santander não pode ser montado: a "
                                        "identificação da empresa '1000000004455' tem mais de 12 posições"),
                         mtError, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(batch_state(lote), "A - 1");  // the account's sequence of the first file
}

// A transfer between the company's accounts goes through the records of its kind, with no
// surcharge or discount.
TEST_F(SantanderCnab240, ATransferPaysItsValueAsItsFaceValue) {
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .numero_conta = "11111"});
    const int64_t lote = novo_lote();
    const int64_t item = fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00,
                                                           .modalidade_pagamento = "03"});
    const std::vector<Line> file = gerado_ok(lote);
    const std::vector<const Line*> recs = do_item(file, item);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0]->bytes.substr(119, 15), m(25000));
    EXPECT_EQ(recs[1]->bytes.substr(135, 15), m(25000));
}

// A title without kind nor service type: its rows come in the order of the layout's checks, the
// blank kind of every row last.
// A title whose due date was moved (due 19/12, first due 12/12) and a payee whose agency and
// account carry more leading zeros than their fields: B and J carry the due date, and the agency
// and account lose only the extra zeros.
TEST_F(SantanderCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title credito = simples("01", 100.00);
    credito.data_vencimento = 46010;
    credito.codigo_agencia_fornecedor = "007307";
    credito.conta_corrente_fornecedor = "0000123456789";
    fixtures::Title boleto = simples("31", 100.00);
    boleto.data_vencimento = 46010;
    const int64_t a = add(lote, credito).item;
    const int64_t j = add(lote, boleto, kBoleto).item;
    const std::vector<Line> file = gerado_ok(lote);
    const std::vector<const Line*> ab = do_item(file, a);
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_EQ(ab[0]->bytes.substr(20, 23), "237" "07307" " " "000123456789" "12");
    EXPECT_EQ(ab[1]->bytes.substr(127, 8), "19122025");
    const std::vector<const Line*> jj = do_item(file, j);
    ASSERT_FALSE(jj.empty());
    EXPECT_EQ(jj[0]->bytes.substr(91, 8), "19122025");
}

TEST_F(SantanderCnab240, TheChecksOfOneTitleAreLoggedInTheLayoutsOrder) {
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("");
    t.finalidade_doc = "";
    add(lote, t);
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_in_order(), (std::vector<std::string>{"Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                                                        "\"Tipo de Serviço\" inválido ou não preenchido!",
                                                        "Modalidade de pagamento inválida ou não preenchida!"}));
}

// The checks in their order, each a row of the rejection log with its text, and the items the
// layout cannot write; the batch is refused and nothing is written.
TEST_F(SantanderCnab240, ChecksAndUnwritableItemsRefuseTheBatch) {
    const std::string sem_modalidade = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
    fixtures::Title sem_finalidade = titulo("01");
    sem_finalidade.finalidade_doc = "";
    fixtures::Title longo = titulo("03");
    const Recusa cases[] = {
        {"a supplier's CNPJ of a wrong digit",
         {.fornecedor = fixtures::add_supplier(*c, {.cgc = "04.252.011/0001-11"}), .modalidade_pagamento = "01"}, {},
         {"CNPJ 04.252.011/0001-11 está inválido!"}},
        {"a person's CPF of a wrong digit",
         {.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"}),
          .modalidade_pagamento = "01"},
         {},
         {"CPF 123.456.789-00 está inválido!"}},
        {"no kind", titulo(""), {}, {sem_modalidade, "Modalidade de pagamento inválida ou não preenchida!"}},
        {"no service type", sem_finalidade, {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"a bill payment, which the layout has no records for", titulo("13"), {},
         {"Modalidade de pagamento 13 não existe no leiaute do Santander: o pagamento não pode ser gravado!"}},
        {"a kind the layout has no records for", titulo("41"), {},
         {"Modalidade de pagamento 41 não existe no leiaute do Santander: o pagamento não pode ser gravado!"}},
        {"a DARF Simples without its gross revenue", titulo("18"), kContribuinte,
         {"DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"}},
        // A clearing code or NOSSO_NUMERO longer than its field cannot be stored: each column is as
        // wide as its field.
    };
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    espera_recusas(cases, titulo("01"));

    // A settled title, and a transfer without a service type, which would belong to no batch.
    c->execute("DELETE FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    const int64_t lote = novo_lote();
    const int64_t liquidado = add(lote, titulo("01")).titulo.sequencial_titulo_pagar;
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(liquidado)});
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .numero_conta = "11111"});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = "03", .finalidade_doc = ""});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{"0 \"Tipo de Serviço\" inválido ou não preenchido!",
                                                    std::to_string(liquidado) + " Título já está liquidado!"}));
}

// The name ends in ".TXT"; when it exists, the name chosen in the dialog is used as chosen.
TEST_F(SantanderCnab240, AnExistingFileLeadsToTheDialogAndTheChosenName) {
    const int64_t lote = novo_lote();
    add(lote, titulo("01"));
    dir.write(kArquivo, "antigo");
    person.expect_dialog("O arquivo " + pasta() + kArquivo + " já existe no diretório! Por favor, digite outro nome!",
                         mtWarning, mrOk)
        .expect_file_dialog(pasta() + "outro.txt")
        .expect_dialog("Arquivo " + pasta() + "outro.txt gerado!", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    EXPECT_EQ(files(), (std::vector<std::string>{"OUTRO.TXT", kArquivo}));
    EXPECT_EQ(batch_state(lote), "E outro 1");
    EXPECT_EQ(linhas("OUTRO.TXT").size(), 6u);
}

}  // namespace

}  // namespace santander_cnab240_test
