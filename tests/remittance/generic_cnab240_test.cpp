// The CNAB 240 remittance for any bank: the records of a credit batch and their trailers, the
// batches of a payment, a kind the layout writes no segment for, and a bank registry that lacks
// the headers' version.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "bankfile/record_reader.h"

namespace generic_cnab240_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

const char* const kGerado = "PG151200.REM";

class GenericCnab240 : public RemitFrame {
protected:
    bool gera240(int64_t lote) {
        host::SendScreen screen(*c, lote);
        try {
            remittance::cnab240::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
    std::string bytes() const {
        std::ifstream in(pasta() + kGerado, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Record type (position 8) and, for details, the segment (position 14) of every line.
    static std::string shape(const std::vector<Line>& lines) {
        std::string out;
        for (const Line& l : lines) out += l.bytes.substr(7, 1) + (l.bytes[7] == '3' ? l.bytes.substr(13, 1) : "") + " ";
        return out;
    }
};

// The batch header's agreement code has nine places: a longer code loses only its extra leading
// zeros ("0000453401" goes out as "000453401", the same agreement); one that would lose a digit
// is refused, no file written and the batch as it was. The file header carries the code as stored.
TEST_F(GenericCnab240, TheBatchHeadersAgreementCodeIsNeverCut) {
    c->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET CODIGO_CONVENIO_PAGFOR = '0000453401'");
    int64_t lote = add_batch();
    add_item(lote, {.valor = 10.00, .modalidade_pagamento = "41"});
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera240(lote));
    const auto lines = read_lines(pasta() + kGerado);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].bytes.substr(32, 20), "0000453401          ");
    EXPECT_EQ(lines[1].bytes.substr(32, 20), "000453401           ");

    c->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET CODIGO_CONVENIO_PAGFOR = '1000453401'");
    lote = add_batch();
    add_item(lote, {.valor = 10.00, .modalidade_pagamento = "41"});
    person.expect_dialog("O arquivo " + pasta() + "PG151201.REM não foi gerado: Registro header de lote, campo "
                         "CODIGO_CONVENIO_PAGAMENTO (posições 33-52): o código de convênio '1000453401' tem 10 "
                         "caracteres e não cabe nos 9 do header de lote",
                         mtError, mrOk);
    EXPECT_FALSE(gera240(lote));
    EXPECT_FALSE(std::filesystem::exists(pasta() + "PG151201.REM"));
    EXPECT_EQ(batch_state(lote), "A - 1");  // the account's sequence of the first file
}

TEST_F(GenericCnab240, CreditBatchHoldsItsRecordsInOrderWithTrailersThatAgree) {
    const int64_t lote = add_batch();
    add_item(lote, {.valor = 100.10, .modalidade_pagamento = "41"});
    add_item(lote, {.numero_titulo = "NF-2", .valor = 0.29, .modalidade_pagamento = "41"});

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera240(lote));

    const std::string raw = bytes();
    ASSERT_EQ(raw.size() % 242, 0u);
    for (size_t i = 0; i < raw.size(); i += 242) EXPECT_EQ(raw.substr(i + 240, 2), "\r\n") << "record at " << i;
    auto lines = read_lines(pasta() + kGerado);
    for (const Line& l : lines) EXPECT_EQ(l.bytes.size(), 240u) << l.number;
    ASSERT_EQ(shape(lines), "0 1 3A 3B 3A 3B 5 9 ");

    // Record numbers run through the batch's details; the amounts are in cents.
    EXPECT_EQ(lines[2].bytes.substr(8, 5), "00001");
    EXPECT_EQ(lines[5].bytes.substr(8, 5), "00004");
    EXPECT_EQ(lines[2].bytes.substr(119, 15), "000000000010010");
    EXPECT_EQ(lines[4].bytes.substr(119, 15), "000000000000029");
    EXPECT_EQ(lines[2].bytes.substr(224, 2), "CC");
    EXPECT_EQ(lines[1].bytes.substr(13, 3), "045");
    // Batch trailer: its header, four details and itself; the sum of what the details pay.
    EXPECT_EQ(lines[6].bytes.substr(17, 6), "000006");
    EXPECT_EQ(lines[6].bytes.substr(23, 18), "000000000000010039");
    // File trailer: one batch, every record of the file.
    EXPECT_EQ(lines[7].bytes.substr(17, 6), "000001");
    EXPECT_EQ(lines[7].bytes.substr(23, 6), "000008");
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

TEST_F(GenericCnab240, EachKindOfThePaymentIsABatchOfItsOwn) {
    const int64_t lote = add_batch();
    add_item(lote, {.valor = 10, .modalidade_pagamento = "03"});
    add_item(lote, {.numero_titulo = "NF-2", .valor = 20, .modalidade_pagamento = "03"});
    add_item(lote, {.numero_titulo = "NF-3", .valor = 30, .modalidade_pagamento = "05"});

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera240(lote));
    auto lines = read_lines(pasta() + kGerado);
    ASSERT_EQ(shape(lines), "0 1 3A 3B 3A 3B 5 1 3A 3B 5 9 ");
    EXPECT_EQ(lines[1].bytes.substr(3, 4), "0001");
    EXPECT_EQ(lines[7].bytes.substr(3, 4), "0002");
    EXPECT_EQ(lines[8].bytes.substr(8, 5), "00001");  // record numbers restart in each batch
    EXPECT_EQ(lines[10].bytes.substr(17, 24), "000004000000000000003000");
    EXPECT_EQ(lines[11].bytes.substr(17, 12), "000002000012");
}

TEST_F(GenericCnab240, MissingLayoutVersionOfTheBankRefusesEveryItem) {
    c->execute("UPDATE VESKA_FIN.BANCO SET VERSAO_LEIAUTE_ARQUIVO_PAGFOR = NULL WHERE CODIGO_BANCO = 104");
    const int64_t lote = add_batch();
    const auto a = add_item(lote, {.modalidade_pagamento = "41"});
    const auto b = add_item(lote, {.numero_titulo = "NF-2", .modalidade_pagamento = "41"});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera240(lote));
    const std::string m = " Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
                          "corretamente no Cadastro do Banco 104";
    EXPECT_EQ(log_rows(), (std::vector<std::string>{std::to_string(a.sequencial_titulo_pagar) + m,
                                                    std::to_string(b.sequencial_titulo_pagar) + m}));
    EXPECT_TRUE(files().empty());
}

// The supplier's bank is missing only when null: a bank code of 0 is a number written, not a
// blank, and the payee's agency check reads its text the same way.
TEST_F(GenericCnab240, OnlyANullSupplierBankIsMissing) {
    const int64_t lote = add_batch();
    const auto nulo = add_item(lote, {.modalidade_pagamento = "41"});
    const auto zero = add_item(lote, {.numero_titulo = "NF-2", .modalidade_pagamento = "41"});
    fixtures::set_modality(*c, nulo, {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}});
    fixtures::set_modality(*c, zero, {{"CODIGO_BANCO_FORNECEDOR", Variant::FromInt64(0)}});

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera240(lote));
    EXPECT_EQ(log_rows(),
              (std::vector<std::string>{std::to_string(nulo.sequencial_titulo_pagar) + " Código banco fornecedor incorreto!"}));
    EXPECT_TRUE(files().empty());
}

// The layout's own checks of an item: each value its kind needs and lacks is one log row of the
// item's title, in the order the checks run, and the batch is refused.
TEST_F(GenericCnab240, EachValueAnItemsKindLacksIsARowOfItsTitleInOrder) {
    struct Caso {
        const char* nome;
        fixtures::Title titulo;
        std::vector<std::pair<std::string, Variant>> colunas;
        std::vector<std::string> linhas;  // the log's texts as written
    };
    const std::string agencia_e_conta =
        "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    const std::string barras = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
    const Caso casos[] = {
        {"credit without the payee's account digit", {.modalidade_pagamento = "41"},
         {{"DIGITO_CONTA_FORNECEDOR", Variant::Null()}}, {agencia_e_conta}},
        // It would belong to no batch of the file.
        {"credit without a service type", {.modalidade_pagamento = "41"}, {{"FINALIDADE_DOC", Variant::Null()}},
         {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"cheque, which the layout has no records for", {.modalidade_pagamento = "02"},
         {{"CODIGO_AGENCIA_FORNECEDOR", Variant::Null()}},
         {"Modalidade de pagamento 02 não existe no leiaute do CNAB 240 genérico: o pagamento não pode ser gravado!"}},
        {"Bradesco bill without wallet, short number, no due factor", {.modalidade_pagamento = "31"},
         {{"CODIGO_BANCO_FORNECEDOR", Variant::FromInt64(237)}, {"CARTEIRA", Variant::Null()},
          {"CAMPO_LIVRE", Variant("12345")}, {"NOSSO_NUMERO", Variant("1234")}, {"DIGITO_CODIGO_BARRA", Variant("5")},
          {"FATOR_VENCIMENTO", Variant::Null()}},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!", barras,
          "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"bill of no supplier bank whose free field is read", {.modalidade_pagamento = "31"},
         {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}, {"CAMPO_LIVRE", Variant("12345")},
          {"NOSSO_NUMERO", Variant("1")}, {"DIGITO_CODIGO_BARRA", Variant("5")}, {"FATOR_VENCIMENTO", Variant(1000)}},
         {"Código banco fornecedor incorreto!"}},
        {"credit of a title number that is no number", {.modalidade_pagamento = "01", .tipo_documento = "03"},
         {{"DIGITO_AGENCIA_FORNECEDOR", Variant::Null()}},
         {agencia_e_conta,
          "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        c->execute("DELETE FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
        const int64_t lote = add_batch();
        const auto t = add_item(lote, k.titulo);
        fixtures::set_modality(*c, t, k.colunas);

        person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
        EXPECT_FALSE(gera240(lote));
        person.verify();
        EXPECT_EQ(log_in_order(), k.linhas);
        for (const std::string& r : log_rows()) EXPECT_EQ(r.substr(0, r.find(' ')), std::to_string(t.sequencial_titulo_pagar));
        EXPECT_TRUE(files().empty());
    }
}

}  // namespace

namespace {

// What the layout cannot write is found before anything is written: an item's value that its
// record refuses, or a DARF Simples without the gross revenue its share needs, is a rejection
// row naming the title, the record, the field and the reason; a value of the company's own
// header ends the run with the frame's message. Either way nothing is left under the final
// name and the batch is as it was.
TEST_F(GenericCnab240, AValueTheLayoutCannotWriteRefusesTheBatchBeforeWriting) {
    struct Caso {
        const char* nome;
        const char* agencia_empresa;  // the paying account's agency
        fixtures::Title titulo;
        std::vector<std::pair<std::string, Variant>> colunas;
        std::string rejeicao;  // the log row's message; empty: the frame's message instead
    };
    fixtures::Title conta_com_traco{.modalidade_pagamento = "41", .conta_corrente_fornecedor = "54321-0"};
    const Caso casos[] = {
        {"payee account with a dash", "1234", conta_com_traco, {},
         "O pagamento não pode ser gravado: Registro segmento A, campo CONTA_CORRENTE (posições 30-41): "
         "'54321-0' não é numérico"},
        {"DARF Simples without gross revenue", "1234", {.modalidade_pagamento = "18"},
         {{"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(0.0)}, {"CODIGO_RECEITA_TRIBUTO", Variant("6106")},
          {"ID_CONTRIBUINTE", Variant("11222333000181")}},
         "DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"},
        {"company agency of six digits", "123456", {.modalidade_pagamento = "41"}, {}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const int64_t conta_k = fixtures::add_account(
            *c, {.codigo_banco = 104, .codigo_agencia = k.agencia_empresa, .diretorio_remessa = pasta()});
        const int64_t lote = add_batch(conta_k);
        const auto t = add_item(lote, k.titulo);
        if (!k.colunas.empty()) fixtures::set_modality(*c, t, k.colunas);

        if (k.rejeicao.empty())
            person.expect_dialog(Containing(" não foi gerado: Registro header de arquivo, campo CODIGO_AGENCIA"),
                                 mtError, mrOk);
        else
            person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
        EXPECT_FALSE(gera240(lote));
        person.verify();
        const std::vector<std::string> rows = log_rows();
        if (k.rejeicao.empty())
            EXPECT_TRUE(rows.empty());
        else
            EXPECT_EQ(rows, std::vector<std::string>{std::to_string(t.sequencial_titulo_pagar) + " " + k.rejeicao});
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(batch_state(lote), "A - 0");
    }
}

}  // namespace

namespace {

// An FGTS bill paid with the Conectividade Social seal: segment W follows its segment O with the
// next record number, and both count in the batch.
TEST_F(GenericCnab240, FgtsBillCarriesItsSealInSegmentW) {
    const int64_t lote = add_batch();
    const auto k = add_item(lote, {.valor = 80, .modalidade_pagamento = "11"});
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET PAGAMENTO_FGTS = '1',"
               " NUMERO_LACRE_CONECT_SOCIAL = '123456', DIGITO_LACRE_CONECT_SOCIAL = '7'"
               " WHERE ID_TITULO_PAGAR_MODALIDADE = :1", {Variant::FromInt64(k.id_titulo_pagar_modalidade)});

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera240(lote));
    auto lines = read_lines(pasta() + kGerado);
    ASSERT_EQ(shape(lines), "0 1 3O 3W 5 9 ");
    EXPECT_EQ(lines[1].bytes.substr(13, 3), "012");
    EXPECT_EQ(lines[2].bytes.substr(8, 5), "00001");
    EXPECT_EQ(lines[3].bytes.substr(8, 5), "00002");
    EXPECT_EQ(lines[3].bytes.substr(178, 11), "00012345607");
    EXPECT_EQ(lines[4].bytes.substr(17, 24), "000004000000000000008000");
}

}  // namespace

namespace {

// A batch's record numbers have five digits: 49,999 credit items (A and B each) fit, the next
// one would need a sixth digit and is refused with its reason before anything is written.
TEST_F(GenericCnab240, ABatchPast99999RecordsIsRefusedBeforeWriting) {
    const int64_t lote = add_batch();
    c->start_transaction();
    const fixtures::TitleKeys ultimo = fixtures::add_title_copies(
        *c, lote, add_item(lote, {.numero_titulo = "NF", .valor = 1, .modalidade_pagamento = "41"}), 49999);
    c->commit();

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera240(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(ultimo.sequencial_titulo_pagar) +
                              " O lote da modalidade 41 passaria de 99999 registros de detalhe: divida o pagamento em "
                              "mais de uma remessa!"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace generic_cnab240_test
