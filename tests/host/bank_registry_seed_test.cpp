// `veska init` registers the banks a company pays slips of, each with the common slip's bar-code
// type as its default; a second run adds nothing and keeps what the person changed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/Cli.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "tests/host/host_fixture.h"

namespace {

TEST(BankRegistrySeed, InitRegistersTheClearingHousesBanksWithTheCommonSlipType) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    std::ostringstream out, err;
    ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), host::kExitDone) << err.str();
    EXPECT_NE(out.str().find("27 bancos cadastrados, 27 com o tipo de código de barras do boleto padrão"), std::string::npos)
        << out.str();
    {
        auto c = db::Connection::open(file);
        for (int banco : {1, 4, 21, 33, 41, 70, 77, 104, 208, 212, 237, 260, 275, 318, 336, 341, 356, 389, 399, 409, 422,
                          633, 637, 655, 745, 748, 756}) {
            SCOPED_TRACE(banco);
            // One default type, its bar code in six fields and its typeable line in eight.
            const auto rows = c->query(
                "SELECT B.NOME, COUNT(DISTINCT T.ID_TIPO_CODBAR), SUM(CASE F.TIPO WHEN 0 THEN 1 ELSE 0 END),"
                "       SUM(CASE F.TIPO WHEN 1 THEN 1 ELSE 0 END)"
                "  FROM VESKA_FIN.BANCO B JOIN VESKA_FIN.TIPO_CODBAR T ON T.CODIGO_BANCO = B.CODIGO_BANCO"
                "  JOIN VESKA_FIN.CONFIG_BOLETO F ON F.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR"
                " WHERE B.CODIGO_BANCO = :1 AND T.CODIGO_BARRA_PADRAO = 1 GROUP BY B.NOME",
                {Variant(banco)});
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_FALSE(rows[0][0].IsNullOrEmpty());
            EXPECT_EQ(rows[0][1].AsInteger(), 1);
            EXPECT_EQ(rows[0][2].AsInteger(), 6);
            EXPECT_EQ(rows[0][3].AsInteger(), 8);
        }
        const auto caixa = c->query("SELECT NOME, CODIGO_ISPB FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 104");
        EXPECT_EQ(caixa.at(0).at(0).AsString() + "|" + caixa.at(0).at(1).AsString(), "Caixa Econômica Federal|00360305");
        // The person renames a bank and gives another its own type in place of the common one.
        c->execute("UPDATE VESKA_FIN.BANCO SET NOME = 'Caixa' WHERE CODIGO_BANCO = 104");
        c->execute("DELETE FROM VESKA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 748");
        c->execute("DELETE FROM VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 748");
        c->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (900, 748, 'Sicredi')");
    }
    std::ostringstream again;
    ASSERT_EQ(host::run_cli({"init", "--db", file}, again, err), host::kExitDone) << err.str();
    EXPECT_EQ(again.str().find("bancos cadastrados"), std::string::npos) << again.str();
    auto c = db::Connection::open(file);
    EXPECT_EQ(c->query("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 104").at(0).at(0).AsString(), "Caixa");
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 748"), 1);
}

}  // namespace
