// The tax data the remittance's tax records send, as a clerk types it on each bank's tax page:
// the revenue code and the contributor (kind, CNPJ/CPF, name), a DARF's reference number, and an
// IPVA's vehicle. Each is reachable on the page the kind shows and stored in its column.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

// The cases also use banks 1, 33, 41, 237 and 341, which this constructor does not add; the base
// fixture has to supply them.
class TaxPayerFieldsTest : public ModalityEditorTest {
protected:
    TaxPayerFieldsTest() {
        add_banks({{356, "Banco Real"}, {409, "Unibanco"}, {637, "Sofisa"}, {756, "Sicoob"}});
        // Runs after add_banks because an UPDATE changes only rows that already exist. In the
        // other order 356, 409, 637 and 756 would not get these two settings.
        connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB',"
                            " LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO IN (237, 341, 356, 409, 637, 756)");
    }
};

TEST_F(TaxPayerFieldsTest, TheContributorOfEveryTaxPageIsTypedIntoItsColumns) {
    struct Case {
        int bank;
        const char* kind;
        // Joined to a stem, so "dbeCodReceita" + "BB" names dbeCodReceitaBB. A bank can have two
        // suffixes: 341 uses "Itau" for kinds 16 and 17 and "IpvaItau" for kind 25.
        std::string s;  // the suffix of the page's controls
    };
    const Case cases[] = {
        {1, "16", "BB"},           {1, "17", "BB"},         {1, "18", "BB"},        {1, "22", "BB"},
        {33, "16", "Santander"},   {33, "17", "Santander"}, {356, "18", "Real"},    {356, "22", "Real"},
        {409, "05", "Unb"},        {409, "07", "Unb"},      {341, "16", "Itau"},    {341, "17", "Itau"},
        {237, "16", "Bradesco"},   {237, "22", "Bradesco"}, {33, "25", "IpvaSantander"},
        {356, "25", "IpvaReal"},   {341, "25", "IpvaItau"}, {237, "25", "IpvaBradesco"},
        {41, "16", "Banrisul"},    {637, "17", "Sofisa"},   {756, "18", "Sicoob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        nova_row(c.bank, c.kind, nullptr, [&](Editor& e) {
            Hands h(e);
            // Only the revenue code is brought up. The contributor controls are then used
            // directly, so they are expected on the same page.
            h.bring_up("dbeCodReceita" + c.s).type("dbeCodReceita" + c.s, "2372");
            h.choose_option("rgTipoContribuinte" + c.s, "CNPJ");
            h.type("dbeIdContribuinte" + c.s, "44555666000199").type("dbeNomeContribuinte" + c.s, "Fornecedor Cinco");
            h.leave();
            EXPECT_EQ(h.column("CODIGO_RECEITA_TRIBUTO"), "2372");
            // The option is chosen by its caption but stored as a code: "CNPJ" becomes "2".
            EXPECT_EQ(h.column("TIPO_CONTRIBUINTE"), "2");
            EXPECT_EQ(h.column("ID_CONTRIBUINTE"), "44555666000199");
            EXPECT_EQ(h.column("NOME_CONTRIBUINTE"), "Fornecedor Cinco");
        });
    }
    // No dialog is scripted here, and the errors gathered over all the cases must be empty; the
    // first one is printed if there is any.
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TaxPayerFieldsTest, ADarfsReferenceAndAVehicleAreTypedIntoTheirColumns) {
    using Typed = std::vector<std::pair<std::string, std::pair<const char*, const char*>>>;
    struct Case {
        int bank;
        const char* kind;
        Typed typed;  // control, column, text
    };
    // These stems take the bank's plain suffix, unlike the contributor's on the same pages:
    // vehicle("Itau") gives dbeRenavamItau, and dbeExercicioIpvaItau because that stem already
    // ends in Ipva.
    const auto vehicle = [](const std::string& s) {
        // Columns are compared as text, so a RENAVAM that lost its two leading zeros would fail.
        return Typed{{"dbeRenavam" + s, {"RENAVAM", "00123456789"}},
                     {"dbePlaca" + s, {"PLACA", "ABC1D23"}},
                     {"dbeUfVeiculo" + s, {"UNIDADE_FEDERATIVA", "SP"}},
                     {"dbeMunicipio" + s, {"CODIGO_MUNICIPIO", "7107"}},
                     {"dbeExercicioIpva" + s, {"EXERCICIO", "2024"}}};
    };
    const Case cases[] = {
        {1, "16", {{"dbeNumReferenciaBB", {"NUMERO_REFERENCIA_TRIBUTO", "0123456789"}}}},
        {33, "25", vehicle("Santander")},
        {356, "25", vehicle("Real")},
        {341, "25", vehicle("Itau")},
        {237, "25", vehicle("Bradesco")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        nova_row(c.bank, c.kind, nullptr, [&](Editor& e) {
            Hands h(e);
            // Everything is typed before anything is read back, so a control bound to another
            // one's column shows up as a wrong value in the second loop.
            for (const auto& [edit, typed] : c.typed) h.bring_up(edit).type(edit, typed.second);
            h.leave();
            for (const auto& [edit, typed] : c.typed) EXPECT_EQ(h.column(typed.first), typed.second) << edit;
        });
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
