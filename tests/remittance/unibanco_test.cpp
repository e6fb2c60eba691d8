// Unibanco's remittance of 320 characters: the header, the detail of each of the nine payment
// kinds and the trailer, field by field, with the control numbers and the amounts by rule set
// B; the variants the payee's data choose; the layout's checks; what the layout cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

namespace unibanco_test {

using namespace remit_frame_test;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }
// A number zero-filled to its field (amounts in cents).
std::string n(int64_t v, size_t width = 13) {
    const std::string d = std::to_string(v);
    return z(width - d.size()) + d;
}
// A text blank-filled to its field.
std::string t(const std::string& s, size_t width) { return s + b(width - s.size()); }

// The paying account of the fixture (agency 1234, account 98765, digit 4) as the records carry it.
const std::string kConta = "1234" "098765" "4";

class Unibanco : public BancoRemessa {
protected:
    Unibanco()
        : BancoRemessa({.codigo_banco = 409, .nome = "Unibanco", .leiaute_pagfor = "CNAB 320",
                        .remessa = "ex_gera_pagamento_eletronico_unibanco", .retorno = ""},
                       &remittance::unibanco::GeraPagamentoEletronico) {}

    // The detail of the item: its number where its layout writes it (68-82; 44-68 in kind 30;
    // 248-258 in the tax kinds).
    static const Line* detalhe(const std::vector<Line>& file, int64_t item) {
        for (const Line& l : file) {
            const std::string& s = l.bytes;
            if (s.size() < 320) continue;
            if ((s[0] == '2' && (s.substr(67, 15) == n(item, 15) || s.substr(247, 11) == n(item, 11))) ||
                (s[0] == '1' && s.substr(43, 25) == n(item, 25)))
                return &l;
        }
        return nullptr;
    }
    static const Line* detalhe(std::vector<Line>&&, int64_t) = delete;

    struct Campo {
        int64_t item;
        int pos;
        std::string expected;
    };
    static void confere(const std::vector<Line>& file, const std::vector<Campo>& campos) {
        for (const Campo& k : campos) {
            SCOPED_TRACE("item " + std::to_string(k.item) + " at " + std::to_string(k.pos));
            const Line* l = detalhe(file, k.item);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
        }
    }

    std::vector<std::string> log_ordenado() {
        std::vector<std::string> rows = log_rows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// One item of each kind and a transfer: the header, each detail's fields at their places (the
// control number of each computed from its payee block, its amount paid and its compensation
// digit), the records numbered from the header on, and the trailer's counts and the total of the
// amounts paid; the file check accepts the file and the batch is recorded.
TEST_F(Unibanco, HeaderEachKindsDetailAndTrailerFieldByField) {
    const int64_t lote = novo_lote();
    const int64_t paulista = fixtures::add_supplier(
        *c, {.endereco = "Rua São João 12", .cidade = "Londrina Norte Centro", .cep = "86010-123", .uf = "pr"});
    // A DOC to a named person at Bradesco, an account digit of two characters.
    const Novo doc = add(lote, {.fornecedor = paulista, .numero_titulo = "nf-1001/a", .valor = 100.00,
                                .modalidade_pagamento = "01", .finalidade_doc = "1",
                                .razao_social_favorecido = "Maria da Conceição", .tipo_pessoa_favorecido = "F",
                                .cnpj_cpf_favorecido = "123.456.789-09"},
                         {{"CODIGO_COMPENSACAO", Variant("5")}});
    const Novo credito = add(lote, {.valor = 200.00, .modalidade_pagamento = "02", .finalidade_doc = "2",
                                    .razao_social_favorecido = "Empresa Favorecida", .tipo_pessoa_favorecido = "J",
                                    .cnpj_cpf_favorecido = "11.222.333/0001-81", .codigo_banco_fornecedor = 409,
                                    .codigo_agencia_fornecedor = "0100", .conta_corrente_fornecedor = "1234567",
                                    .digito_conta_fornecedor = "8"},
                             {{"CODIGO_COMPENSACAO", Variant("7")}});
    const Novo oct = add(lote, {.valor = 300.00, .data_vencimento_original = 46013, .modalidade_pagamento = "3",
                                .codigo_banco_fornecedor = 409, .codigo_agencia_fornecedor = "0100",
                                .conta_corrente_fornecedor = "1234567", .digito_conta_fornecedor = "8"},
                         {{"CODIGO_COMPENSACAO", Variant("8")}});
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'OC-778899' WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(oct.titulo.sequencial_titulo_pagar)});
    const Novo ordem = add(lote, {.fornecedor = paulista, .valor = 400.00, .modalidade_pagamento = "04",
                                  .codigo_banco_fornecedor = 409, .codigo_agencia_fornecedor = "0200"},
                           {{"CODIGO_COMPENSACAO", Variant("7")}});
    // 100.00 due on Friday 12/12/2025 and paid on Monday 22/12: the fine 2.00 (no expenses, no
    // interest) and the rebate 5.00 make the document value 103.00; it pays 100.00.
    const Novo proprio = add(lote, {.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003,
                                    .multa = 2.00, .abatimento = 5.00, .modalidade_pagamento = "30",
                                    .codigo_banco_fornecedor = 409},
                             {{"NOSSO_NUMERO", Variant("12345678")},
                              {"CAMPO_LIVRE", Variant("1234567890123456789012345")},
                              {"VALOR_DOCUMENTO", Variant(100.00)}});
    // No compensation code: "0" at 53 and a control number of zeros.
    const Novo boleto = add(lote, {.valor = 50.00, .modalidade_pagamento = "31"},
                            {{"NOSSO_NUMERO", Variant("NN-999")}, {"DIGITO_CODIGO_BARRA", Variant("3")},
                             {"FATOR_VENCIMENTO", Variant("1234")}, {"VALOR_DOCUMENTO", Variant(50.00)},
                             {"CAMPO_LIVRE", Variant("000123456789012345678901a")}});
    const Colunas contribuinte = {{"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                                  {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")},
                                  {"CODIGO_RECEITA_TRIBUTO", Variant("6106")}};
    auto com = [&](Colunas mais) {
        mais.insert(mais.end(), contribuinte.begin(), contribuinte.end());
        return mais;
    };
    const Novo simples = add(lote, {.valor = 1000.00, .modalidade_pagamento = "05"},
                             com({{"CODIGO_COMPENSACAO", Variant("7")}, {"EXERCICIO", Variant("2025")},
                                  {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(100000.00)}}));
    const Novo normal = add(lote, {.valor = 600.00, .modalidade_pagamento = "06"},
                            com({{"CODIGO_COMPENSACAO", Variant("5")}, {"TIPO_CONTRIBUINTE", Variant("1")},
                                 {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}, {"EXERCICIO", Variant("2025")}}));
    // Three days late with a fine of 1.50: the document value is 698.50, the amount paid 700.00.
    const Novo gps = add(lote, {.valor = 700.00, .multa = 1.50, .modalidade_pagamento = "07", .tipo_documento = "1"},
                         com({{"CODIGO_COMPENSACAO", Variant("8")}, {"EXERCICIO", Variant("122025")}}));
    const int64_t destino = fixtures::add_account(
        *c, {.codigo_banco = 237, .codigo_agencia = "0456", .numero_conta = "11223", .parametros = false});
    const int64_t transf =
        fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "01"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 12u);
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(file[i].bytes.size(), 320u) << "line " << i + 1;
        EXPECT_EQ(file[i].bytes.substr(314), n(static_cast<int64_t>(i) + 1, 6));
    }
    EXPECT_EQ(file[0].bytes.substr(0, 314), "01REMESSA08CONTAS A PAGAR" + kConta + t("EMPRESA PAGADORA LTDA", 30) +
                                                t("409UNIBANCO", 18) + "151225" + b(224));

    const std::string hoje_pagamento = "151225" "221225";
    const std::vector<Campo> campos = {
        // 01: the CEP's suffix; bank, agency, nine digits of the account and the digit's first
        // character; codes and value; the address; the digit's second character at 314.
        {doc.item, 1, "2" + kConta + b(17) + "123" "0237" "0321" "000555666" "1" "40" "5" "1" + n(10000)},
        {doc.item, 68, n(doc.item, 15) + hoje_pagamento + t("MARIA DA CONCEICAO", 30) + t("RUA SAO JOAO 12", 30) +
                           "LONDRINA NORTE " "PR" "86010" + b(20) + "AGENCIA BANCO BRADES" "000" + t("NF-1001/A", 15) +
                           "14" + b(11) + z(11) + "01" "0" " " "118516050027833305" "01" "00012345678909" + b(10) +
                           "86010" " " "7" "2"},
        // 02: ten digits of the account, the finality's code, the digit at 314.
        {credito.item, 13, b(20) + "0409" "0100" "0001234567" "40" "7" "2" + n(20000) + n(credito.item, 15)},
        {credito.item, 95, t("EMPRESA FAVORECIDA", 30) + b(95) + t("NF-1001", 15) + "14" + b(11) + z(11) + "01" "0" " " +
                               "286307000008781969" "02" "11222333000181" + b(10) + "00636" + b(2) + "8"},
        // 03 (kind "3" is "03"): no finality; the OC number's digits, the collection of Unibanco,
        // the original due date, the item number again.
        {oct.item, 33, "0409" "0100" "0001234567" "40" "8" "0" + n(30000) + n(oct.item, 15) + hoje_pagamento},
        {oct.item, 220, n(778899, 15) + "14" "77445" "221225" + z(11) + "01" + b(2) +
                            n((40901000001234567LL + 30000) * 8, 18) + n(oct.item, 20) + b(13) + "8"},
        // 04: the agency, no account; the address; no finality nor digit at the end.
        {ordem.item, 13, b(17) + "123" "0409" "0200" + z(10) + "40" "7" "1" + n(40000)},
        {ordem.item, 125, t("RUA SAO JOAO 12", 30) + "LONDRINA NORTE " "PR" "86010" + b(43) + t("NF-1001", 15) + "14" +
                              b(11) + z(11) + "01" + b(2) + n((40902000000000000LL + 40000) * 7, 18) + "02" + z(14) +
                              b(18)},
        // 30: its own layout, the slip's amounts by rule set B; 142 pays VALOR_BRUTO.
        {proprio.item, 1, "1" + kConta + kConta + kConta + "01" + b(7) + n(proprio.item, 25) + "14" "01" + n(12345678, 11) +
                              "221225" + n(10000) + n(0) + z(13) + n(500) + n(10000) + n(200) + b(147)},
        // 31: the bar code's parts; no compensation code, so the control number is zeros.
        {boleto.item, 13, b(20) + "0237" + b(14) + "40" "0" "1" + n(5000) + n(boleto.item, 15) + hoje_pagamento + b(30) +
                              "237" "9" "3" "1234" + n(5000, 10) + "000123456789012345678901A" + b(28) +
                              t("NN-999", 20) + b(3) + t("NF-1001", 15) + "14" + b(5) + "191225" + z(11) + "01" + b(2) +
                              z(18) + "00321" + n(555666, 15) + b(14)},
        // 05: the gross revenue and the rate (1000.00 of 100000.00: 1.00%), and the control
        // number of those 18 digits.
        {simples.item, 13, b(20) + n(10000000) + "00100" "40" "7" "1" + n(100000) + "2" "11222333000181" + hoje_pagamento +
                               t("EMPRESA PAGADORA", 30) + "6106" "00002025" + n(100000) + n(0) + n(0) + b(59) + "14" "1" +
                               b(10) + n(simples.item, 11) + "01" + b(2) + n((1000000000100LL + 100000) * 7, 18) + b(34)},
        // 06: the reference number, the contributor "1" written "2", the due date.
        {normal.item, 33, n(12345, 17) + " " "40" "5" "1" + n(60000) + "2"},
        {normal.item, 235, "14" "1" + b(2) + "20251219" + n(normal.item, 11) + "01" + b(2) + n((123450 + 60000) * 5, 18)},
        // 07: no payee block, so the control number is the amount paid (VALOR_BRUTO, late as it
        // is) times the digit; the INSS (the document value), the discount and the surcharge,
        // which add up to the amount paid.
        {gps.item, 13, b(38) + "40" "8" "1" + n(70000) + "1" "11222333000181"},
        {gps.item, 129, "122025" + n(69850) + n(0) + n(150) + b(61) + "14" "2" + b(10) + n(gps.item, 11) + "01" + b(2) +
                            n(70000 * 8, 18) + b(34)},
        // A transfer: its value, no surcharge nor discount.
        {transf, 55, n(25000) + n(transf, 15)},
    };
    confere(file, campos);

    const int64_t pagos = 10000 + 20000 + 30000 + 40000 + 10000 + 5000 + 100000 + 60000 + 70000 + 25000;
    EXPECT_EQ(file[11].bytes, "9" "000010" + n(pagos) + "000012" + b(288) + "000012");
    // The file check compares the amounts the details pay, as the trailer sums them, with the
    // batch's total.
    EXPECT_DOUBLE_EQ(gerado, 3700.00);
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// A late credit pays what the batch approved, its fine included: 102,30 at 55-67 (not the
// 100,00 of the title), the control number computed on what is written, the trailer's total.
TEST_F(Unibanco, ALateCreditIsPaidAtItsGrossValue) {
    const int64_t lote = novo_lote();
    // Due on Friday 12/12/2025, paid on Monday 22/12: the fine 2,30 is in VALOR_BRUTO.
    for (const char* kind : {"01", "02"})
        add(lote, {.valor = 102.30, .data_vencimento = 46003, .data_vencimento_original = 46003, .multa = 2.30,
                   .modalidade_pagamento = kind, .codigo_banco_fornecedor = 409, .digito_conta_fornecedor = "8"},
            {{"CODIGO_COMPENSACAO", Variant("5")}});
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 4u);
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        const std::string& d = file[i].bytes;
        EXPECT_EQ(d.substr(0, 1), "2");
        EXPECT_EQ(d.substr(54, 13), n(10230));
        const int64_t bloco = std::stoll(d.substr(32, 18));
        EXPECT_EQ(d.substr(262, 18), n((bloco + 10230) * 5, 18));
    }
    EXPECT_EQ(file[3].bytes, "9" "000002" + n(20460) + "000004" + b(288) + "000004");
    EXPECT_DOUBLE_EQ(gerado, 204.60);
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// A DARF's principal, fine and interest (137, 150, 163) add up to what it pays: a title of
// 1.000,00 with a fine of 20,00 and 0,25 a day on record declares no fine paid on its due date,
// and paid ten days late (due Friday 12/12, paid Monday 22/12) the fine and 2,50 of interest;
// other entities, for which the layout has no field, stay in the principal.
TEST_F(Unibanco, ADarfsPrincipalFineAndInterestAddUpToTheAmountPaid) {
    struct Caso {
        const char* kind;
        double pago, outras;
        TDateTime vencimento;
        int64_t principal, multa, juros;
    };
    const Caso casos[] = {
        {"06", 1000.00, 0, kPagamento, 100000, 0, 0},      {"06", 1022.50, 0, 46003, 100000, 2000, 250},
        {"05", 1015.00, 15.00, kPagamento, 101500, 0, 0}, {"05", 1022.50, 0, 46003, 100000, 2000, 250},
    };
    const int64_t lote = novo_lote();
    std::vector<int64_t> itens;
    for (const Caso& k : casos)
        itens.push_back(add(lote, {.valor = k.pago, .data_vencimento = k.vencimento, .data_vencimento_original = k.vencimento,
                                   .multa = 20.00, .mora_diaria = 0.25, .modalidade_pagamento = k.kind},
                            {{"CODIGO_COMPENSACAO", Variant("7")}, {"ID_CONTRIBUINTE", Variant("11222333000181")},
                             {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")}, {"TIPO_CONTRIBUINTE", Variant("2")},
                             {"CODIGO_RECEITA_TRIBUTO", Variant("6106")}, {"EXERCICIO", Variant("2025")},
                             {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(400000.00)},
                             {"VALOR_OUTRAS_ENTIDADES", Variant(k.outras)}})
                            .item);
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote)) << ::testing::PrintToString(log_rows());
    std::vector<Campo> campos;
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& k = casos[i];
        EXPECT_EQ(k.principal + k.multa + k.juros, static_cast<int64_t>(k.pago * 100 + 0.5));
        campos.push_back({itens[i], 55, n(k.principal + k.multa + k.juros)});
        campos.push_back({itens[i], 137, n(k.principal) + n(k.multa) + n(k.juros)});
    }
    confere(linhas(), campos);
}

// What the payee's data choose: the account's digit of one character, a bank name shorter than
// the field, the finality codes of kind 02, a collection of another bank (a transfer, which the
// bank check leaves alone), the contributor's kinds of kind 06.
TEST_F(Unibanco, WhatThePayeesDataChoose) {
    fixtures::add_bank(*c, {.codigo_banco = 341, .nome = "Itau"});
    const int64_t lote = novo_lote();
    const int64_t digito = add(lote, {.valor = 10.00, .modalidade_pagamento = "01", .codigo_banco_fornecedor = 341,
                                      .digito_conta_fornecedor = "5"}).item;
    auto credito = [&](const std::string& finalidade) {
        return add(lote, {.valor = 10.00, .modalidade_pagamento = "02", .finalidade_doc = finalidade,
                          .codigo_banco_fornecedor = 409, .digito_conta_fornecedor = "8"},
                   {{"CODIGO_COMPENSACAO", Variant("5")}}).item;
    };
    const int64_t f1 = credito("1"), f3 = credito("3"), f4 = credito("4"), f9 = credito("9");
    auto normal = [&](const std::string& tipo) {
        return add(lote, {.valor = 10.00, .modalidade_pagamento = "06"},
                   {{"TIPO_CONTRIBUINTE", Variant(tipo)}, {"ID_CONTRIBUINTE", Variant("11222333000181")},
                    {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}})
            .item;
    };
    const int64_t pessoa = normal("2"), outro = normal("3");
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .parametros = false});
    const int64_t oct = fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 10.00,
                                                          .modalidade_pagamento = "03"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    confere(linhas(), {
                          {digito, 33, "0341" "0321" "0000555666"},
                          {digito, 197, t("AGENCIA ITAU", 20)},
                          {digito, 314, "5"},
                          {f1, 307, "00610"},
                          {f3, 307, "00617"},
                          {f4, 307, "00606"},
                          {f9, 307, b(5)},
                          {pessoa, 68, "1"},
                          {outro, 68, "0"},
                          {oct, 237, "77500"},
                      });
}

// The layout's checks with their messages, one row each, for titles only (a transfer's kind is
// still checked for blank); a kind the layout has no record for and a DARF Simples without its
// gross revenue are refused too, before anything is written.
TEST_F(Unibanco, TheLayoutsChecksRefuseTheBatch) {
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    auto titulo = [&](fixtures::Title tt, const Colunas& colunas = {}) {
        return add(lote, tt, colunas).titulo.sequencial_titulo_pagar;
    };
    const std::string descr = "Crédito em Conta Corrente do Unibanco";
    const int64_t a = titulo({.modalidade_pagamento = "02"},
                             {{"CODIGO_COMPENSACAO", Variant("8")}, {"DESCRICAO_MODALIDADE", Variant(descr)}});
    const int64_t oct = titulo({.modalidade_pagamento = "03"}, {{"DESCRICAO_MODALIDADE", Variant("OCT")}});
    const int64_t ordem = titulo({.modalidade_pagamento = "04"}, {{"DESCRICAO_MODALIDADE", Variant("Ordem")}});
    const int64_t p1 = titulo({.modalidade_pagamento = "30"}, {{"NOSSO_NUMERO", Variant(".")}});
    const int64_t p2 = titulo({.modalidade_pagamento = "30"},
                              {{"NOSSO_NUMERO", Variant("1")}, {"CAMPO_LIVRE", Variant("5123")}});
    const int64_t outro = titulo({.modalidade_pagamento = "31"},
                                 {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}, {"CAMPO_LIVRE", Variant("  ")}});
    const int64_t sem = titulo({.modalidade_pagamento = ""});
    const int64_t fora = titulo({.modalidade_pagamento = "99"});
    const int64_t simples = titulo({.modalidade_pagamento = "05"}, {{"ID_CONTRIBUINTE", Variant("11222333000181")},
                                                                    {"CODIGO_RECEITA_TRIBUTO", Variant("6106")}});
    const int64_t cpf = titulo({.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"}),
                                .modalidade_pagamento = "01"});
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .parametros = false});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = "02"});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = ""});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    auto linha = [](int64_t titulo_pagar, const std::string& m) { return std::to_string(titulo_pagar) + " " + m; };
    const std::string sem_modalidade = "Modalidade de pagamento inválida ou não preenchida!";
    std::vector<std::string> esperado = {
        linha(a, "Para esta modalidade " + descr + " o banco do favorecido deve ser 409-Unibanco!"),
        linha(a, "Para esta modalidade " + descr +
                     " deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"),
        // A value too long for its field is told beside the checks' rows.
        linha(a, "O pagamento não pode ser gravado: Registro detalhe 02 (crédito em conta do Unibanco), campo "
                 "DIGITO_CONTA_CORRENTE (posições 314-314): o valor '12' tem 2 caracteres e não cabe em 1"),
        linha(oct, "O pagamento não pode ser gravado: Registro detalhe 03 (OCT / cobrança especial), campo "
                   "DIGITO_CONTA_CORRENTE (posições 314-314): o valor '12' tem 2 caracteres e não cabe em 1"),
        linha(oct, "Para esta modalidade OCT o banco do favorecido deve ser 409-Unibanco!"),
        linha(oct, "É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"),
        linha(ordem, "Para esta modalidade Ordem o banco do favorecido deve ser 409-Unibanco!"),
        linha(p1, "É necessário informar o \"Nosso Número\" na modalidade de pagamento!"),
        linha(p1, "É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"),
        linha(p2, "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem "
                  "registro!"),
        linha(outro, "É necessário informar o \"Nosso Número\" na modalidade de pagamento!"),
        linha(outro, "É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!"),
        linha(outro, "É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!"),
        linha(outro, "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!"),
        linha(outro, "É necessário informar o \"Campo Livre\" na modalidade de pagamento!"),
        linha(outro, "É necessário informar o \"Valor Documento\" na modalidade de pagamento!"),
        linha(sem, sem_modalidade),
        linha(fora, "Modalidade de pagamento 99 não existe no leiaute do Unibanco: o pagamento não pode ser gravado!"),
        linha(simples, "DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"),
        linha(cpf, "CPF 123.456.789-00 está inválido!"),
        linha(0, sem_modalidade),
    };
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(log_ordenado(), esperado);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A control number past its 18 digits, and a payee block that is no number, are never written
// cut or garbled: the item is a rejection naming the field, and nothing is written.
TEST_F(Unibanco, AControlNumberThatCannotBeWrittenRefusesTheItem) {
    const struct {
        fixtures::Title titulo;
        Colunas colunas;
        std::string registro, motivo;
    } casos[] = {
        {{.valor = 1500.00, .modalidade_pagamento = "01", .codigo_banco_fornecedor = 9999,
          .codigo_agencia_fornecedor = "9999", .conta_corrente_fornecedor = "9999999999", .digito_conta_fornecedor = "9"},
         {{"CODIGO_COMPENSACAO", Variant("7")}},
         "detalhe 01 (crédito em conta de outro banco)",
         "o valor '7000000000001049993' tem 19 caracteres e não cabe em 18"},
        {{.modalidade_pagamento = "06"},
         {{"CODIGO_COMPENSACAO", Variant("5")}, {"NUMERO_REFERENCIA_TRIBUTO", Variant("12AB")},
          {"ID_CONTRIBUINTE", Variant("11222333000181")}, {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}},
         "detalhe 06 (DARF Normal)",
         "o bloco do favorecido (posições 33-50) '000000000000012AB0' não é numérico"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.registro);
        const int64_t lote = novo_lote();
        const int64_t titulo = add(lote, caso.titulo, caso.colunas).titulo.sequencial_titulo_pagar;
        person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
        EXPECT_FALSE(gera_banco(lote));
        EXPECT_EQ(log_rows(), std::vector<std::string>{std::to_string(titulo) +
                                                       " O pagamento não pode ser gravado: Registro " + caso.registro +
                                                       ", campo NUMERO_CONTROLE (posições 263-280): " + caso.motivo});
        EXPECT_TRUE(files().empty());
    }
}

}  // namespace

}  // namespace unibanco_test
