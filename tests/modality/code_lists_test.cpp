// The editor's built-in lists run as statements on the database: the GPS payment codes with the
// identification each uses, and Citibank's branches in the bank's order.
#include "modality/code_lists.h"
#include "tests/forms/forms_fixture.h"

namespace {

using Rows = std::vector<std::vector<Variant>>;

// Adds nothing to the screen fixture but a suite name of its own; the connection it queries comes
// from there.
class CodeListsTest : public ScreenTest {};

TEST_F(CodeListsTest, GpsCodesComeInAscendingOrderWithTheirIdentification) {
    const Rows rows = connection->query(modality::sql_tipo_doc_unb());
    // Stops the test on a wrong count, since an empty list would pass the order check below
    // without comparing anything.
    ASSERT_EQ(rows.size(), 76u);
    // Strictly less, so a code listed twice fails as well as one out of order. The comparison is
    // of text, which agrees with numeric order for codes of equal length.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1][0].AsString(), rows[i][0].AsString());
    struct Case {
        const char* code;
        const char* document;
        const char* description;  // nullptr: not checked
    };
    const Case cases[] = {
        {"1007", "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
        {"1201", "1", "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)"},
        {"2100", "3", "Empresas em Geral CNPJ"},
        {"2208", "6", "Empresas em Geral CEI"},
        {"2658", "6", nullptr},
        {"4200", "9",
         "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
        {"6009", "2", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)"},
        {"9008", "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Uses the list as a subquery, so the statement must stay valid inside parentheses. The
        // quoted names have to match its column aliases exactly, accents and capitals included.
        const Rows found = connection->query("SELECT \"Descrição\", \"Tipo documento\" FROM (" +
                                                 modality::sql_tipo_doc_unb() + ") WHERE \"Código\" = :1",
                                             {Variant(std::string(c.code))});
        // Exactly one row per code; stopping here also keeps the reads of found[0] within bounds.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][1].AsString(), c.document);
        if (c.description) {
            EXPECT_EQ(found[0][0].AsString(), c.description);
        }
    }
}

TEST_F(CodeListsTest, CitibankBranchesComeInTheBanksOrderAndMatchAsText) {
    const Rows rows = connection->query(modality::sql_filial_citibank());
    std::vector<std::string> codes;
    for (const auto& r : rows) codes.push_back(r[0].AsString());
    // Compares the full list, so a missing, extra or moved branch fails. The codes have gaps, such
    // as 001 to 003, and can't be generated by counting.
    EXPECT_EQ(codes, (std::vector<std::string>{"001", "003", "004", "006", "007", "008", "009", "010", "011", "016",
                                               "021"}));
    const std::string by_code = "SELECT \"Filial\" FROM (" + modality::sql_filial_citibank() + ") WHERE \"Código\" = :1";
    // The at() calls throw when no row is found, where an index would read out of bounds.
    EXPECT_EQ(connection->query(by_code, {Variant(std::string("010"))}).at(0).at(0).AsString(), "CURITUBA");
    EXPECT_EQ(connection->query(by_code, {Variant(std::string("016"))}).at(0).at(0).AsString(), "RIBEIRÃO PRETO");
    // Without its leading zero the code finds nothing. A numeric comparison would take 10 for 010
    // and return a branch.
    EXPECT_TRUE(connection->query(by_code, {Variant(std::string("10"))}).empty());
}

}  // namespace
