// Database errors of `veska remessa` as the person at the terminal reads them: in Portuguese,
// naming the table, with no SQL and no engine text; those go to the error log.
#include <string>

#include "platform/db/DatabaseErrors.h"
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

class RemessaErrors : public e2e_test::RemessaCli {
protected:
    RemessaErrors() : RemessaCli(104, "Banco Cento e Quatro") {}

    int64_t batch_of(const fixtures::Title& t, int items = 1) {
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        const fixtures::TitleKeys title = fixtures::add_title(*c, t);
        for (int i = 0; i < items; ++i) fixtures::add_title_item(*c, lote, title);
        return lote;
    }
    fixtures::Title title() const {
        return {.fornecedor = fornecedor, .valor = 100.10, .codigo_banco_modalidade = 104, .modalidade_pagamento = "41"};
    }
    static void expect_no_sql(const std::string& out) {
        for (const char* word : {"statement", "SELECT", "INSERT", "DELETE", "UPDATE", "constraint", "locked", "invalid"})
            EXPECT_EQ(out.find(word), std::string::npos) << word << " in: " << out;
    }
    std::string out;
};

TEST_F(RemessaErrors, ALockHeldByAnotherUserIsSaidSoAndNothingIsRecorded) {
    const int64_t lote = batch_of(title());
    auto other = db::Connection::open(database());
    other->start_transaction();
    other->execute("UPDATE VESKA_FIN.BANCO SET NOME = 'Outro usuário' WHERE CODIGO_BANCO = 104");
    db::clear_error_log();
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), host::kExitFailed);
    other->rollback();
    EXPECT_EQ(out, "veska remessa: banco de dados bloqueado por outro usuário; tente novamente em instantes\n");
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_NE(db::error_log().back().find("database is locked (another connection held it for more than 5 s)"),
              std::string::npos)
        << db::error_log().back();
    EXPECT_EQ(batch_situation(lote), "A");
}

TEST_F(RemessaErrors, ANumberThatDoesNotConvertNamesTheValue) {
    fixtures::Title t = title();
    t.tipo_conta = "X1";  // written by another tool: neither CC, PP nor a number
    const int64_t lote = batch_of(t);
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), host::kExitFailed);
    EXPECT_EQ(out, "veska remessa: número inválido: 'X1'\n");
    expect_no_sql(out);
    EXPECT_EQ(batch_situation(lote), "A");
}

TEST_F(RemessaErrors, ADuplicateKeyNamesItsTable) {
    // The rejection log keyed by title (as an administrator's index would make it): a title
    // rejected twice in one batch finds its key taken.
    c->execute("CREATE UNIQUE INDEX VESKA_FIN.LOG_REMESSA_UNICO ON VESKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR)");
    const int64_t lote = batch_of(title(), 2);
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = 46012");
    db::clear_error_log();
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), host::kExitFailed);
    EXPECT_NE(out.find("já existe um registro com esta chave em LOG_REMESSA_PAGFOR"), std::string::npos) << out;
    expect_no_sql(out);
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_NE(db::error_log().back().find("UNIQUE constraint failed: VESKA_FIN.LOG_REMESSA_PAGFOR"), std::string::npos);
    EXPECT_EQ(batch_situation(lote), "A");
}

}  // namespace
