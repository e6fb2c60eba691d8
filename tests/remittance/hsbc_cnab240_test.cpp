// HSBC's CNAB 240 remittance: the records each kind writes with their key bytes, one sequence
// number for the records of an item, the 13-digit amounts of rule set B, the item of no service
// type that no batch writes, the layout's own checks with their texts, and the existing file
// never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/SysUtils.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "bankfile/format.h"

namespace hsbc_cnab240_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

std::string z(size_t n) { return std::string(n, '0'); }
std::string b(size_t n) { return std::string(n, ' '); }

// A title of 100.00 due 19/12/2025, paid on Monday 22/12: three days late with a fine of 2.00
// and 0.10 a day of interest, and a rebate of 5.00. Rule set B: surcharge 2.00 + 0.30, discount
// 5.00; paid value 97.70, face value 102.70.
fixtures::Title titulo(const std::string& kind, const std::string& finalidade = "01") {
    return {.valor = 100.00, .multa = 2.00, .mora_diaria = 0.10, .abatimento = 5.00, .modalidade_pagamento = kind,
            .finalidade_doc = finalidade};
}

const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"CARTEIRA", Variant("157")}};

class HsbcCnab240 : public BancoRemessa {
protected:
    HsbcCnab240()
        : BancoRemessa({.codigo_banco = 399, .nome = "HSBC Bank Brasil", .remessa = "ex_gera_pagamento_eletronico_hsbc",
                        .retorno = "ex_processar_retorno_hsbc"},
                       &remittance::hsbc::GeraPagamentoEletronico) {}
    bool gera_hsbc(int64_t lote) { return gera_banco(lote); }
    void espera_gerado() { person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk); }
};

// One item of every kind the layout writes, each kind a batch of its own: the key bytes of each
// record at their positions, the trailers' counts and sums equal to the details written.
TEST_F(HsbcCnab240, EachKindWritesItsRecordsWithTheirKeyBytes) {
    const int64_t lote = novo_lote();
    const Colunas compensacao = {{"CODIGO_COMPENSACAO", Variant("018")}};
    const int64_t gps = fixtures::add_gps_code(*c, "2100");
    std::map<std::string, int64_t> item;
    auto um = [&](const std::string& kind, fixtures::Title t, const Colunas& colunas) {
        t.modalidade_pagamento = kind;
        item[kind] = add(lote, t, colunas).item;
    };
    fixtures::Title hsbc = titulo("", "01");
    hsbc.codigo_banco_fornecedor = 399;
    um("01", hsbc, compensacao);
    um("02", titulo("", "01"), {});
    um("03", titulo("", "05"), {});
    um("07", titulo("", "01"), {});
    um("34", titulo("", "01"), {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(gps)}});
    um("31", titulo("", "05"), kBoleto);
    espera_gerado();
    ASSERT_TRUE(gera_hsbc(lote));
    EXPECT_TRUE(log_rows().empty());

    const std::vector<Line> file = linhas();
    const auto lotes = por_modalidade(file);
    auto numero = [&](const std::string& kind, size_t w) { return CompletaEspacosDireita(std::to_string(item.at(kind)), w); };
    const std::string conta = "000000098765" "4";
    struct Row {
        const char* kind;  // the batch; "" the file's header and trailer
        const char* record;  // H batch header, A B D J details, T batch trailer; F file header, R file trailer
        int pos;
        std::string expected;
    };
    const Row rows[] = {
        {"", "F", 1, "39900000" + b(9) + "2" "11222333000181" "004455" + b(14) + "01234 " + conta + " "},
        {"", "F", 73, CompletaEspacosDireita("EMPRESA PAGADORA LTDA", 30) + CompletaEspacosDireita("HSBC BANK BRASIL", 30)},
        {"", "F", 143, "1"},
        {"", "F", 158, "000001" "020" "01600" "CPG" "Y2K" + b(63)},
        {"", "R", 1, "39999999" + b(9) + "000006" "000026" + b(211)},
        {"01", "H", 8, "1C" "01" "01" "020 2" "11222333000181" "004455" + b(14) + "01234 " + conta + " "},
        {"01", "H", 193, CompletaEspacosDireita("CURITIBA", 20) + "80010" "000" "PR" "N" + b(17)},
        {"01", "A", 8, "3" "00001" "A" "000" "018" "399" "00321" " " "000005556661" "2" " "},
        {"01", "A", 44, CompletaEspacosDireita("FORNECEDOR EXEMPLO SA", 30)},
        {"01", "A", 74, numero("01", 16) + b(4) + "19122025" "R$ " + b(17) + "0000000010000" "N"},
        {"01", "A", 230, "0" + b(10)},
        {"01", "B", 8, "3" "00001" "B" + b(3) + "2" "04252011000110" + CompletaEspacosDireita("AV. BRASIL 500", 30)},
        {"01", "B", 83, CompletaEspacosDireita("INDUSTRIAL", 15) + CompletaEspacosDireita("LONDRINA", 20) + "86000" "000" "PR" + b(113)},
        {"01", "T", 1, "399"},
        {"01", "T", 8, "5" + b(9) + "000004" + b(3) + "000000000010000" + b(199)},
        {"02", "A", 24, "00321" " " + z(12) + "0"},
        {"03", "H", 10, "05" "03"},
        {"03", "A", 24, "00321" " " "000005556661" "2"},
        {"07", "A", 24, "00000" " " "111111111111" "1"},
        {"34", "A", 9, "00001A"},
        {"34", "A", 24, "00000" " " + z(12) + "0"},
        {"34", "A", 122, "0000000010000"},
        {"34", "B", 9, "00001B"},
        {"34", "D", 8, "3" "00001" "D" + b(25) + "04252011000110" "2100" "122025" "000000000010000" + z(15) +
                           "000000000000230" + b(132)},
        {"34", "T", 18, "000005" + b(3) + "000000000010000"},
        {"31", "H", 10, "01" "31" "020"},
        {"31", "J", 8, "3" "00001" "J" "000" "237" "9" "7" "1234" "0000010000" "1570000000012345678901234"},
        {"31", "J", 62, CompletaEspacosDireita("FORNECEDOR EXEMPLO SA", 30) + "19122025" + b(2) + "0000000010270" + b(2) +
                            "0000000000500" + b(2) + "0000000000230" + "22122025" + b(2) + "0000000010000" + b(2) + z(13)},
        {"31", "J", 183, numero("31", 20) + b(22) + "N" + b(15)},
        {"31", "T", 18, "000003" + b(3) + "000000000010000" " " + z(15) + b(183)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.record + " at " + std::to_string(r.pos));
        const Line* line = nullptr;
        const std::string rec = r.record;
        if (rec == "F") line = &file.front();
        if (rec == "R") line = &file.back();
        if (*r.kind) {
            const Lote& l = lotes.at(r.kind);
            if (rec == "H") line = l.header;
            if (rec == "T") line = l.trailer;
            for (const Line* d : l.detalhes)
                if (d->bytes.substr(13, 1) == rec) line = d;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->bytes.substr(static_cast<size_t>(r.pos - 1), r.expected.size()), r.expected);
    }
    for (const Line& l : file) EXPECT_EQ(l.bytes.size(), 240u) << "line " << l.number;
    // Each batch's trailer counts its header, details and itself.
    for (const auto& [kind, l] : lotes)
        EXPECT_EQ(l.trailer->bytes.substr(17, 6), CompletaZerosEsquerda(std::to_string(l.detalhes.size() + 2), 6)) << kind;
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// A DOC item gives six records, its A and B both numbered 1; a slip batch has service type "01"
// whatever the items' finality, one J per item numbered 1 and 2.
TEST_F(HsbcCnab240, RecordCountsAndTheSequenceOfEachItem) {
    const int64_t lote = novo_lote();
    fixtures::Title doc = titulo("03", "01");
    doc.multa = doc.mora_diaria = doc.abatimento = 0;
    add(lote, doc);
    espera_gerado();
    ASSERT_TRUE(gera_hsbc(lote));
    const auto lines = linhas();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].bytes.substr(9, 7), "0103020");
    EXPECT_EQ(lines[2].bytes.substr(8, 6), "00001A");
    EXPECT_EQ(lines[3].bytes.substr(8, 6), "00001B");
    EXPECT_EQ(lines[4].bytes.substr(17, 24), "000004" + b(3) + "000000000010000");
    EXPECT_EQ(lines[5].bytes.substr(17, 12), "000001" "000006");

    std::filesystem::remove(dir.path() / kGerado);
    const int64_t boletos = novo_lote();
    add(boletos, titulo("31", "07"), kBoleto);
    add(boletos, titulo("31", "07"), kBoleto);
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera_hsbc(boletos));
    const auto slips = linhas("PG151201.REM");
    ASSERT_EQ(slips.size(), 6u);
    EXPECT_EQ(slips[1].bytes.substr(9, 4), "0131");
    EXPECT_EQ(slips[2].bytes.substr(8, 6), "00001J");
    EXPECT_EQ(slips[3].bytes.substr(8, 6), "00002J");
    EXPECT_EQ(slips[4].bytes.substr(17, 40), "000004" + b(3) + "000000000020000" " " + z(15));
}

// The discount and the surcharge, each in its 13 digits, both when the slip has both; the late
// item pays VALOR_BRUTO in segment A.
TEST_F(HsbcCnab240, SurchargeAndDiscountInTheirThirteenDigits) {
    struct Case {
        const char* what;
        fixtures::Title t;
        const char* record;
        int pos;
        std::string expected;
    };
    const Case cases[] = {
        {"a slip with a discount of 5.00 and a surcharge of 2.00",
         {.valor = 100, .multa = 2.00, .abatimento = 5.00, .modalidade_pagamento = "31"}, "J", 117,
         "0000000000500" + b(2) + "0000000000200"},
        {"a slip without discount and a surcharge of 2.00",
         {.valor = 100, .multa = 2.00, .modalidade_pagamento = "31"}, "J", 102,
         "0000000009800" + b(2) + z(13) + b(2) + "0000000000200"},
        {"a late credit pays the amount approved, its fine 2.00 and three days of 0.10 included",
         {.valor = 100, .multa = 2.00, .mora_diaria = 0.10, .modalidade_pagamento = "03"}, "A", 122,
         "0000000010000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove(dir.path() / kGerado);
        const int64_t lote = novo_lote();
        add(lote, k.t, k.t.modalidade_pagamento == "31" ? kBoleto : Colunas{});
        person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
        ASSERT_TRUE(gera_hsbc(lote));
        const auto lines = linhas(kGerado);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2].bytes.substr(13, 1), k.record);
        EXPECT_EQ(lines[2].bytes.substr(static_cast<size_t>(k.pos - 1), k.expected.size()), k.expected);
        person.verify();
        // The next run of this test's date proposes the same name: it is the only file.
        c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL");
    }
}

// An item of no service type belongs to no batch: it is not written, so the file's total falls
// short of the batch's and the check refuses the file; nothing is recorded.
// A title whose due date was moved (due 19/12, first due 12/12) and a payee whose agency and
// account carry more leading zeros than their fields: A and J carry the due date, and the agency
// and the account (its digit's first character appended) lose only the extra zeros.
TEST_F(HsbcCnab240, MovedDueDatesAndAgenciesWithLeadingZerosGoWhereTheyBelong) {
    const int64_t lote = novo_lote();
    fixtures::Title credito = titulo("03", "05");
    credito.data_vencimento_original = 46003;
    credito.codigo_agencia_fornecedor = "007307";
    credito.conta_corrente_fornecedor = "0000123456789";
    fixtures::Title boleto = titulo("31", "05");
    boleto.data_vencimento_original = 46003;
    add(lote, credito);
    add(lote, boleto, kBoleto);
    espera_gerado();
    ASSERT_TRUE(gera_hsbc(lote));
    const std::vector<Line> file = linhas();
    const auto lotes = por_modalidade(file);
    const Lote& a = lotes.at("03");
    ASSERT_EQ(a.segmentos(), "AB");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(23, 20), "07307" " " "001234567891" "2" " ");
    EXPECT_EQ(a.detalhes[0]->bytes.substr(93, 8), "19122025");
    const Lote& j = lotes.at("31");
    ASSERT_EQ(j.segmentos(), "J");
    EXPECT_EQ(j.detalhes[0]->bytes.substr(91, 8), "19122025");
}

// An item without service type belongs to no batch of the file: it is refused by its title
// before any file, never left out of one.
TEST_F(HsbcCnab240, AnItemWithoutServiceTypeIsRefused) {
    const int64_t lote = novo_lote();
    add(lote, titulo("03", "01"));
    const int64_t sem = add(lote, titulo("03", "")).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    gera_hsbc(lote);
    EXPECT_EQ(log_rows(), std::vector<std::string>{std::to_string(sem) + " \"Tipo de Serviço\" inválido ou não preenchido!"});
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote).substr(0, 1), "A");
}

// The layout's own checks, each a row of the rejection log with its text; the batch is refused.
TEST_F(HsbcCnab240, OwnChecksRefuseTheBatchWithTheirTexts) {
    const std::string conta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    const Recusa cases[] = {
        {"no supplier bank", {.modalidade_pagamento = "05"}, {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}},
         {"Código banco fornecedor incorreto!"}},
        {"a credit at HSBC without the account's digit",
         {.modalidade_pagamento = "01", .codigo_banco_fornecedor = 399, .digito_conta_fornecedor = ""}, {}, {conta}},
        {"a cheque without agency", {.modalidade_pagamento = "02", .codigo_agencia_fornecedor = ""}, {},
         {"Verifique a Agencia e dígito da Agência!"}},
        {"a DOC without account", {.modalidade_pagamento = "03", .conta_corrente_fornecedor = ""}, {}, {conta}},
        {"an HSBC slip without its portfolio", {.modalidade_pagamento = "30", .codigo_banco_fornecedor = 399}, {},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"}},
        {"a DOC to HSBC of service type 1 without NOSSO_NUMERO",
         {.modalidade_pagamento = "03", .finalidade_doc = "1", .codigo_banco_fornecedor = 399}, {},
         {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        // The suppliers' documents are checked under the configuration switch.
        {"a supplier's CNPJ of a wrong digit",
         {.fornecedor = fixtures::add_supplier(*c, {.cgc = "04.252.011/0001-11"}), .modalidade_pagamento = "03"}, {},
         {"CNPJ 04.252.011/0001-11 está inválido!"}},
        {"an agency longer than its field", {.modalidade_pagamento = "03", .codigo_agencia_fornecedor = "1234567"}, {},
         {"O pagamento não pode ser gravado: Registro segmento A, campo CODIGO_AGENCIA_FORNECEDOR (posições 24-28): "
          "o valor '1234567' tem 7 caracteres e não cabe em 5"}},
        // A blank there would send the bank a bar code with a wrong digit.
        {"a slip without its bar code's digit", {.modalidade_pagamento = "31"},
         {{"DIGITO_CODIGO_BARRA", Variant::Null()}, {"FATOR_VENCIMENTO", Variant("1234")},
          {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")}},
         {"O pagamento não pode ser gravado: Registro segmento J, campo DIGITO_CODIGO_BARRA (posições 22-22): "
          "nenhum valor informado"}},
    };
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    espera_recusas(cases);
}

// A DOC to HSBC with its agency and account passes with service type 50 and no NOSSO_NUMERO.
TEST_F(HsbcCnab240, ADocToHsbcOfServiceType50NeedsNoNossoNumero) {
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("03", "50");
    t.codigo_banco_fornecedor = 399;
    add(lote, t);
    espera_gerado();
    ASSERT_TRUE(gera_hsbc(lote));
    EXPECT_TRUE(log_rows().empty());
    EXPECT_EQ(linhas()[1].bytes.substr(9, 4), "5003");
}

// An existing file is warned about, and so is a name chosen in the dialog that exists too: no
// file is replaced; the first free name chosen is written.
TEST_F(HsbcCnab240, AnExistingFileIsNeverReplaced) {
    const int64_t lote = novo_lote();
    add(lote, titulo("03"));
    dir.write(kGerado, "antigo");
    dir.write("OUTRO.REM", "antigo");
    person.expect_dialog("O arquivo " + pasta() + kGerado + " já existe no diretório! Por favor, digite outro nome!",
                         mtWarning, mrOk)
        .expect_file_dialog(pasta() + "OUTRO.REM")
        .expect_dialog("O arquivo " + pasta() + "OUTRO.REM já existe no diretório! Por favor, digite outro nome!",
                       mtWarning, mrOk)
        .expect_file_dialog(pasta() + "NOVO.REM")
        .expect_dialog("Arquivo " + pasta() + "NOVO.REM gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_hsbc(lote));
    EXPECT_EQ(files(), (std::vector<std::string>{"NOVO.REM", "OUTRO.REM", kGerado}));
    EXPECT_EQ(linhas("NOVO.REM").size(), 6u);
    EXPECT_EQ(linhas("OUTRO.REM").at(0).bytes, "antigo");
    EXPECT_EQ(linhas(kGerado).at(0).bytes, "antigo");
    EXPECT_EQ(batch_state(lote), "E NOVO 1");
}

// A batch holds 99,999 detail records at most, counted by what each item writes, not by the
// item's number that its records share: a social-security item writes three (A, B and D), so
// 33,333 fit and the 33,334th is refused with its reason before anything is written.
TEST_F(HsbcCnab240, ABatchPast99999DetailsIsRefusedBeforeWriting) {
    const int64_t lote = novo_lote();
    const Colunas inss = {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(fixtures::add_gps_code(*c, "2100"))}};
    c->start_transaction();
    const int64_t ultimo =
        fixtures::add_title_copies(*c, lote, add(lote, titulo("34"), inss).titulo, 33333).sequencial_titulo_pagar;
    c->commit();
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_hsbc(lote));
    EXPECT_EQ(log_rows(), (std::vector<std::string>{
                              std::to_string(ultimo) +
                              " O lote da modalidade 34 passaria de 99999 registros de detalhe: divida o pagamento em "
                              "mais de uma remessa!"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace hsbc_cnab240_test
