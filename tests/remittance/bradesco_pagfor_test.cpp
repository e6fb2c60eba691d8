// Bradesco's Pag-For remittance: the header, the detail of each payment kind and the trailer,
// field by field; the amounts by rule set B; the layout's checks; a field longer than its place
// lengthening the record, which the file check reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"

namespace bradesco_pagfor_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }
// A number zero-filled to its field (amounts in cents).
std::string n(int64_t v, size_t width) {
    const std::string d = std::to_string(v);
    return z(width - d.size()) + d;
}
// A text blank-filled to its field.
std::string t(const std::string& s, size_t width) { return s + b(width - s.size()); }

class Pagfor : public BancoRemessa {
protected:
    Pagfor()
        : BancoRemessa({.codigo_banco = 237, .nome = "Banco Bradesco", .leiaute_pagfor = "CNAB 500",
                        .remessa = "ex_gera_pagamento_eletronico_bradesco", .retorno = ""},
                       &remittance::bradesco::GeraPagamentoEletronico,
                       {.codigo_banco = 341, .nome = "Banco Itau", .codigo_ispb = "60701190"}) {}

    // The detail of the item: the one whose payment number at 120-135 is TIPO and the item.
    static const Line* detalhe(const std::vector<Line>& file, const std::string& numero) {
        for (const Line& l : file)
            if (l.bytes.starts_with("1") && l.bytes.substr(119, 16) == t(numero, 16)) return &l;
        return nullptr;
    }
    // The line found points into the file: a file read for the call alone would be gone.
    static const Line* detalhe(std::vector<Line>&&, const std::string&) = delete;
};

// A batch of each kind of item: its detail's fields at their places, the header before them, the
// trailer after; the file check accepts the file and the batch is recorded.
TEST_F(Pagfor, HeaderDetailsOfEachKindAndTrailerFieldByField) {
    const int64_t lote = novo_lote();
    // A credit to the supplier at Bradesco, due Friday 12/12/2025 and paid on Monday 22/12: expenses
    // 1.00 and the fine 2.00, a rebate of 5.00 and 5.00 of discount up to the payment date. Its
    // discount and its surcharge are written, and the document value has both.
    const Novo credito = add(lote, {.numero_titulo = "123-45/6", .valor = 100.00, .data_vencimento = 46003,
                                    .data_vencimento_original = 46003, .data_desconto = 46013, .desconto = 5.00,
                                    .multa = 2.00, .abatimento = 5.00, .despesas = 1.00, .origem = "L",
                                    .modalidade_pagamento = "01", .tipo_documento = "01"});
    // A DOC to a named person at another bank: the payee's type and document, no address.
    const Novo doc = add(lote, {.valor = 200.00, .modalidade_pagamento = "03", .finalidade_doc = "07",
                                .razao_social_favorecido = "Favorecido Pessoa", .tipo_pessoa_favorecido = "F",
                                .cnpj_cpf_favorecido = "123.456.789-09", .codigo_banco_fornecedor = 341},
                         {{"CAMPO_LIVRE", Variant("c")}, {"TIPO_CONTA", Variant("01")}});
    // A slip of another beneficiary at Bradesco, and one at another bank.
    const Novo boleto_237 = add(lote, {.valor = 300.00, .modalidade_pagamento = "31"},
                                {{"CAMPO_LIVRE", Variant("0321090001234567890555666")}, {"DIGITO_CODIGO_BARRA", Variant("4")},
                                 {"FATOR_VENCIMENTO", Variant("1234")}, {"VALOR_DOCUMENTO", Variant(310.00)},
                                 {"CARTEIRA", Variant("9")}, {"NOSSO_NUMERO", Variant("12345678901")}});
    const Novo boleto_341 = add(lote, {.valor = 400.00, .modalidade_pagamento = "31", .codigo_banco_fornecedor = 341},
                                {{"CAMPO_LIVRE", Variant("abcde12345abcde12345abcde")}, {"DIGITO_CODIGO_BARRA", Variant("7")},
                                 {"FATOR_VENCIMENTO", Variant("1500")}, {"VALOR_DOCUMENTO", Variant(400.00)}});
    // A tracked slip of another bank: the tracking code is its number.
    add(lote, {.valor = 50.00, .modalidade_pagamento = "30", .codigo_banco_fornecedor = 341},
        {{"CODIGO_RASTREAMENTO", Variant("RASTRO123")}, {"CAMPO_LIVRE", Variant("livre")},
         {"DIGITO_CODIGO_BARRA", Variant("3")}, {"MOEDA", Variant("9")}, {"RECONHECIMENTO_DIVIDA", Variant("S")},
         {"CODIGO_MOTIVO_ALEGACAO", Variant("12")}});
    const int64_t destino = fixtures::add_account(
        *c, {.codigo_banco = 237, .codigo_agencia = "0456", .numero_conta = "11223", .parametros = false});
    const int64_t transferencia =
        fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "05"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 8u);

    const std::string d = "D", pagamento = "20251222";
    struct Campo {
        std::string numero;  // the item's payment number
        int pos;
        std::string expected;
    };
    const std::vector<Campo> campos = {
        {d + std::to_string(credito.item), 1,
         "12" "004252011000110" + t("FORNECEDOR EXEMPLO SA", 30) + t("AV. BRASIL 500", 40) + "86000000"
         "237" "00321" "7" "0000000555666" "12"},
        {d + std::to_string(credito.item), 136, "000" + z(12) + b(15) + "20251212" "20251209" "20251222" "0" "0000"
         "0000010700" + n(10000, 15) + n(1000, 15) + n(300, 15) + "01" "0000123456" + b(2) + "01" + pagamento},
        {d + std::to_string(credito.item), 374, b(40) + "00" + t("123-45/6", 35) + b(22) + "00298" " " "1" "0000000"},
        {d + std::to_string(doc.item), 1,
         "11" "123456789000009" + t("FAVORECIDO PESSOA", 30) + b(40) + "00000000" "341" "00321" "7" "0000000555666" "12"},
        {d + std::to_string(doc.item), 250, "04" + z(10) + b(2) + "03"},
        {d + std::to_string(doc.item), 374, "C" "000000" "07" "01" + b(29) + "00"},
        {d + std::to_string(doc.item), 473, "00000" " " "0"},
        {d + std::to_string(boleto_237.item), 96, "237" "00321" "7" "0000000555666" "12"},
        {d + std::to_string(boleto_237.item), 136, "009" "012345678901"},
        {d + std::to_string(boleto_237.item), 191, "1234" "0000031000" + n(30000, 15)},
        {d + std::to_string(boleto_237.item), 289, "0"},
        {d + std::to_string(boleto_237.item), 374, "0321090001234567890555666" "4" "9" + b(13)},
        {d + std::to_string(boleto_341.item), 96, "341" "00000" " " + z(13) + b(2)},
        {d + std::to_string(boleto_341.item), 136, "000" + z(12)},
        {d + std::to_string(boleto_341.item), 374, "ABCDE12345ABCDE12345ABCDE" "7" "9" + b(13)},
        {"RASTRO123", 96, "341" "00000" " " + z(13) + b(2)},
        {"RASTRO123", 191, "0000" "0000005000"},
        {"RASTRO123", 289, "5" "00"},
        {"RASTRO123", 374, "LIVRE" + b(20) + "3" "9" "S " "12  " + b(7)},
        // a transfer: no document value, its document type "01"
        {"T" + std::to_string(transferencia), 96, "237" "00456"},
        {"T" + std::to_string(transferencia), 195, z(10) + n(25000, 15) + z(30) + "01" + z(10) + b(2) + "05"},
    };
    for (const Campo& k : campos) {
        SCOPED_TRACE(k.numero + " at " + std::to_string(k.pos));
        const Line* l = detalhe(file, k.numero);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(file[i].bytes.size(), 500u);
        EXPECT_EQ(file[i].bytes.substr(494), n(static_cast<int64_t>(i) + 1, 6));
    }
    EXPECT_EQ(file[0].bytes.substr(0, 25), "0" "00004455" "2" "011222333000181");
    EXPECT_EQ(file[0].bytes.substr(25, 40), t("EMPRESA PAGADORA LTDA", 40));
    EXPECT_EQ(file[0].bytes.substr(65, 13), "20" "1" "00001" "00000");
    EXPECT_EQ(file[0].bytes.substr(92, 402), b(13) + "0" + b(388));
    EXPECT_EQ(file[7].bytes, "9" "000008" + n(130000, 17) + b(470) + "000008");
    EXPECT_DOUBLE_EQ(gerado, 1300.00);
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// The layout's checks after the frame's, each with its message (the log lists an item's rows in
// the order of their texts); an item may collect several. A slip's free field needs five
// characters after trimming; a title number of another document type is not checked.
TEST_F(Pagfor, EachCheckLogsItsMessage) {
    const int64_t lote = novo_lote();
    const std::string completa = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    const std::string barras = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
    auto titulo = [&](fixtures::Title tt, const Colunas& colunas = {}) {
        return add(lote, tt, colunas).titulo.sequencial_titulo_pagar;
    };
    const Colunas boleto_ok = {{"CAMPO_LIVRE", Variant("0321090001234567890555666")}, {"DIGITO_CODIGO_BARRA", Variant("4")},
                               {"FATOR_VENCIMENTO", Variant("1234")}, {"CARTEIRA", Variant("9")},
                               {"NOSSO_NUMERO", Variant("12345678901")}};
    const int64_t sem_modalidade = titulo({.modalidade_pagamento = ""});
    const int64_t doc_sem_conta = titulo({.modalidade_pagamento = "07", .codigo_agencia_fornecedor = " ",
                                          .digito_agencia_fornecedor = "", .conta_corrente_fornecedor = ""},
                                         {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}});
    const int64_t ordem = titulo({.modalidade_pagamento = "02", .digito_agencia_fornecedor = ""});
    const int64_t credito = titulo({.modalidade_pagamento = "05", .digito_conta_fornecedor = ""});
    const int64_t boleto_237 = titulo({.modalidade_pagamento = "31", .conta_corrente_fornecedor = ""},
                                      {{"CAMPO_LIVRE", Variant("0321090001234567890555666")},
                                       {"DIGITO_CODIGO_BARRA", Variant("4")}, {"NOSSO_NUMERO", Variant("1234")}});
    const int64_t boleto_341 = titulo({.modalidade_pagamento = "31", .codigo_banco_fornecedor = 341},
                                      {{"CAMPO_LIVRE", Variant(" 1234 ")}, {"DIGITO_CODIGO_BARRA", Variant("4")},
                                       {"FATOR_VENCIMENTO", Variant("1234")}});
    const int64_t numero = titulo({.numero_titulo = "NF-1001", .modalidade_pagamento = "01", .tipo_documento = "03"});
    titulo({.numero_titulo = "NF-1001", .modalidade_pagamento = "01", .tipo_documento = "02"});
    titulo({.modalidade_pagamento = "31"}, boleto_ok);
    const int64_t fora = titulo({.modalidade_pagamento = "99", .codigo_agencia_fornecedor = "", .conta_corrente_fornecedor = ""});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    auto row = [](int64_t tt, const std::string& m) { return std::to_string(tt) + " " + m; };
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              row(sem_modalidade, "Modalidade de pagamento inválida ou não preenchida!"),
                              row(doc_sem_conta, "Código banco fornecedor incorreto!"),
                              row(doc_sem_conta, "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"),
                              row(ordem, "Verifique a Agencia e dígito da Agência!"),
                              row(credito, completa),
                              row(boleto_237, barras),
                              row(boleto_237, "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"),
                              row(boleto_237, "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"),
                              row(boleto_237, completa),
                              row(boleto_341, barras),
                              row(numero, "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"),
                              // Refused by its kind alone: the layout's checks do not read a kind it has no records for.
                              row(fora, "Modalidade de pagamento 99 não existe no leiaute do Bradesco Pag-For: o pagamento não pode ser gravado!"),
                          }));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Amounts of a title by rule set B: the discount and the surcharge written, the
// due date as discount limit when the title has no discount date, and a slip of zero document
// value with neither.
TEST_F(Pagfor, AmountsAndDiscountDate) {
    const int64_t lote = novo_lote();
    struct Caso {
        fixtures::Title titulo;
        Colunas colunas;
        std::string at182;  // discount date .. 249
    };
    // Due 12/12/2025, paid 22/12.
    const std::vector<Caso> casos = {
        // a rebate only, no discount date: the due date limits the discount
        {{.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .abatimento = 5.00,
          .modalidade_pagamento = "05"},
         {},
         "20251212" "0" "0000" "0000010500" + n(10000, 15) + n(500, 15) + z(15)},
        // late with a fine, no discount: the surcharge is written
        {{.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .multa = 2.00,
          .modalidade_pagamento = "05"},
         {},
         z(8) + "0" "0000" "0000009800" + n(10000, 15) + z(15) + n(200, 15)},
        // a slip of zero document value: neither
        {{.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003, .multa = 2.00,
          .abatimento = 5.00, .modalidade_pagamento = "31", .codigo_banco_fornecedor = 341},
         {{"CAMPO_LIVRE", Variant("0321090001234567890555666")}, {"DIGITO_CODIGO_BARRA", Variant("4")},
          {"FATOR_VENCIMENTO", Variant("1234")}, {"VALOR_DOCUMENTO", Variant(0.0)}},
         z(8) + "0" "1234" + z(10) + n(10000, 15) + z(30)},
    };
    std::vector<int64_t> itens;
    for (const Caso& k : casos) itens.push_back(add(lote, k.titulo, k.colunas).item);
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        const Line* l = detalhe(file, "D" + std::to_string(itens[i]));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->bytes.substr(181, casos[i].at182.size()), casos[i].at182);
    }
}

// A name is upper-cased before its accents go, so an accented small letter stays small; the
// supplier's address loses its accents first and comes out all upper case.
TEST_F(Pagfor, NamesAndAddressLoseTheirAccentsInTheirOrder) {
    const int64_t lote = novo_lote();
    const int64_t item =
        add(lote, {.fornecedor = fixtures::add_supplier(*c, {.razao_social = "Comércio São Jorge", .endereco = "Rua São João"}),
                   .modalidade_pagamento = "05"})
            .item;
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> lines = linhas();  // kept: the detail found points into it
    const Line* l = detalhe(lines, "D" + std::to_string(item));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bytes.substr(17, 70), t("COMERCIO SAO JORGE", 30) + t("RUA SAO JOAO", 40));
}

// A title number longer than its 35 places cannot reach the record: its column holds 30
// characters and refuses more, so no record grows past 500.
TEST_F(Pagfor, ATitleNumberLongerThanItsColumnIsRefusedBeforeAnyRecord) {
    const int64_t lote = novo_lote();
    try {
        add(lote, {.numero_titulo = std::string(36, 'X'), .modalidade_pagamento = "03"});
        ADD_FAILURE() << "stored";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "valor muito grande para a coluna TITULO_PAGAR.NUMERO_TITULO (tamanho 36, máximo 30)");
    }
    // The longest the column holds fits its places.
    add(lote, {.numero_titulo = std::string(30, 'X'), .modalidade_pagamento = "03"});
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    EXPECT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].bytes.size(), 500u);
}

// An agency longer than its five places would pay another agency: a rejection naming the title
// and the field, and no file.
TEST_F(Pagfor, ALongerAgencyIsARejection) {
    const int64_t lote = novo_lote();
    const int64_t titulo =
        add(lote, {.modalidade_pagamento = "03", .codigo_agencia_fornecedor = "1234567"}).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(titulo) +
                              " O pagamento não pode ser gravado: Registro Detalhe (DOC / TED), campo AGENCIA_FAVORECIDO "
                              "(posições 99-103): o valor '1234567' tem 7 caracteres e não cabe em 5"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace bradesco_pagfor_test
