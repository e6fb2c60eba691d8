// One-value lookups of U_VESKA: company, user, server clock, any table's value, configuration.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Graphics.h"
#include "routines/U_VESKA.h"
#include "tests/routines/veska_db.h"

namespace {

// Checks how the lookups answer when a value is found, when it is absent and when the database
// fails. SetUp adds a few rows to the shared schema, and the tests change the current company, the
// user, the clock or single rows before calling a routine. Absence has several forms: an empty
// name, a null Variant, a null pointer or 0, depending on the routine. Database errors reach the
// caller in the general lookups, while GetLogotipoEmpresa turns them into a null pointer.
class Lookups : public VeskaDb {
protected:
    void SetUp() override {
        VeskaDb::SetUp();
        connection->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, :1)",
                            {"Indústria Brevant ltda"});
        connection->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, :1)",
                            {"Comércio de Teste"});
        // The two holidays differ in NACIONAL so that an extra condition can separate them.
        // DIAS_TOLERANCIA is left out on purpose of the INSERT and stays null for the
        // configuration test.
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.FERIADO (DATA, DESCRICAO, NACIONAL) VALUES (TO_DATE('25/12/2026', 'DD/MM/YYYY'), 'Natal', 1);
            INSERT INTO VESKA_FIN.FERIADO (DATA, DESCRICAO, NACIONAL) VALUES (TO_DATE('20/11/2026', 'DD/MM/YYYY'), 'Consciência', 0);
            INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (10, 1);
            INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (11, 0);
            INSERT INTO VESKA.CONFIG_VESKA (CODIGO_CONFIGURACAO, DIRETORIO_REMESSA) VALUES (1, '/srv/remessa/');
        )");
    }
};

TEST_F(Lookups, GetNomeEmpresaUpperCasesTheAsciiLettersOfTheName) {
    // The ú keeps its case because only a to z are raised; a comparison with a fully upper-cased
    // name would fail.
    EXPECT_EQ(GetNomeEmpresa(1.0), "INDúSTRIA BREVANT LTDA");
    EXPECT_EQ(GetNomeEmpresa(2.0), "COMéRCIO DE TESTE");
    EXPECT_EQ(GetNomeEmpresa(99.0), "");
    empresa = 2;
    EXPECT_EQ(GetNomeEmpresa(GetEmpresa()), "COMéRCIO DE TESTE");
}

TEST_F(Lookups, GetNomeEmpresaAnswersAllCompaniesWithoutAQuery) {
    // SetUp has already run statements, so the trace is emptied first; whatever it holds
    // afterwards comes from the two calls.
    connection->clear_trace();
    EXPECT_EQ(GetNomeEmpresa(0.0), "<Todas>");
    EXPECT_EQ(GetNomeEmpresa(-1.0), "<Todas>");
    EXPECT_TRUE(connection->trace().empty());
}

TEST_F(Lookups, SessionValuesComeFromTheConnection) {
    connection->set_user("JOANA", 57);
    EXPECT_EQ(GetUsuario(), "JOANA");
    EXPECT_EQ(GetCodigoUsuario(), 57);

    empresa = 3;
    const Variant codigo = GetEmpresa();
    EXPECT_EQ(codigo.Type(), VarType::Integer);
    EXPECT_EQ(codigo.AsInteger(), 3);

    const TDateTime servidor = EncodeDate(2026, 3, 14) + EncodeTime(9, 26, 53, 0);
    core::clock::fix_server(servidor);
    // A TDateTime is measured in days, so 1/86400 allows a difference of one second.
    EXPECT_NEAR(GetDataHoraServidor(), servidor, 1.0 / 86400);
}

TEST_F(Lookups, GetEmpresaRaisesThePackagesError) {
    empresa_falha = true;
    EXPECT_THROW(GetEmpresa(), EDatabaseError);
}

TEST_F(Lookups, GetValorCampoBindsTheKeyInItsOwnType) {
    // A date key matches the stored date: it is bound as a date, not as formatted text.
    const Variant natal = Variant::FromDate(EncodeDate(2026, 12, 25));
    EXPECT_EQ(GetValorCampo("VESKA_FIN.FERIADO", "DESCRICAO", "DATA", "", natal).AsString(), "Natal");
    EXPECT_EQ(GetValorCampo("VESKA_FIN.FERIADO", "NACIONAL", "DATA", "", natal).AsInteger(), 1);
    // A number key, and a column that is an expression.
    EXPECT_EQ(GetValorCampo("VESKA_VEN.ENTIDADE", "ATIVA + 1", "ID_ENTIDADE", "", 10).AsInteger(), 2);
}

TEST_F(Lookups, GetValorCampoAppliesTheExtraConditionAndAnswersNullForNoRow) {
    const Variant consciencia = Variant::FromDate(EncodeDate(2026, 11, 20));
    // This holiday has NACIONAL = 0, so the key matches but the condition excludes the row.
    EXPECT_TRUE(GetValorCampo("VESKA_FIN.FERIADO", "DESCRICAO", "DATA", "NACIONAL = 1", consciencia).IsNull());
    EXPECT_EQ(GetValorCampo("VESKA_FIN.FERIADO", "DESCRICAO", "DATA", "NACIONAL = 0", consciencia).AsString(),
              "Consciência");
    EXPECT_TRUE(GetValorCampo("VESKA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", "", 12).IsNull());
    // A null key matches no row and gives null without raising, the same answer as for the unknown
    // key 12.
    EXPECT_TRUE(GetValorCampo("VESKA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", "", Variant()).IsNull());
    // An unknown column is an error, unlike a missing row.
    EXPECT_THROW(GetValorCampo("VESKA_VEN.ENTIDADE", "NAO_EXISTE", "ID_ENTIDADE", "", 10), EDatabaseError);
}

TEST_F(Lookups, GetValoresCamposListsTheRowsColumnsAsText) {
    auto valores = GetValoresCampos("VESKA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO",
                                    "CODIGO_EMPRESA", "", 2);
    // Must be an ASSERT: the pointer is null when no row matches, as the last check shows, and the
    // lines below dereference it.
    ASSERT_NE(valores, nullptr);
    ASSERT_EQ(valores->Count(), 3);
    const TParam* codigo = (*valores)[0];
    EXPECT_EQ(codigo->Name, "CODIGO_EMPRESA");
    EXPECT_EQ(codigo->ParamType, ptInputOutput);
    // CODIGO_EMPRESA is a number in the table but arrives as the text "2"; a null column arrives
    // as "", so the two kinds of emptiness can't be told apart here.
    EXPECT_EQ(codigo->Value().Type(), VarType::String);
    EXPECT_EQ(codigo->AsString(), "2");
    EXPECT_EQ((*valores)[1]->Name, "RAZAO_SOCIAL");
    EXPECT_EQ((*valores)[1]->DataType, ftString);
    EXPECT_EQ((*valores)[1]->AsString(), "Comércio de Teste");
    EXPECT_EQ((*valores)[2]->AsString(), "");  // a null column

    EXPECT_EQ(GetValoresCampos("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 7), nullptr);
}

TEST_F(Lookups, GetParametroConfigReadsTheConfigurationRow) {
    EXPECT_EQ(GetParametroConfig("DIRETORIO_REMESSA").AsString(), "/srv/remessa/");
    // The name is accepted in lower case. This null means an unset column, while the one after the
    // DELETE means that there is no row; callers get the same answer for both.
    EXPECT_TRUE(GetParametroConfig("dias_tolerancia").IsNull());
    EXPECT_THROW(GetParametroConfig("NAO_EXISTE"), EDatabaseError);
    connection->execute("DELETE FROM VESKA.CONFIG_VESKA");
    EXPECT_TRUE(GetParametroConfig("DIRETORIO_REMESSA").IsNull());
}

TEST_F(Lookups, EntidadeAtivaReadsTheFlag) {
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    // Entity 12 does not exist and answers 0, just like the inactive 11.
    EXPECT_EQ(EntidadeAtiva(12), 0);
}

TEST_F(Lookups, VerificaLiberacaoVencimentoPassesTheFiveValuesInOrder) {
    liberacao = 1;
    const TDateTime vencimento = EncodeDate(2026, 4, 30);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 345, "NF-123/1", "JOANA", vencimento), 1);
    // Stops the test on a wrong count before the indexes below would read past the end.
    ASSERT_EQ(liberacao_args.size(), 5u);
    EXPECT_DOUBLE_EQ(liberacao_args[0].AsFloat(), 1);
    EXPECT_DOUBLE_EQ(liberacao_args[1].AsFloat(), 345);
    EXPECT_EQ(liberacao_args[2].AsString(), "NF-123/1");
    EXPECT_EQ(liberacao_args[3].AsString(), "JOANA");
    EXPECT_DOUBLE_EQ(liberacao_args[4].AsFloat(), vencimento);
    liberacao = 0;
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 345, "NF-123/1", "JOANA", vencimento), 0);
}

// A 2 x 1 picture with a core header, as the company screen stores it.
std::string tiny_bitmap() {
    std::string b = "BM";
    // Writes the low bytes of v, lowest first, as the bitmap format requires: le(26, 4) gives 1A
    // 00 00 00.
    auto le = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le(32, 4);  // file size
    le(0, 4);   // reserved
    // The pixels start after the 14-byte file header and the 12-byte core header: 14 + 12 = 26.
    // Adding the 6 pixel bytes gives the file size of 32.
    le(26, 4);  // pixel offset
    le(12, 4);  // header size
    le(2, 2);   // width
    le(1, 2);   // height
    le(1, 2);   // planes
    le(24, 2);  // bits per pixel
    b += std::string(6, '\x7f');
    return b;
}

TEST_F(Lookups, GetLogotipoEmpresaLoadsTheCurrentCompanysLogo) {
    connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 2", {tiny_bitmap()});
    // Company 2 is not the fixture's default, so the logo is found only if the current company is
    // looked up.
    empresa = 2;
    auto logo = GetLogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 2);
    EXPECT_EQ(logo->Height(), 1);
}

TEST_F(Lookups, GetLogotipoEmpresaGivesNothingInsteadOfAnError) {
    empresa = 1;  // its logo is null
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr);
    empresa = 5;  // no such company
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr);
    connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 2", {"not a picture"});
    empresa = 2;
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr);
    // The same package failure that GetEmpresa passes on is swallowed here, so a null logo does
    // not tell the caller why it is missing.
    empresa_falha = true;
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr);
}

}  // namespace
