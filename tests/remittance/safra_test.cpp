// Safra's remittance of 400 characters: the header, the three forms of the detail and the
// trailer, field by field; the amounts of a slip by rule set B and of a slip without a document
// value; the kind check for titles only; an existing file; an empty batch; a code too long for
// its field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/file_check.h"

namespace safra_test {

using namespace remit_frame_test;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }
// A number zero-filled to its field (amounts in cents).
std::string n(int64_t v, size_t width = 13) {
    const std::string d = std::to_string(v);
    return z(width - d.size()) + d;
}

class Safra : public BancoRemessa {
protected:
    Safra()
        : BancoRemessa({.codigo_banco = 422, .nome = "Banco Safra", .leiaute_pagfor = "CNAB 400",
                        .remessa = "ex_gera_pagamento_eletronico_safra", .retorno = ""},
                       &remittance::safra::GeraPagamentoEletronico) {}

    // The detail of the item (its TIPO and number at 38-62).
    static const Line* detalhe(const std::vector<Line>& file, const std::string& tipo, int64_t item) {
        const std::string chave = tipo + n(item, 24);
        for (const Line& l : file)
            if (l.bytes.starts_with("1") && l.bytes.substr(37, 25) == chave) return &l;
        return nullptr;
    }
};

// A TED to a named payee, a slip with its surcharge and discount, a slip of Safra without a
// document value, a cheque and a transfer: the header, each detail's fields at their places, the
// records numbered from the header on, and the trailer's totals; the file check accepts the file.
TEST_F(Safra, HeaderDetailsAndTrailerFieldByField) {
    const int64_t lote = novo_lote();
    const Novo ted = add(lote, {.numero_titulo = "12-34/5678", .valor = 10.00, .modalidade_pagamento = "TED",
                                .tipo_documento = "nf", .razao_social_favorecido = "Maria da Conceição Açaí",
                                .tipo_pessoa_favorecido = "F", .cnpj_cpf_favorecido = "123.456.789-09",
                                .codigo_agencia_fornecedor = "0321", .digito_agencia_fornecedor = "X"},
                         {{"INDICATIVO_FORMA_PAGAMENTO", Variant("3")}});
    // 100.00 due on Friday 12/12/2025 and paid on Monday 22/12: the fine 2.00 (no expenses, no
    // interest) and the rebate 5.00.
    const std::string barra = "23791123400000100000000000000000000000000000";
    const Novo cob = add(lote, {.valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003,
                                .multa = 2.00, .abatimento = 5.00, .modalidade_pagamento = "COB",
                                .codigo_barra_boleto = barra},
                         {{"VALOR_DOCUMENTO", Variant(100.00)}, {"NOSSO_NUMERO", Variant("BCDEFGHIJKLMNO987654")}});
    const Novo cab = add(lote, {.valor = 25.50, .data_vencimento = 46003, .data_vencimento_original = 46003,
                                .multa = 2.00, .abatimento = 5.00, .modalidade_pagamento = "CAB",
                                .codigo_banco_fornecedor = 422},
                         {{"VALOR_DOCUMENTO", Variant(0.0)}});
    const Novo chq = add(lote, {.valor = 30.00, .modalidade_pagamento = "CHQ"});
    const int64_t destino = fixtures::add_account(
        *c, {.codigo_banco = 237, .codigo_agencia = "0456", .numero_conta = "11223", .parametros = false});
    const int64_t transf =
        fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "CC"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 7u);
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(file[i].bytes.size(), 400u);
        EXPECT_EQ(file[i].bytes.substr(394), n(static_cast<int64_t>(i) + 1, 6));
    }
    EXPECT_EQ(file[0].bytes.substr(0, 100), "01REMESSA11PAGTOS FORNECED" "00004455" "S" + b(2) + "0001234" + b(2) +
                                                "EMPRESA PAGADORA LTDA" + b(9) + "422" "BANCO SAFRA" + b(4) + "151225");
    EXPECT_EQ(file[0].bytes.substr(100, 294), b(287) + "S" "000001");

    const std::string comum = "1" "02" "11222333000181" "00004455" + b(3) + "0001234" + b(2);  // 1-37
    struct Campo {
        std::string tipo;
        int64_t item;
        int pos;
        std::string expected;
    };
    const std::vector<Campo> campos = {
        {"D", ted.item, 1, comum},
        // the named payee's document (a CPF: its digits zero-filled to 14), kind of person and name
        {"D", ted.item, 63, "00012345678909" "NF " "12345678  " "1" + b(16) + "1" "C" "03" +
                                n(ted.titulo.sequencial_titulo_pagar, 10) + "191225" + n(1000) + "TED"},
        {"D", ted.item, 143, "237" "0000321" "000" "0000555666" + b(20) + "0001234" + b(16) + "60746948" + b(31) +
                                 z(16) + "MARIA DA CONCEICAO ACAI" + b(7) + b(54) + z(13) + "221225" + n(1000) +
                                 "R$  " + b(8) + "X" + b(2)},
        // a slip: the supplier's document (04.252.011/0001-10: its 14 digits), the document value at 127,
        // the discount, surcharge and bar code in form B
        {"D", cob.item, 63, "04252011000110" "01 " "NF1001    " "1" + b(16) + " " "C" "00" +
                                n(cob.titulo.sequencial_titulo_pagar, 10) + "121225" + n(10300) + "COB"},
        {"D", cob.item, 143, "237" + z(7) + "000" + z(10) + b(20) + "0001234" + n(87654, 16) + b(39) + "237" +
                                 n(500) + "FORNECEDOR EXEMPLO SA" + b(9) + b(10) + barra + n(200) + "221225" +
                                 n(10000) + "R$  " + b(11)},
        // a slip without a document value: no surcharge nor discount
        {"D", cab.item, 127, n(2550) + "CAB" "422"},
        {"D", cab.item, 248, "422" + n(0) + "FORNECEDOR EXEMPLO SA" + b(9) + b(10) + z(44) + n(0) + "221225" + n(2550)},
        // a cheque: no bank data of the supplier
        {"D", chq.item, 107, " " "C"},
        {"D", chq.item, 127, n(3000) + "CHQ" + z(23) + b(20) + z(7) + b(55) + z(16) + "FORNECEDOR EXEMPLO SA" + b(9) +
                                 b(54) + z(13) + "221225" + n(3000) + "R$  " + b(11)},
        // a transfer: the receiving company in form T, a company
        {"T", transf, 107, "2" "C"},
        {"T", transf, 127, n(25000) + "CC " "237" "0000456" "000" "0000011223"},
    };
    for (const Campo& k : campos) {
        SCOPED_TRACE(k.tipo + std::to_string(k.item) + " at " + std::to_string(k.pos));
        const Line* l = detalhe(file, k.tipo, k.item);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }
    // The gross total twice, the slips' surcharges and discounts (only those of the COB slip).
    const int64_t total = 1000 + 10000 + 2550 + 3000 + 25000;
    EXPECT_EQ(file[6].bytes, "9" + b(123) + n(total, 15) + b(109) + n(200, 15) + b(82) + n(500, 15) + b(4) +
                                 n(total, 15) + b(15) + "000007");
    EXPECT_DOUBLE_EQ(gerado, 415.50);
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// The frame's checks: a blank kind is a rejection for a title but not for a transfer; the
// supplier's document under the switch. The generator has none of its own.
TEST_F(Safra, ABlankKindIsRefusedForTitlesOnly) {
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    const int64_t sem_modalidade = add(lote, {.modalidade_pagamento = ""}).titulo.sequencial_titulo_pagar;
    const int64_t cpf =
        add(lote, {.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"}),
                   .modalidade_pagamento = "DOC"})
            .titulo.sequencial_titulo_pagar;
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 422, .parametros = false});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = ""});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(sem_modalidade) + " Modalidade de pagamento inválida ou não preenchida!",
                              std::to_string(cpf) + " CPF 123.456.789-00 está inválido!",
                          }));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// A transfer of blank kind is written, as a slip (an empty kind is found in no list).
TEST_F(Safra, ATransferOfBlankKindIsWrittenAsASlip) {
    const int64_t lote = novo_lote();
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 237, .parametros = false});
    const int64_t transf = fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 12.34, .modalidade_pagamento = ""});
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 3u);
    const Line* l = detalhe(file, "T", transf);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bytes.substr(126, 26), n(1234) + b(3) + "237" + z(7));
}

// An existing file is warned about, and so is a name chosen in the dialog that exists too: no
// file is replaced; the first free name chosen is written.
TEST_F(Safra, AnExistingFileIsNeverReplaced) {
    const int64_t lote = novo_lote();
    add(lote, {.modalidade_pagamento = "DOC"});
    dir.write(kGerado, "antigo");
    dir.write("OUTRO.REM", "antigo");
    person.expect_dialog("O arquivo " + pasta() + kGerado + " já existe no diretório! Por favor, digite outro nome!",
                         mtWarning, mrOk)
        .expect_file_dialog(pasta() + "OUTRO.REM")
        .expect_dialog("O arquivo " + pasta() + "OUTRO.REM já existe no diretório! Por favor, digite outro nome!",
                       mtWarning, mrOk)
        .expect_file_dialog(pasta() + "NOVO.REM")
        .expect_dialog("Arquivo " + pasta() + "NOVO.REM gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    EXPECT_EQ(linhas("NOVO.REM").size(), 3u);
    EXPECT_EQ(linhas("OUTRO.REM").at(0).bytes, "antigo");
    EXPECT_EQ(linhas(kGerado).at(0).bytes, "antigo");
    EXPECT_EQ(batch_state(lote), "E NOVO 1");
}

// A document type of four characters would push the line past 400: its column holds three and
// refuses the fourth before any record is written.
TEST_F(Safra, ACodeTooLongForItsColumnIsRefusedBeforeAnyRecord) {
    const int64_t lote = novo_lote();
    try {
        add(lote, {.modalidade_pagamento = "TED", .tipo_documento = "ABCD"});
        ADD_FAILURE() << "stored";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message,
                  "valor muito grande para a coluna TITULO_PAGAR_MODALIDADE.TIPO_DOCUMENTO (tamanho 4, máximo 3)");
    }
}

// The written file's check for the bank's layout: lines of 400 characters and the total.
TEST(SafraFileCheck, LinesOf400AndTheTotal) {
    const std::string linha(400, ' ');
    const std::vector<std::string_view> lines = {linha, linha, linha};
    const remittance::FileCheckCounts certo{.QtdeDetalhes = 1, .ValorTotalGerado = Currency::FromDouble(10),
                                            .ValorTotalPagar = Currency::FromDouble(10)};
    EXPECT_TRUE(remittance::check_remittance_file(lines, 422, "CNAB 400", certo).empty());
    const std::string longa(401, ' ');
    const std::vector<std::string_view> com_longa = {linha, longa, linha};
    EXPECT_EQ(remittance::check_remittance_file(com_longa, 422, "CNAB 400", certo),
              std::vector<std::string>{"Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!"});
}

}  // namespace

}  // namespace safra_test
