// Itaú's remittance and its answer, as the host runs them: `veska remessa itau` writes one batch
// of every tax form of segment N, a credit and a slip; the simulated bank 341 confirms every
// payment with "00"; ex_processar_retorno_itau reads the answer back on the host's return
// screen. What was sent comes back: amounts, dates and the payee's account digit.
#include <cmath>
#include <map>
#include <tuple>

#include "host/SimulatedBank.h"
#include "host/demo/DemoData.h"
#include "tests/e2e/round_trip_fixture.h"

namespace {

using namespace e2e_test;

// One item of the batch: its title, what it pays and what the bank file gives it.
struct Item {
    std::string numero;  // the title's number, unique in the batch
    std::string kind;
    double valor;        // VALOR_BRUTO, the amount paid
    double multa = 0;    // the surcharge: every title is late, without daily interest
    double abatimento = 0;  // the discount
    Colunas colunas = {};
};

// An N record's principal, surcharge, discount and total by its form (18-19), as written.
struct FormaN {
    std::string forma;
    int principal;
    std::vector<int> acrescimos;
    int desconto;  // 0: none
    int total;
};
const FormaN kFormas[] = {
    {"01", 44, {58}, 0, 86},          // GPS
    {"02", 64, {92}, 0, 106},         // DARF
    {"03", 64, {78, 92}, 0, 106},     // DARF Simples
    {"05", 83, {97, 111}, 0, 125},    // GARE
    {"07", 67, {}, 81, 95},           // IPVA: no field of a surcharge
    {"08", 67, {}, 81, 95},           // DPVAT
};

class ItauRoundTrip : public RoundTrip {
protected:
    ItauRoundTrip() : RoundTrip(341, "Banco Itau") {}

    void SetUp() override {
        RoundTrip::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
    }

    void add(int64_t lote, const Item& i, fixtures::Title t = {}) {
        t.numero_titulo = i.numero;
        t.valor = i.valor;
        t.data_vencimento = t.data_vencimento_original = vencimento;
        t.multa = i.multa;
        t.abatimento = i.abatimento;
        t.modalidade_pagamento = i.kind;
        RoundTrip::add(lote, t, i.colunas);
    }

    const TDateTime pagamento = host::demo::demo_payment_date(Date());
    const TDateTime vencimento = Date() - 10;  // late: the fine applies
};

TEST_F(ItauRoundTrip, EveryTaxFormACreditAndASlipComeBackAsSent) {
    const int64_t gps = fixtures::add_gps_code(*c, "2100");
    const Colunas contribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                                  {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")}};
    auto mais = [&](Colunas extra) {
        extra.insert(extra.end(), contribuinte.begin(), contribuinte.end());
        return extra;
    };
    const Colunas veiculo = mais({{"EXERCICIO", Variant("2026")}, {"RENAVAM", Variant("123456789")},
                                  {"UNIDADE_FEDERATIVA", Variant("PR")}, {"CODIGO_MUNICIPIO", Variant("7535")},
                                  {"PLACA", Variant("ABC1D23")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")}});
    const std::vector<Item> items = {
        {"DARF-1", "16", 1000.00, 12.34, 7.00,
         mais({{"CODIGO_RECEITA_TRIBUTO", Variant("0220")}, {"EXERCICIO", Variant("30112026")},
               {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}})},
        {"GPS-1", "17", 1234.56, 5.00, 1.00,
         mais({{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(gps)}, {"EXERCICIO", Variant("112026")}})},
        {"SIMPLES-1", "18", 300.00, 3.00, 0,
         mais({{"CODIGO_RECEITA_TRIBUTO", Variant("6106")}, {"EXERCICIO", Variant("30112026")},
               {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(41100.00)}})},
        {"GARE-1", "22", 250.00, 2.50, 0,
         mais({{"CODIGO_RECEITA_TRIBUTO", Variant("0462")}, {"EXERCICIO", Variant("112026")},
               {"INSCRICAO_ESTADUAL", Variant("110.042.490.114")}})},
        {"IPVA-1", "25", 400.00, 3.00, 20.00, veiculo},
        {"DPVAT-1", "27", 100.00, 0, 5.00, veiculo},
        {"CREDITO-1", "01", 750.25},
        {"BOLETO-1", "31", 200.00, 4.00, 0,
         {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
          {"VALOR_DOCUMENTO", Variant(196.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
          {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
          {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")}, {"TIPO_PESSOA_SACADOR", Variant("F")},
          {"CNPJ_CPF_SACADOR", Variant("123.456.789-09")}, {"RAZAO_SOCIAL_SACADOR", Variant("Jose Sacador")}}},
    };
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    for (const Item& i : items) {
        fixtures::Title t;
        // The credit goes to an account at Itaú with a one-digit check digit, its agency typed
        // with a leading zero as Itaú's own files show it.
        if (i.kind == "01") {
            t.codigo_banco_fornecedor = 341;
            t.codigo_agencia_fornecedor = "07307";
            t.conta_corrente_fornecedor = "55566";
            t.digito_conta_fornecedor = "7";
        }
        add(lote, i, t);
    }

    const std::filesystem::path arquivo = remessa("itau", lote);
    const std::vector<std::string> sent = records_of(arquivo);

    // What was sent: every N's principal + surcharge - discount is its total, and the amount paid
    // of J, O and N is VALOR_BRUTO; each batch trailer sums its details.
    std::map<std::string, double> bruto;
    for (const Item& i : items) bruto[i.kind] = i.valor;
    std::string kind;
    int64_t soma = 0, acrescimos = 0, descontos = 0, registros = 0;
    int ns = 0;
    for (const std::string& r : sent) {
        SCOPED_TRACE(r.substr(0, 20));
        ASSERT_EQ(r.size(), 240u);
        if (r[7] == '1') kind = at(r, 12, 2), soma = acrescimos = descontos = 0, registros = 1;
        if (r[7] == '3') ++registros;
        if (r[7] == '3' && r[13] == 'N') {
            ++ns;
            const FormaN* f = nullptr;
            for (const FormaN& x : kFormas)
                if (x.forma == at(r, 18, 2)) f = &x;
            ASSERT_NE(f, nullptr);
            int64_t acrescimo = 0;
            for (int pos : f->acrescimos) acrescimo += cents(r, pos, 14);
            const int64_t desconto = f->desconto ? cents(r, f->desconto, 14) : 0;
            EXPECT_EQ(cents(r, f->principal, 14) + acrescimo - desconto, cents(r, f->total, 14)) << "kind " << kind;
            EXPECT_EQ(cents(r, f->total, 14), std::llround(bruto[kind] * 100)) << "kind " << kind;
            soma += cents(r, f->total, 14);
            acrescimos += acrescimo;
            descontos += desconto;
        }
        if (r[7] == '3' && r[13] == 'J' && at(r, 18, 2) != "52") {
            EXPECT_EQ(cents(r, 153, 15), 20000);  // VALOR_BRUTO
            EXPECT_EQ(cents(r, 100, 15), 19600);  // the nominal value: 200.00 - 4.00
            soma += cents(r, 153, 15);
        }
        if (r[7] == '3' && r[13] == 'A') {
            EXPECT_EQ(at(r, 21, 8), "341" "0" "7307");  // the agency in its four digits
            soma += cents(r, 120, 15);
        }
        if (r[7] == '5') {
            EXPECT_EQ(cents(r, 18, 6), registros + 1) << "kind " << kind;
            if (kind == "16" || kind == "17" || kind == "18" || kind == "22" || kind == "25" || kind == "27") {
                EXPECT_EQ(cents(r, 24, 14), soma) << "kind " << kind;
                EXPECT_EQ(cents(r, 66, 14), soma) << "kind " << kind;
                EXPECT_EQ(cents(r, 52, 14), acrescimos) << "kind " << kind;
                // 38-51: the GPS sums its totals again, IPVA its discounts; the others hold zeros.
                EXPECT_EQ(cents(r, 38, 14), kind == "17" ? soma : kind == "25" ? descontos : 0) << "kind " << kind;
            } else {
                EXPECT_EQ(cents(r, 24, 18), soma) << "kind " << kind;
            }
        }
    }
    EXPECT_EQ(ns, 6);

    host::SimulatedBank bank(arquivo);
    const auto pago = dir.path() / "pagamento.RET";
    const host::BankAnswer answer = bank.write_payment_confirmation(pago, Now());
    EXPECT_EQ(answer.payments, 8);

    std::map<std::string, Row> rows = retorno("ex_processar_retorno_itau", pago);
    const std::string dia = FormatDateTime("ddmmyyyy", pagamento), venc = FormatDateTime("ddmmyyyy", vencimento);
    // title -> VALOR_DOCUMENTO (principal, nominal value or the amount scheduled), VALOR_PAGAMENTO,
    // due date (a tax's is its payment date, whatever its form); every row "OK" with "00", paid on
    // the batch's date.
    const std::map<std::string, std::tuple<std::string, std::string, std::string>> expected = {
        {"DARF-1", {"98766", "100000", dia}},      // 1000.00 - 12.34
        {"GPS-1", {"122956", "123456", dia}},      // GPS has no due date: its payment date
        {"SIMPLES-1", {"29700", "30000", dia}},
        {"GARE-1", {"24750", "25000", dia}},
        {"IPVA-1", {"42000", "40000", dia}},       // 400.00 + 20.00 of discount
        {"DPVAT-1", {"10500", "10000", dia}},
        {"CREDITO-1", {"75025", "75025", dia}},
        {"BOLETO-1", {"19600", "20000", venc}},
    };
    for (const auto& [numero, e] : expected) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(rows.count(numero), 1u);
        const auto& row = rows[numero];
        EXPECT_EQ(row.at("SITUACAO"), "OK");
        EXPECT_EQ(row.at("IR1"), "00");
        EXPECT_EQ(row.at("VALOR_DOCUMENTO"), std::get<0>(e));
        EXPECT_EQ(row.at("VALOR_PAGAMENTO"), std::get<1>(e));
        EXPECT_EQ(row.at("DATA_VENCIMENTO"), std::get<2>(e));
        EXPECT_EQ(row.at("DATA_PAGAMENTO"), dia);
    }
    EXPECT_EQ(rows["CREDITO-1"].at("DIGITO_CONTA_CORRENTE"), "7");

    // The answer's trailers sum what the bank answered, as the remittance's did.
    const std::vector<std::string> answered = records_of(pago);
    ASSERT_EQ(answered.size(), sent.size());
    for (size_t i = 1; i + 1 < sent.size(); ++i) {
        if (sent[i][7] != '5') continue;
        EXPECT_EQ(at(answered[i], 18, 62), at(sent[i], 18, 62)) << "line " << i + 1;
    }
}

TEST_F(ItauRoundTrip, ThreeDarfsPayingLessThanTheirTitlesSumTheirSurchargesInTheTrailer) {
    const Colunas darf = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                          {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")}, {"CODIGO_RECEITA_TRIBUTO", Variant("0220")},
                          {"EXERCICIO", Variant("30112026")}, {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}};
    // Each title owes more than its item pays, each with a fine of its own.
    const std::vector<std::pair<Item, double>> items = {
        {{"DARF-A", "16", 1000.00, 12.34, 0, darf}, 600.00},
        {{"DARF-B", "16", 500.00, 7.50, 0, darf}, 321.09},
        {{"DARF-C", "16", 200.00, 1.11, 0, darf}, 150.00},
    };
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
    for (const auto& [i, pago] : items) add(lote, i, {.valor_modalidade = pago});

    const std::vector<std::string> sent = records_of(remessa("itau", lote));
    std::vector<int64_t> totais, acrescimos;
    const std::string* trailer = nullptr;
    for (const std::string& r : sent) {
        if (r[7] == '3' && r[13] == 'N') {
            totais.push_back(cents(r, 106, 14));
            acrescimos.push_back(cents(r, 92, 14));
            EXPECT_EQ(cents(r, 64, 14) + acrescimos.back(), totais.back());
        }
        if (r[7] == '5') trailer = &r;
    }
    EXPECT_EQ(totais, (std::vector<int64_t>{60000, 32109, 15000}));
    ASSERT_EQ(acrescimos.size(), 3u);
    EXPECT_NE(acrescimos[0], acrescimos[1]);
    EXPECT_NE(acrescimos[1], acrescimos[2]);
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(cents(*trailer, 24, 14), 60000 + 32109 + 15000);
    EXPECT_EQ(cents(*trailer, 66, 14), 60000 + 32109 + 15000);
    EXPECT_EQ(cents(*trailer, 52, 14), acrescimos[0] + acrescimos[1] + acrescimos[2]);
}

}  // namespace
