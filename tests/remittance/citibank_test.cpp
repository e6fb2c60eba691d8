// Citibank's remittance: the payment records of a payee at another bank, of a payee at Citibank
// and of a transfer, field by field; the face value written while the trailer and the file check
// total the gross values; the administrative cheque's check; an empty batch; the folder test; a
// code too long for its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

namespace citibank_test {

using namespace remit_frame_test;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }
// A number zero-filled to its field (amounts in cents).
std::string n(int64_t v, size_t width = 15) {
    const std::string d = std::to_string(v);
    return z(width - d.size()) + d;
}

class Citibank : public BancoRemessa {
protected:
    Citibank()
        : BancoRemessa({.codigo_banco = 745, .nome = "Citibank", .leiaute_pagfor = "CNAB 600",
                        .remessa = "ex_gera_pagamento_eletronico_citibank", .retorno = ""},
                       &remittance::citibank::GeraPagamentoEletronico) {}

    // The payment record of the item (by its number at 26-40).
    static const Line* pagamento(const std::vector<Line>& file, int64_t item) {
        for (const Line& l : file)
            if (l.bytes.starts_with("PAY") && l.bytes.substr(25, 15) == n(item)) return &l;
        return nullptr;
    }
};

// Three items give four lines: a slip paid to a payee at another bank (its surcharge and
// discount by rule set B), an administrative cheque to a payee at Citibank and a transfer, then
// the trailer. Each record's fields at their places; the records numbered from 2; the trailer
// counts the items and totals their gross values, and the file check accepts the file.
TEST_F(Citibank, PaymentRecordsAndTrailerFieldByField) {
    const int64_t lote = novo_lote();
    const std::string linha = "23790123456789012345678901234567890123456789012";
    // 100.00 due on Friday 12/12/2025, paid on Monday 22/12: expenses 1.00 and the fine 2.00 (the
    // interest dropped, as set B has it; set A would add it), a rebate of 5.00 and 5.00 of
    // discount up to the payment date: its face value 100.00 - 3.00 + 10.00, while the record pays
    // the amount the batch approved, 100.00, and the trailer totals what the records carry.
    const Novo boleto = add(lote,
                            {.fornecedor = fixtures::add_supplier(*c, {.endereco = "Rua São João, 1234 - Conjunto Habitacional",
                                                                       .cidade = "Ribeirão Preto Grande",
                                                                       .cep = "14010-000",
                                                                       .uf = "sp"}),
                             .valor = 100.00, .data_vencimento = 46003, .data_vencimento_original = 46003,
                             .data_desconto = 46013, .desconto = 5.00, .multa = 2.00, .mora_diaria = 0.05,
                             .abatimento = 5.00, .despesas = 1.00, .modalidade_pagamento = "081",
                             .tipo_documento = "3",
                             .razao_social_favorecido =
                                 "José da Conceição \"Filho\" Comércio de Peças e Serviços da Re",  // the column's 60
                             .cnpj_cpf_favorecido = "12.345.678/0001-95", .codigo_banco_fornecedor = 237,
                             .codigo_agencia_fornecedor = "0321", .conta_corrente_fornecedor = "555666",
                             .linha_digitavel_boleto = linha},
                            {{"CODIGO_COMPENSACAO", Variant("018")}});
    const Novo cheque = add(lote,
                            {.valor = 200.00, .modalidade_pagamento = "073",
                             .razao_social_favorecido = "Favorecido no Citibank", .cnpj_cpf_favorecido = "98765432000110",
                             .codigo_banco_fornecedor = 745, .codigo_agencia_fornecedor = "0001",
                             .conta_corrente_fornecedor = "1234567"},
                            {{"CODIGO_FILIAL", Variant("010")}});
    const int64_t destino = fixtures::add_account(
        *c, {.codigo_banco = 237, .codigo_agencia = "0456", .numero_conta = "11223", .parametros = false});
    const int64_t transferencia =
        fixtures::add_transfer(*c, lote, {.conta_destino = destino, .valor = 250.00, .modalidade_pagamento = "072"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote));
    const std::vector<Line> file = linhas();
    ASSERT_EQ(file.size(), 4u);

    const std::string inicio = "PAY076" "0000098765" "251222";  // the paying account, the payment date
    const std::string meio = b(30) + b(15) + b(2) + z(10) + z(20) + z(15);  // 342-433
    struct Campo {
        int64_t item;
        int pos;
        std::string expected;
    };
    const std::vector<Campo> campos = {
        // 23-25: the payment's kind, whatever clearing code the row holds
        {boleto.item, 1, inicio + "081" + n(boleto.item)},
        {boleto.item, 49, "12345678000195" "BRL" + b(10) + n(10000) + "000000" + b(60) + "000000" "03" "01"},
        {boleto.item, 167,
         // first 80, upper-cased before the accents go: all capitals once they have gone
         "JOSE DA CONCEICAO  FILHO  COMERCIO DE PECAS E SERVICOS DA RE" + b(20) +
         "RUA SAO JOAO, 1234 - CONJUNTO " "RIBEIRAO PRETO " "SP" "14010000" + z(11)},
        {boleto.item, 313, "237" "0321" + b(4) + n(555666) + " " "01" + meio + z(10) + "00" "000" + z(3) + linha + b(102)},
        {cheque.item, 1, inicio + "073" + n(cheque.item)},
        {cheque.item, 49, "98765432000110" "BRL" + b(10) + n(20000)},
        {cheque.item, 163, "0101" + std::string("FAVORECIDO NO CITIBANK") + b(58)},
        // at Citibank: no bank, agency or account at 313-338; the account at 434-443 and "01"
        {cheque.item, 313, "000" "0000" + b(4) + z(15) + " " "01" + meio + "0001234567" "01" "010" + z(50) + b(102)},
        // a transfer: its own number, the receiving company, its face value the gross value
        {transferencia, 1, inicio + "072" + n(transferencia)},
        {transferencia, 49, "11222333000181" "BRL" + b(10) + n(25000)},
        {transferencia, 163, "0101" + std::string("EMPRESA PAGADORA LTDA") + b(59)},
        {transferencia, 313, "237" "0456" + b(4) + n(11223) + " " "01" + meio + z(10) + "00" "000" + z(50)},
    };
    for (const Campo& k : campos) {
        SCOPED_TRACE("item " + std::to_string(k.item) + " at " + std::to_string(k.pos));
        const Line* l = pagamento(file, k.item);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file[i].bytes.size(), 600u);
        EXPECT_EQ(file[i].bytes.substr(40, 8), n(static_cast<int64_t>(i) + 2, 8));
    }
    EXPECT_EQ(file[3].bytes, "TRL" + n(3) + n(55000) + z(15) + n(3) + b(37));
    EXPECT_DOUBLE_EQ(gerado, 550.00);
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// The administrative cheque of a title names its branch; the frame's own checks (the kind, the
// supplier's document under the switch) run as well. A transfer is not checked for its branch.
TEST_F(Citibank, AnAdministrativeChequeWithoutItsBranchIsRefused) {
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    const std::string sem_filial = "Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!";
    const int64_t vazia = add(lote, {.modalidade_pagamento = "073"}).titulo.sequencial_titulo_pagar;
    const int64_t brancos = add(lote, {.modalidade_pagamento = "073"}, {{"CODIGO_FILIAL", Variant("  ")}})
                                .titulo.sequencial_titulo_pagar;
    add(lote, {.modalidade_pagamento = "073"}, {{"CODIGO_FILIAL", Variant("001")}});
    const int64_t sem_modalidade = add(lote, {.modalidade_pagamento = ""}).titulo.sequencial_titulo_pagar;
    const int64_t cpf =
        add(lote, {.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"}),
                   .modalidade_pagamento = "071"})
            .titulo.sequencial_titulo_pagar;
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 745, .parametros = false});
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = "073"});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(vazia) + " " + sem_filial,
                              std::to_string(brancos) + " " + sem_filial,
                              std::to_string(sem_modalidade) + " Modalidade de pagamento inválida ou não preenchida!",
                              std::to_string(cpf) + " CPF 123.456.789-00 está inválido!",
                          }));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Only an empty folder counts as none: a folder of blanks is a prefix of the name, so the file is
// written under a name that begins with them, in the folder the program runs in.
TEST_F(Citibank, OnlyAnEmptyFolderIsRefused) {
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    struct Caso {
        const char* pasta;  // nullptr: none stored
        bool escrito;
    };
    for (const Caso& k : {Caso{nullptr, false}, Caso{"   ", true}}) {
        SCOPED_TRACE(k.pasta ? "blanks" : "none");
        c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :1",
                   {k.pasta ? Variant(std::string(k.pasta)) : Variant::Null()});
        const int64_t lote = novo_lote();
        add(lote, {.modalidade_pagamento = "071"});
        if (k.escrito)
            person.expect_dialog("Arquivo    " + std::string(kGerado) + " gerado !", mtInformation, mrOk);
        else
            person.expect_dialog("É necessário parametrizar o diretório do arquivo de remessa!", mtError, mrOk);
        EXPECT_EQ(gera_banco(lote), k.escrito);
        EXPECT_EQ(files(), k.escrito ? std::vector<std::string>{"   " + std::string(kGerado)} : std::vector<std::string>{});
        EXPECT_EQ(batch_state(lote).substr(0, 1), k.escrito ? "E" : "A");
    }
    std::filesystem::current_path(antes);
}

// A payee's account of eleven digits fits the fifteen of another bank's account but not the ten
// of a Citibank account: that item is a rejection naming the field, and nothing is written.
TEST_F(Citibank, AnAccountTooLongForItsFieldIsRefusedNotCut) {
    const int64_t lote = novo_lote();
    add(lote, {.modalidade_pagamento = "071", .codigo_banco_fornecedor = 237, .conta_corrente_fornecedor = "12345678901"});
    const int64_t citi = add(lote, {.modalidade_pagamento = "072", .codigo_banco_fornecedor = 745,
                                    .conta_corrente_fornecedor = "12345678901"})
                             .titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(citi) +
                              " O pagamento não pode ser gravado: Registro PAY (favorecido no Citibank), campo "
                              "CONTA_CORRENTE (posições 434-443): o valor '12345678901' tem 11 caracteres e não cabe em 10"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace citibank_test
