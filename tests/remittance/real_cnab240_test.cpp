// Banco Real's CNAB 240 remittance: the records each kind writes with their key fields, the
// gross value as the amount paid, summed by the trailers and totalled by the file check (the face
// value only in the fields that name it), the surcharge and discount cases, the generator's own checks, and the records
// the file check refuses.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/SysUtils.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "bankfile/format.h"

namespace real_cnab240_test {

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

using Colunas = std::vector<std::pair<std::string, Variant>>;

// A title of 100.00 due on Friday 12/12/2025, ten days before the payment (Monday 22/12/2025),
// with a fine of 2.00 and 0.05 a day of interest (VALOR_MORA 0.50), a rebate of 5.00 and a
// discount of 5.00 up to the payment date. Rule set B: surcharge 2.00 + 0.50, discount 5.00 +
// 5.00; the face value is 100.00 - 2.50 + 10.00 = 107.50.
fixtures::Title titulo(const std::string& kind) {
    return {.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .data_desconto = 46013,
            .desconto = 5.00, .multa = 2.00, .mora_diaria = 0.05, .abatimento = 5.00,
            .modalidade_pagamento = kind};
}

Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("São Paulo Comércio")},
                               {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}};
const Colunas kVeiculo = mais(kContribuinte, {{"EXERCICIO", Variant("2025")}, {"RENAVAM", Variant("123456789")},
                                              {"UNIDADE_FEDERATIVA", Variant("SP")}, {"CODIGO_MUNICIPIO", Variant("7107")},
                                              {"PLACA", Variant("ABC1234")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")}});
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"NOSSO_NUMERO", Variant("NN-998877")}};
const std::string kBarrasConta = "83620000000566780048100018097565731300158963";
const Colunas kConta = {{"CODIGO_BARRA_BOLETO", Variant(kBarrasConta)}};
const Colunas kFgts = mais(kConta, {{"PAGAMENTO_FGTS", Variant(1)}, {"CODIGO_RECEITA_TRIBUTO", Variant("0181")},
                                    {"TIPO_CONTRIBUINTE", Variant("1")},
                                    {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                                    {"ID_FGTS", Variant("1234567890123456")},
                                    {"NUMERO_LACRE_CONECT_SOCIAL", Variant("123456789")},
                                    {"DIGITO_LACRE_CONECT_SOCIAL", Variant("12")}});

class RealCnab240 : public BancoRemessa {
protected:
    RealCnab240()
        : BancoRemessa({.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real",
                        .retorno = "ex_processar_retorno_real"},
                       &remittance::real::GeraPagamentoEletronico) {}

    bool gera_real(int64_t lote) { return gera_banco(lote); }

    // Generates the batch, expecting the file to be written.
    std::vector<Line> gerado_ok(int64_t lote) {
        person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
        EXPECT_TRUE(gera_real(lote));
        return linhas();
    }
};

// The record of the item (by its number at the segment's place) among the details.
const Line* detalhe(const Lote& l, char segmento, int pos, int64_t item) {
    for (const Line* d : l.detalhes)
        if (d->bytes.at(13) == segmento && ::Trim(d->bytes.substr(static_cast<size_t>(pos - 1), 20)) == std::to_string(item))
            return d;
    return nullptr;
}

// Rule set B's cases, read in the slip's own surcharge and discount fields and in its face value.
TEST_F(RealCnab240, SurchargeAndDiscountByRuleSetB) {
    struct Case {
        const char* what;
        fixtures::Title t;
        int64_t acrescimo, desconto;
    };
    auto late = [](double despesas, double multa, double mora) {
        fixtures::Title t = titulo("31");
        t.despesas = despesas, t.multa = multa, t.mora_diaria = mora;
        t.abatimento = 0, t.desconto = 0;
        return t;
    };
    // Not late (the original due date on Wednesday 24/12/2025), with a daily discount of 0.10.
    auto discounted = [](double abatimento, TDateTime vencimento) {
        fixtures::Title t = titulo("31");
        t.multa = 0, t.mora_diaria = 0;
        t.abatimento = abatimento, t.desconto = 3.00, t.desconto_diario = 0.10;
        t.data_vencimento = t.data_vencimento_original = vencimento;
        return t;
    };
    const Case cases[] = {
        {"fine and interest, no expenses", late(0, 2.00, 0.05), 250, 0},
        {"expenses and the fine: the interest is dropped", late(1.00, 2.00, 0.05), 300, 0},
        {"expenses and the interest, no fine", late(1.00, 0, 0.05), 150, 0},
        {"a rebate and the fixed discount: no daily discount", discounted(5.00, 46015), 0, 800},
        // The daily discount runs from the computer's date (15/12) to the original due date:
        // 9 days of 0.10, as the rule set counts them.
        {"no rebate: the fixed and the daily discount", discounted(0, 46015), 0, 390},
        {"no rebate, due before the payment: the fixed discount alone", discounted(0, 46012), 0, 300},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> items;
    for (const Case& c : cases) items.push_back(add(lote, c.t, kBoleto).item);
    const std::vector<Line> file = gerado_ok(lote);
    const auto lotes = por_modalidade(file);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Line* j = detalhe(lotes.at("31"), 'J', 183, items[i]);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->bytes.substr(114, 15), m(cases[i].desconto));
        EXPECT_EQ(j->bytes.substr(129, 15), m(cases[i].acrescimo));
        EXPECT_EQ(j->bytes.substr(99, 15), m(10000 - cases[i].acrescimo + cases[i].desconto));
    }
}

// What the batch approved, VALOR_BRUTO, is what A, J, O and N pay and what the batch trailer
// sums, as the file check totals it; the face value (107.50) is never the amount paid.
struct Pago {
    const char* kind;
    Colunas colunas;
    size_t pos;  // of the amount paid, 0-based
};
class RealPaidValue : public RealCnab240, public ::testing::WithParamInterface<Pago> {};

TEST_P(RealPaidValue, IsTheGrossValueThatTheTrailerAndTheCheckTotal) {
    const Pago& p = GetParam();
    const int64_t lote = novo_lote();
    add(lote, titulo(p.kind), p.colunas);
    const std::vector<Line> file = gerado_ok(lote);
    const auto lotes = por_modalidade(file);
    const Lote& l = lotes.at(p.kind);
    EXPECT_EQ(l.detalhes.at(0)->bytes.substr(p.pos, 15), m(10000));
    EXPECT_EQ(l.trailer->bytes.substr(23, 18), m(10000, 18));
    EXPECT_DOUBLE_EQ(gerado, 100.00);
    EXPECT_EQ(batch_state(lote).substr(0, 1), "E");
}

INSTANTIATE_TEST_SUITE_P(SegmentsAJON, RealPaidValue,
                         ::testing::Values(Pago{"01", {}, 119}, Pago{"31", kBoleto, 152}, Pago{"11", kConta, 107},
                                           Pago{"16", kContribuinte, 95}),
                         [](const auto& info) { return std::string("kind") + info.param.kind; });

// One item of every kind the table writes, each a batch of its own: the records it takes and
// the key fields' bytes at their positions; every trailer counts and sums its details.
TEST_F(RealCnab240, EveryKindWritesItsRecordsWithTheirKeyFields) {
    const int64_t lote = novo_lote();
    const int64_t gps = fixtures::add_gps_code(*c, "2100");
    const std::vector<std::tuple<std::string, std::string, Colunas>> kinds = {
        {"01", "AB", {}},
        {"03", "AB", {}},
        {"41", "AB", {}},
        {"20", "AB", {}},
        {"30", "J", kBoleto},
        {"31", "J", kBoleto},
        {"11", "OW", kFgts},
        {"16", "N", mais(kContribuinte, {{"EXERCICIO", Variant("30112025")},
                                         {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}})},
        {"17", "N", mais(kContribuinte, {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(gps)},
                                         {"EXERCICIO", Variant("112025")}})},
        {"18", "N", mais(kContribuinte, {{"EXERCICIO", Variant("30112025")},
                                         {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)}})},
        {"19", "N", {}},
        {"22", "N", mais(kContribuinte, {{"INSCRICAO_ESTADUAL", Variant("110.042.490.114")}})},
        {"23", "N", kContribuinte},
        {"24", "N", kContribuinte},
        {"25", "N", kVeiculo},
        {"26", "N", kVeiculo},
        {"27", "N", kVeiculo},
    };
    std::map<std::string, int64_t> items;
    for (const auto& [kind, segments, colunas] : kinds) items[kind] = add(lote, titulo(kind), colunas).item;
    const std::vector<Line> file = gerado_ok(lote);
    const auto lotes = por_modalidade(file);

    const std::string face = m(10750), bruto = m(10000), pago = "22122025", vence = "12122025";
    auto seu = [&](const std::string& kind) { return pad(std::to_string(items[kind]), 20); };
    struct Key {
        std::string kind;
        size_t record;  // among the batch's details
        int pos;
        std::string field, expected;
    };
    const std::vector<Key> keys = {
        {"01", 0, 74, "SEU_NUMERO", seu("01")},
        {"01", 0, 94, "DATA_VENCIMENTO", vence},
        {"01", 0, 120, "VALOR_PAGAMENTO (gross)", bruto},
        {"01", 1, 128, "DATA_VENCIMENTO, VALOR_DOCUMENTO", z(23)},
        {"01", 1, 151, "VALOR_ABATIMENTO, VALOR_DESCONTO", m(500) + m(1000)},
        {"01", 1, 181, "VALOR_MORA, VALOR_MULTA", m(50) + m(200)},
        {"30", 0, 18, "CODIGO_BARRAS", "23797123400000100001570000000012345678901234"},
        {"31", 0, 100, "VALOR_TITULO (face), VALOR_DESCONTO, VALOR_ACRESCIMO", face + m(1000) + m(250)},
        {"31", 0, 145, "DATA_PAGAMENTO, VALOR_PAGAMENTO (gross)", pago + bruto},
        {"31", 0, 183, "SEU_NUMERO, NOSSO_NUMERO", seu("31") + pad("NN-998877", 20)},
        {"11", 0, 18, "CODIGO_BARRAS", kBarrasConta},
        {"11", 0, 92, "DATA_VENCIMENTO, DATA_PAGAMENTO, VALOR_PAGAMENTO (gross)", vence + pago + bruto},
        {"11", 0, 123, "SEU_NUMERO", seu("11")},
        {"11", 1, 179, "receipt, payer, payer id, FGTS id, seal",
         "0181  1 " "11222333000181" "1234567890123456" "12345678912"},
        {"16", 0, 18, "SEU_NUMERO", seu("16")},
        {"16", 0, 88, "DATA_PAGAMENTO, VALOR_PAGAMENTO (gross)", pago + bruto},
        {"16", 0, 111, "receipt, contributor, kind", "0220  " "02" "11222333000181" "16"},
        {"16", 0, 135, "EXERCICIO, NUMERO_REFERENCIA_TRIBUTO", "30112025" + z(12) + "12345"},
        // The principal is what the amount paid leaves of the fine and interest beside it.
        {"16", 0, 160, "principal, fine, interest, due date", m(9750) + m(200) + m(50) + vence},
        {"17", 0, 133, "kind, EXERCICIO", "17112025"},
        {"17", 0, 141, "principal, other entities, the fine and interest", m(9750) + m(0) + m(250)},
        {"18", 0, 143, "revenue, share, principal, fine, interest", m(4110000) + "0000026" + m(9750) + m(200) + m(50)},
        {"19", 0, 96, "VALOR_PAGAMENTO (gross), then no tax fields", bruto + b(120)},
        {"22", 0, 133, "kind", "22"},
        {"22", 0, 135, "due date, state registration", vence + "110042490114"},
        {"22", 0, 187, "principal, interest, fine", m(9750) + m(50, 14) + m(200, 14)},
        {"23", 0, 133, "kind", "23"},
        {"24", 0, 133, "kind", "24"},
        {"25", 0, 133, "kind, year, RENAVAM, state, town", "25" "2025" "123456789" "SP" "07107"},
        {"25", 0, 155, "plate, instalment, licensing", "0001234" "1" " "},
        {"26", 0, 155, "plate, instalment, licensing", "0001234" "1" "1"},
        {"27", 0, 155, "plate, instalment, licensing", "0001234" "1" " "},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.kind + " " + k.field);
        const Lote& l = lotes.at(k.kind);
        ASSERT_LT(k.record, l.detalhes.size());
        EXPECT_EQ(l.detalhes[k.record]->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }

    int batches = 0;
    for (const auto& [kind, segments, colunas] : kinds) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(lotes.count(kind), 1u);
        const Lote& l = lotes.at(kind);
        ++batches;
        std::string written;
        int64_t soma = 0;
        for (const Line* d : l.detalhes) {
            EXPECT_EQ(d->bytes.size(), 240u);
            written += d->bytes.at(13);
            const char s = d->bytes.at(13);
            const size_t at = s == 'A' ? 119 : s == 'J' ? 152 : s == 'O' ? 107 : s == 'N' ? 95 : 0;
            if (at) soma += std::stoll(d->bytes.substr(at, 15));
        }
        EXPECT_EQ(written, segments);
        const bool conta_tributo = kind == "11" || (kind >= "16" && kind <= "27" && kind != "21");
        EXPECT_EQ(l.header->bytes.substr(0, 3) + l.header->bytes.substr(13, 3), conta_tributo ? "356010" : "356030");
        EXPECT_EQ(l.trailer->bytes.substr(17, 6), m(static_cast<int64_t>(l.detalhes.size()) + 2, 6));
        EXPECT_EQ(l.trailer->bytes.substr(23, 18), m(soma, 18));
        EXPECT_EQ(soma, 10000);
    }
    EXPECT_EQ(file.back().bytes.substr(17, 12), m(batches, 6) + m(static_cast<int64_t>(file.size()), 6));
}

// The generator's own checks, each logged with its text once, and the batch refused.
TEST_F(RealCnab240, OwnChecksLogTheirMessages) {
    const int64_t lote = novo_lote();
    const int64_t sem_modalidade = add(lote, titulo("")).titulo.sequencial_titulo_pagar;
    fixtures::Title t = titulo("01");
    t.finalidade_doc = "";
    const int64_t sem_finalidade = add(lote, t).titulo.sequencial_titulo_pagar;
    const int64_t simples = add(lote, titulo("18"), kContribuinte).titulo.sequencial_titulo_pagar;
    // The suppliers' documents are checked under the configuration switch.
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    t = titulo("01");
    t.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"});
    const int64_t cpf = add(lote, t).titulo.sequencial_titulo_pagar;
    const int64_t liquidado = add(lote, titulo("01")).titulo.sequencial_titulo_pagar;
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(liquidado)});
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_real(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(sem_modalidade) + " Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                              std::to_string(sem_finalidade) + " \"Tipo de Serviço\" inválido ou não preenchido!",
                              std::to_string(simples) +
                                  " DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!",
                              std::to_string(cpf) + " CPF 123.456.789-00 está inválido!",
                              std::to_string(liquidado) + " Título já está liquidado!",
                          }));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote).substr(0, 1), "A");
}

// A value longer than its field is refused, once the checks pass, with the record, the field and
// its places; nothing is written.
TEST_F(RealCnab240, AValueLongerThanItsFieldIsALogRow) {
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("01");
    t.codigo_agencia_fornecedor = "1234567";
    const int64_t agencia = add(lote, t).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_real(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(agencia) +
                              " O pagamento não pode ser gravado: Registro segmento A, campo CODIGO_AGENCIA_FORNECEDOR "
                              "(posições 24-28): o valor '1234567' tem 7 caracteres e não cabe em 5"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote).substr(0, 1), "A");
}

// A slip stored without its value: the bar code rebuilt from the due date and the gross value,
// and 0 paid at 153-167.
TEST_F(RealCnab240, RebuiltSlipPaysTheGrossValue) {
    const int64_t lote = novo_lote();
    Colunas slip = kBoleto;
    slip[2] = {"VALOR_DOCUMENTO", Variant(0.0)};
    fixtures::Title t = titulo("31");
    t.data_vencimento = t.data_vencimento_original = 46012;
    add(lote, t, slip);
    const std::vector<Line> file = gerado_ok(lote);  // the batches point into it
    const auto lotes = por_modalidade(file);
    const std::string j = lotes.at("31").detalhes.at(0)->bytes;
    EXPECT_EQ(j.substr(152, 15), m(10000));  // never 0
    // 21/12/2025 is day 10302 from 07/10/1997, factor 1302 once the factor restarts at 1000;
    // the value is the gross 100.00.
    EXPECT_EQ(j.substr(17, 4), "2379");
    EXPECT_EQ(j.substr(22, 39), "1302" "0000010000" "1570000000012345678901234");
}

// A title whose due date was moved (due 19/12, first due 12/12) and a payee whose agency and
// account carry more leading zeros than their fields: A and J carry the due date, a slip without
// its value takes the due date's factor, and the agency and account lose only the extra zeros.
TEST_F(RealCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title credito = titulo("01");
    credito.data_vencimento = 46010;
    credito.codigo_agencia_fornecedor = "007307";
    credito.conta_corrente_fornecedor = "0000123456789";
    fixtures::Title boleto = titulo("31");
    boleto.data_vencimento = 46010;
    Colunas sem_valor = kBoleto;
    sem_valor[2] = {"VALOR_DOCUMENTO", Variant(0.0)};
    add(lote, credito);
    add(lote, boleto, sem_valor);
    const std::vector<Line> file = gerado_ok(lote);
    const auto lotes = por_modalidade(file);
    const Lote& a = lotes.at("01");
    ASSERT_EQ(a.segmentos(), "AB");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(20, 23), "237" "07307" "7" "000123456789" "12");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(93, 8), "19122025");
    const Lote& j = lotes.at("31");
    ASSERT_EQ(j.segmentos(), "J");
    // 19/12/2025 is factor 1300; the check digit of 2379 1300 0000010000 and the free field is 2.
    EXPECT_EQ(j.detalhes[0]->bytes.substr(17, 44), "23792" "1300" "0000010000" "1570000000012345678901234");
    EXPECT_EQ(j.detalhes[0]->bytes.substr(91, 8), "19122025");
}

// A batch holds 99,999 detail records at most: a credit writes two (A and B), so 49,999 fit and
// the 50,000th is refused with its reason before anything is written.
TEST_F(RealCnab240, ABatchPast99999DetailsIsRefusedBeforeWriting) {
    const int64_t lote = novo_lote();
    c->start_transaction();
    const int64_t ultimo = fixtures::add_title_copies(*c, lote, add(lote, titulo("01")).titulo, 49999).sequencial_titulo_pagar;
    c->commit();
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_real(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(ultimo) +
                              " O lote da modalidade 01 passaria de 99999 registros de detalhe: divida o pagamento em "
                              "mais de uma remessa!"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace real_cnab240_test
