// The generic CNAB 240 generator's records other than credits, through its export: the slip's
// segment J with its J-52 (the bar code rebuilt for a slip entered without a value, and taken
// from its stored parts for one with its face value), segment N of each tax, segment B's
// address block, two kinds in two batches, and items without a service type, which open no
// batch at all. Each case states the bytes of its key fields at their positions.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"

namespace generic_cnab240_segments_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

using Colunas = std::vector<std::pair<std::string, Variant>>;

std::string b(size_t n) { return std::string(n, ' '); }
std::string z(size_t n) { return std::string(n, '0'); }
std::string pad(std::string s, size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }

struct Item {
    fixtures::Title titulo;
    Colunas colunas;
};

struct Trecho {
    size_t linha;  // 0-based line of the file
    int inicio;    // 1-based position
    std::string texto;
};

struct Caso {
    std::string nome;
    std::vector<Item> itens;
    std::string forma;  // record type and segment of every line
    std::vector<Trecho> trechos;
    bool gerado = true;  // the file passes its check and the batch is recorded
};

fixtures::Title titulo(std::string kind, double valor = 100.00) {
    fixtures::Title t;
    t.numero_titulo = "NF-" + kind;
    t.valor = valor;
    t.modalidade_pagamento = std::move(kind);
    return t;
}
// A slip of a payee at bank `banco`, named on the modality.
fixtures::Title no_banco(fixtures::Title t, int banco) {
    t.codigo_banco_fornecedor = banco;
    t.razao_social_favorecido = "Cedente Cobranças Ltda";
    t.tipo_pessoa_favorecido = "J";
    t.cnpj_cpf_favorecido = "04.252.011/0001-10";
    return t;
}
// A credit of kind 01 whose title number the document check does not read as a number.
fixtures::Title sem_documento(fixtures::Title t) {
    t.tipo_documento = "02";
    return t;
}
// A title whose due date was moved a week on: due 19/12/2025, first due 12/12/2025.
fixtures::Title adiado(fixtures::Title t) {
    t.data_vencimento_original = 46003;
    return t;
}
fixtures::Title com_ajustes(fixtures::Title t, double despesas, double multa, double abatimento) {
    t.despesas = despesas;
    t.multa = multa;
    t.abatimento = abatimento;
    return t;
}
// A payee whose agency and account were registered with more leading zeros than their fields
// hold: written without the extra zeros, every other digit kept.
fixtures::Title com_zeros(fixtures::Title t) {
    t.codigo_agencia_fornecedor = "007307";
    t.conta_corrente_fornecedor = "0000123456789";
    return t;
}

const Colunas kSlip = {{"DIGITO_CODIGO_BARRA", Variant("7")},      {"FATOR_VENCIMENTO", Variant("1234")},
                       {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                       {"TIPO_PESSOA_PAGADOR", Variant("J")},      {"CNPJ_CPF_PAGADOR", Variant("11.222.333/0001-81")},
                       {"RAZAO_SOCIAL_PAGADOR", Variant("Empresa Pagadora")},
                       {"TIPO_PESSOA_SACADOR", Variant("F")},      {"CNPJ_CPF_SACADOR", Variant("123.456.789-09")},
                       {"RAZAO_SOCIAL_SACADOR", Variant("José Sacador")}};
Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("São Paulo Comércio")}};

class GenericCnab240Segments : public RemitFrame {
protected:
    // Runs the generator as its export does on a batch of the items; the file's lines.
    std::vector<Line> gera(const Caso& k) {
        const int64_t lote = add_batch();
        for (const Item& i : k.itens) {
            fixtures::Title t = i.titulo;
            const auto keys = add_item(lote, t);
            if (!i.colunas.empty()) fixtures::set_modality(*c, keys, i.colunas);
        }
        if (k.gerado)
            person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
        else
            person.expect_dialog(Containing("O Valor Total a Pagar não confere"), mtInformation, mrOk);
        host::SendScreen screen(*c, lote);
        remittance::cnab240::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        EXPECT_EQ(batch_state(lote).substr(0, 1), k.gerado ? "E" : "A") << k.nome;
        return read_lines(pasta() + "PG151200.REM");
    }
    static std::string forma(const std::vector<Line>& lines) {
        std::string out;
        for (const Line& l : lines) out += l.bytes.substr(7, 1) + (l.bytes[7] == '3' ? l.bytes.substr(13, 1) : "") + " ";
        return out;
    }
};

const Caso kCasos[] = {
        // A slip entered without its value: the factor of its original due date (19/12/2025,
        // 1300 after the roll-over), VALOR_BRUTO in cents and the general check digit at 5.
        {"slip without a value",
         {{no_banco(titulo("30", 150.00), 341), kSlip}},
         "0 1 3J 3J 5 9 ",
         {{2, 14, "J000"},
          {2, 18, "341" "9" "1" "1300" "0000015000" "1570000000012345678901234"},
          {2, 62, pad("CEDENTE COBRANCAS LTDA", 30) + "19122025"},
          {2, 100, "000000000015000" + z(15) + z(15) + "22122025" "000000000015000"},
          {3, 14, "J" " " "00" "52" "2" "011222333000181" + pad("EMPRESA PAGADORA", 40)},
          {3, 76, "2" "004252011000110" + pad("CEDENTE COBRANCAS LTDA", 40)},
          {3, 132, "1" "000012345678909" + pad("JOSE SACADOR", 40) + b(53)},
          {4, 18, "000004" "000000000000015000"}}},
        // A credit's B carries the due date; the account's leading zeros beyond its fields go.
        {"credit with a moved due date and leading zeros",
         {{com_zeros(adiado(titulo("41"))), {}}},
         "0 1 3A 3B 5 9 ",
         {{2, 21, "237" "07307" "7" "000123456789" "12"},
          {3, 128, "19122025" "000000000010000"}}},
        // A slip's J carries the first due date, which its slip shows, and a slip entered
        // without a value gets the factor of that date: 1293, and the check digit 3 with it.
        {"slip without a value whose due date moved",
         {{adiado(no_banco(titulo("30", 150.00), 341)), kSlip}},
         "0 1 3J 3J 5 9 ",
         {{2, 18, "341" "9" "3" "1293" "0000015000" "1570000000012345678901234"},
          {2, 92, "12122025" "000000000015000"}}},
        // A slip with its face value: the stored check digit and factor as they are.
        {"slip with its face value",
         {{no_banco(titulo("31", 100.00), 341), mais(kSlip, {{"VALOR_DOCUMENTO", Variant(100.00)}})}},
         "0 1 3J 3J 5 9 ",
         {{1, 12, "31" "040"},
          {2, 18, "341" "9" "7" "1234" "0000010000" "1570000000012345678901234"}}},
        {"DARF",
         {{titulo("16"), mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("0220")},
                                              {"EXERCICIO", Variant("30112025")},
                                              {"NUMERO_REFERENCIA_TRIBUTO", Variant("12345")}})}},
         "0 1 3N 5 9 ",
         {{1, 12, "16" "012"},
          {2, 58, pad("SAO PAULO COMERCIO", 30) + "22122025" "000000000010000"},
          {2, 111, pad("0220", 6) + "02" "11222333000181" "16"},
          {2, 135, "30112025" + pad("12345", 17) + "000000000010000" + z(15) + z(15) + "19122025"}}},
        {"GPS",
         {{titulo("17"), mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("2100")},
                                              {"EXERCICIO", Variant("112025")},
                                              {"VALOR_OUTRAS_ENTIDADES", Variant(2.50)}})}},
         "0 1 3N 5 9 ",
         {{2, 111, pad("2100", 6) + "02" "11222333000181" "17"},
          // the principal what the amount paid leaves of the other entities
          {2, 135, "112025" "000000000009750" "000000000000250" + z(15)}}},
        // The share of the payment in the gross revenue: 100 / 40000 = 0.25 %, in hundredths.
        {"DARF Simples",
         {{titulo("18"), mais(kContribuinte, {{"CODIGO_RECEITA_TRIBUTO", Variant("6106")},
                                              {"EXERCICIO", Variant("30112025")},
                                              {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(40000.00)}})}},
         "0 1 3N 5 9 ",
         {{2, 133, "18" "30112025" "000000004000000" "0000025" "000000000010000"}}},
        // Segment B: the CEP split in five digits and three, "2" for a payee of no person type.
        {"address block",
         {{sem_documento(titulo("01")), {{"TIPO_PESSOA_FAVORECIDO", Variant::Null()}}}},
         "0 1 3A 3B 5 9 ",
         {{3, 14, "B" + b(3) + "2" + z(14) + pad("AV. BRASIL 500", 30)},
          {3, 83, pad("INDUSTRIAL", 15) + pad("LONDRINA", 20) + "86000" "000" "PR" "19122025" "000000000010000"}}},
        {"two kinds in two batches",
         {{titulo("03", 10.00), {}}, {no_banco(titulo("31", 20.00), 341), mais(kSlip, {{"VALOR_DOCUMENTO", Variant(20.00)}})}},
         "0 1 3A 3B 5 1 3J 3J 5 9 ",
         {{1, 4, "0001" "1" "C" "01" "03" "045"},
          {5, 4, "0002" "1" "C" "01" "31" "040"},
          {4, 18, "000004" "000000000000001000"},
          {8, 4, "0002" "5" + b(9) + "000004" "000000000000002000"},
          {9, 18, "000002" "000010"}}},
        // Each slip's surcharge (expenses, fine) and discount (rebate) are its own row's: the
        // title's value less the surcharge plus the discount, then each part.
        {"two slips, each with its own surcharge and discount",
         {{com_ajustes(no_banco(titulo("31", 20.00), 341), 2.00, 0, 1.00), mais(kSlip, {{"VALOR_DOCUMENTO", Variant(20.00)}})},
          {com_ajustes(no_banco(titulo("31", 30.00), 341), 0, 3.00, 0), mais(kSlip, {{"VALOR_DOCUMENTO", Variant(30.00)}})}},
         "0 1 3J 3J 3J 3J 5 9 ",
         {{2, 100, "000000000001900" "000000000000100" "000000000000200" "22122025" "000000000002000"},
          {4, 100, "000000000002700" + z(15) + "000000000000300" "22122025" "000000000003000"}}},
};

class GenericCnab240Kinds : public GenericCnab240Segments, public ::testing::WithParamInterface<Caso> {};

TEST_P(GenericCnab240Kinds, WritesItsRecordsWithTheirKeyFields) {
    const Caso& k = GetParam();
    const std::vector<Line> lines = gera(k);
    ASSERT_EQ(forma(lines), k.forma);
    for (const Trecho& t : k.trechos) {
        ASSERT_LT(t.linha, lines.size());
        EXPECT_EQ(slice(lines[t.linha], t.inicio, int(t.texto.size())), t.texto)
            << "line " << t.linha + 1 << ", from position " << t.inicio;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GenericCnab240Kinds, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             std::string n;
                             for (char ch : i.param.nome) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace

}  // namespace generic_cnab240_segments_test
