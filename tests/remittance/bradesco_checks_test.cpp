// The Bradesco CNAB 240 generator's own checks, each with its exact text and in the bank's
// order, the items it refuses because the layout cannot write them (a PIX value is never cut),
// and the supplier's document, which it never checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bradesco_fixture.h"

namespace bradesco_checks_test {

using namespace bradesco_test;
using ui::Containing;

namespace {

// The texts are matched as the log shows them, so their odd spelling and capitals must stay. This
// one serves both a slip at Bradesco without the agency's digit and a credit without the account's
// digit; a cheque and a TED have wordings of their own.
const char* const kAgenciaConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
const char* const kCarteira = "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!";
const char* const kNossoNumero = "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!";
// Expected for a free field that is too short, for a missing bar code digit, and as the third row
// when both carteira and nosso número are missing.
const char* const kCodigoBarras =
    "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
// A missing factor gives this row alone, without the bar code message.
const char* const kFator = "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!";

// A slip at Bradesco with every part the checks look at.
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"CARTEIRA", Variant("09")}, {"NOSSO_NUMERO", Variant("12345678901")}};
// The columns with those of `mais` set over them.
Colunas mais_colunas(Colunas colunas, const Colunas& mais) {
    // Works on the by-value copy, so kBoleto stays as it is for the other cases. CAMPO_LIVRE,
    // which kBoleto has, is replaced in place; CODIGO_BANCO_FORNECEDOR, which it lacks, is
    // appended. Replacing avoids listing one column twice with different values.
    for (const auto& [nome, valor] : mais) {
        bool trocado = false;
        for (auto& [n, v] : colunas)
            if (n == nome) v = valor, trocado = true;
        if (!trocado) colunas.push_back({nome, valor});
    }
    return colunas;
}
// Sets the column to NULL but keeps it in the list. A name that is not in the list changes nothing
// and raises no error, so a misspelt one would leave the case testing a complete slip.
Colunas sem(Colunas colunas, const std::string& coluna) {
    for (auto& [nome, valor] : colunas)
        if (nome == coluna) valor = Variant::Null();
    return colunas;
}

class BradescoChecks : public BradescoRemessa {};

TEST_F(BradescoChecks, EachProblemIsALogRowInTheBanksOrderAndTheBatchIsRefused) {
    // Builds a standard title of the given kind and lets the case spoil just the field it is
    // about, so that the expected rows come from that one change.
    auto t = [](const std::string& kind, auto&& ajuste) {
        fixtures::Title x = titulo(kind);
        ajuste(x);
        return x;
    };
    // For cases whose problem lies in the columns or in the kind itself, not in the title's
    // fields.
    auto nada = [](fixtures::Title&) {};
    // One character more than CHAVE_PIX holds: positions 128 to 226 are 99 places.
    const std::string chave(100, 'k');
    // Likewise one too many for PIX_QRCODE, whose positions 33 to 62 are 30 places. Both values
    // are repeated whole in the expected message.
    const std::string qr(31, 'Q');
    // Each entry gives a name, the title, the columns set on its item and the expected texts in
    // log order, so the slip without carteira and nosso número must list its three rows in that
    // sequence. The savings credit also lacks its account, yet only the missing kind is reported:
    // no account check adds a second row.
    const Recusa cases[] = {
        {"a DOC without the supplier's bank", t("03", nada), {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}},
         {"Código banco fornecedor incorreto!"}},
        {"a slip without the supplier's bank", t("31", nada),
         mais_colunas(kBoleto, {{"CODIGO_BANCO_FORNECEDOR", Variant::Null()}}), {"Código banco fornecedor incorreto!"}},
        {"a slip at Bradesco without the agency's digit", t("31", [](auto& x) { x.digito_agencia_fornecedor = ""; }),
         kBoleto, {kAgenciaConta}},
        {"a cheque without the agency's digit", t("02", [](auto& x) { x.digito_agencia_fornecedor = ""; }), {},
         {"Verifique a Agencia e dígito da Agência!"}},
        {"a credit without the account's digit", t("01", [](auto& x) { x.digito_conta_fornecedor = ""; }), {},
         {kAgenciaConta}},
        {"a savings credit, which the layout has no records for", t("05", [](auto& x) { x.conta_corrente_fornecedor = ""; }), {},
         {"Modalidade de pagamento 05 não existe no leiaute do Bradesco CNAB 240: o pagamento não pode ser gravado!"}},
        {"a TED without the account", t("41", [](auto& x) { x.conta_corrente_fornecedor = ""; }), {},
         {"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"}},
        {"a slip at Bradesco without carteira and nosso número", t("31", nada),
         sem(sem(kBoleto, "CARTEIRA"), "NOSSO_NUMERO"), {kCarteira, kNossoNumero, kCodigoBarras}},
        {"a credit whose title number is no number", t("01", [](auto& x) { x.numero_titulo = "NF-1001"; }), {},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"a slip of another bank with a short free field", t("31", [](auto& x) { x.codigo_banco_fornecedor = 341; }),
         mais_colunas(kBoleto, {{"CAMPO_LIVRE", Variant("1234")}}), {kCodigoBarras}},
        {"a slip without its bar code's digit", t("31", nada), sem(kBoleto, "DIGITO_CODIGO_BARRA"), {kCodigoBarras}},
        {"a slip without its factor", t("31", nada), sem(kBoleto, "FATOR_VENCIMENTO"), {kFator}},
        // What the layout cannot write is refused with its reason, never left out of the file.
        {"no service type", t("41", [](auto& x) { x.finalidade_doc = ""; }), {},
         {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"a DARF Simples without gross revenue", t("18", nada),
         {{"CODIGO_RECEITA_TRIBUTO", Variant("6106")}, {"ID_CONTRIBUINTE", Variant("11222333000181")}},
         {"DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!"}},
        // A tax is never sent with zeros where the clerk gave no revenue code or contributor.
        {"a GARE without its revenue code and contributor", t("22", nada), {},
         {"Tributo sem o código da receita (CODIGO_RECEITA_TRIBUTO): o pagamento não pode ser gravado!",
          "Tributo sem o CNPJ/CPF do contribuinte (ID_CONTRIBUINTE): o pagamento não pode ser gravado!"}},
        {"a PIX key longer than its field", t("45", nada), {{"TIPO_CHAVE", Variant("02")}, {"CHAVE_PIX", Variant(chave)}},
         {"O pagamento não pode ser gravado: Registro segmento B (PIX transferência), campo CHAVE_PIX (posições "
          "128-226): o valor '" + chave + "' tem 100 caracteres e não cabe em 99"}},
        {"a QR code longer than its field", t("47", nada),
         {{"TIPO_CHAVE", Variant("04")}, {"PIX_QRCODE", Variant(qr)}, {"CHAVE_PIX", Variant("k")}},
         {"O pagamento não pode ser gravado: Registro segmento B (PIX QR code), campo PIX_QRCODE (posições 33-62): "
          "o valor '" + qr + "' tem 31 caracteres e não cabe em 30"}},
        {"a blank kind, logged by the frame alone", t(" ", nada), {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
    };
    espera_recusas(cases);
}

// The bank's generator never checks the supplier's CNPJ or CPF, whatever the configuration says.
TEST_F(BradescoChecks, AnInvalidSupplierDocumentIsNeverReported) {
    // With the setting off, an empty log would prove nothing, so it is switched on before the
    // batch is generated.
    c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("01");
    // The last check digit is wrong: the same number is valid when it ends in 10.
    t.fornecedor = fixtures::add_supplier(*c, {.cgc = "04.252.011/0001-11"});
    add(lote, t);
    fixtures::Title p = titulo("41");
    // An individual this time, so the document is a CPF; 123.456.789 takes the check digits 09,
    // not 00. Using a TED here and a credit above covers two kinds of payment as well as both
    // document types.
    p.fornecedor = fixtures::add_supplier(*c, {.tipo_pessoa = "F", .cgc = "123.456.789-00"});
    add(lote, p);
    // Set up before gera, because the dialog has to be answered while gera is still running.
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_TRUE(gera(lote));
    // Success alone is not enough: a row here would mean that the documents were looked at after
    // all.
    EXPECT_TRUE(log_rows().empty());
    // The batch is marked "E" with its file's name and the sequence 1, so both titles went through
    // in the one file.
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

}  // namespace

}  // namespace bradesco_checks_test
