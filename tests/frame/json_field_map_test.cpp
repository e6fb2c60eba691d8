// The dataset-to-JSON field map the library builds at load and frees at unload.
#include <gtest/gtest.h>

#include "frame/UDeDadosParaJSON.h"

namespace {

using T = TJSONTipoCampo;

// Calls the unit's start and end routines directly, so these tests need neither a loaded library
// nor a database.
class JsonFieldMap : public ::testing::Test {
protected:
    void SetUp() override { UDeDadosParaJSON_initialization(); }
    void TearDown() override { UDeDadosParaJSON_finalization(); }
};

TEST_F(JsonFieldMap, BuildsTheFiveListsWithTheirItemCounts) {
    // A null list ends the test here, before the checks below would follow the pointer.
    ASSERT_NE(CamposTituloJSON, nullptr);
    EXPECT_EQ(CamposTituloJSON->Count(), 58);
    EXPECT_EQ(CamposImpressaoJSON->Count(), 1);
    EXPECT_EQ(CamposCedenteJSON->Count(), 11);
    EXPECT_EQ(CamposContaJSON->Count(), 10);
    EXPECT_EQ(CamposConvenioJSON->Count(), 15);
}

TEST_F(JsonFieldMap, ValorMapsToTituloValorAsMoney) {
    // IndexOf gives -1 for a name that is not in the list, so the next line stops the test before
    // that value is used as an index.
    const int i = CamposTituloJSON->IndexOf("VALOR");
    ASSERT_GE(i, 0);
    // The list item carries only the name; the column, the API name and the type are in the object
    // that CampoJSON returns for the same index.
    const TDeDadosParaJSON* campo = CampoJSON(*CamposTituloJSON, i);
    EXPECT_EQ(campo->NomeColunaDataSet(), "VALOR");
    EXPECT_EQ(campo->NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(campo->TipoDoCampoJSON(), T::tpMoney);
}

// Positions matter: a later serializer walks the lists in order.
TEST_F(JsonFieldMap, ItemsSitWhereTheServiceExpectsThem) {
    struct Case {
        // Points to the global variable, not to the list, so the list is looked up only when the
        // case runs.
        TStringList** lista;
        int index;
        const char* nome;
        const char* coluna;
        const char* api;
        T tipo;
    };
    // Items with an empty name, such as 25, 33 and 57, can be told apart only by position. Indexes
    // 57, 10 and 14 are the last items of lists with 58, 11 and 15 entries, so an item added or
    // lost further up shows here as a shift.
    const Case cases[] = {
        {&CamposTituloJSON, 0, "LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
        {&CamposTituloJSON, 24, "TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", T::tpString},
        {&CamposTituloJSON, 25, "", "", "TituloCodDesconto", T::tpString},
        {&CamposTituloJSON, 27, "DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", T::tpString},
        {&CamposTituloJSON, 33, "", "", "TituloValorJuros", T::tpString},
        {&CamposTituloJSON, 38, "DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
        {&CamposTituloJSON, 57, "", "", "TituloTipoCobranca", T::tpString},
        {&CamposImpressaoJSON, 0, "TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
        {&CamposCedenteJSON, 10, "CedenteEmail", "", "", T::tpString},
        {&CamposContaJSON, 8, "ContaValidacaoAtiva", "", "", T::tpBoolean},
        {&CamposConvenioJSON, 8, "Conta", "", "", T::tpInteger},
        {&CamposConvenioJSON, 14, "ConvenioNossoNumeroBanco", "", "", T::tpBoolean},
    };
    for (const Case& c : cases) {
        // Some cases have no name and others have no API name; joining the two keeps the trace
        // from being blank.
        SCOPED_TRACE(std::string(c.api) + c.nome);
        TStringList& lista = **c.lista;
        EXPECT_EQ(lista[c.index], c.nome);
        const TDeDadosParaJSON* campo = CampoJSON(lista, c.index);
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->NomeColunaDataSet(), c.coluna);
        EXPECT_EQ(campo->NomeColunaAPI(), c.api);
        EXPECT_EQ(campo->TipoDoCampoJSON(), c.tipo);
    }
}

TEST_F(JsonFieldMap, UnloadFreesTheListsAndClearsTheirReferences) {
    // TearDown runs the finalization once more, so together with the second call below it meets
    // cleared references twice and must accept them.
    UDeDadosParaJSON_finalization();
    EXPECT_EQ(CamposTituloJSON, nullptr);
    EXPECT_EQ(CamposImpressaoJSON, nullptr);
    EXPECT_EQ(CamposCedenteJSON, nullptr);
    EXPECT_EQ(CamposContaJSON, nullptr);
    EXPECT_EQ(CamposConvenioJSON, nullptr);
    UDeDadosParaJSON_finalization();  // a second unload finds nothing to free
    EXPECT_EQ(CamposTituloJSON, nullptr);
}

}  // namespace
