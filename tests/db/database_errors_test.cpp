// Database errors as the person reads them: Portuguese, the table or column in the system's
// words, no SQL and no engine text; the technical text is kept in the error log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseErrors.h"

namespace {

struct Case {
    std::string sql;
    std::string shown;      // what the person reads
    std::string technical;  // what the error log keeps, from its start
};

std::string person_error_of(db::Connection& c, const std::string& sql) {
    try {
        c.execute(sql);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return "(no error)";
}

TEST(DatabaseErrors, EachEngineErrorIsSaidInPortugueseAndItsSqlGoesToTheLog) {
    auto c = db::Connection::open(":memory:");
    c->execute("CREATE TABLE VESKA_FIN.BANCO (CODIGO_BANCO NUMBER(4) NOT NULL PRIMARY KEY, NOME VARCHAR2(60) NOT NULL)");
    c->execute("CREATE UNIQUE INDEX VESKA_FIN.BANCO_NOME ON VESKA_FIN.BANCO (NOME)");
    c->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
    const std::vector<Case> cases = {
        {"INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Outro')",
         "já existe um registro com esta chave em BANCO",
         "UNIQUE constraint failed: VESKA_FIN.BANCO.CODIGO_BANCO in statement: INSERT INTO VESKA_FIN.BANCO"},
        {"UPDATE VESKA_FIN.BANCO SET NOME = NULL", "o campo NOME de BANCO é obrigatório",
         "NOT NULL constraint failed: VESKA_FIN.BANCO.NOME in statement: UPDATE"},
        {"INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Bradesco')",
         "já existe um registro com esta chave em BANCO", "UNIQUE constraint failed: VESKA_FIN.BANCO.NOME"},
        {"SELECT TO_NUMBER('12,5x') FROM DUAL", "ORA-01722: número inválido: '12,5x'",
         "ORA-01722: invalid number: '12,5x' in statement: SELECT TO_NUMBER"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisão por zero", "ORA-01476: divisor is equal to zero"},
        {"SELECT TO_DATE('31/02/2025', 'DD/MM/YYYY') FROM DUAL", "ORA-01847: dia do mês inválido: '31/02/2025' (formato 'DD/MM/YYYY')",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"SELECT * FROM VESKA_FIN.AGENCIA", "a tabela AGENCIA não existe no banco de dados",
         "no such table: VESKA_FIN.AGENCIA in statement: SELECT"},
        {"SELECT SIGLA FROM VESKA_FIN.BANCO", "a coluna SIGLA não existe no banco de dados", "no such column: SIGLA"},
        {"INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, SIGLA) VALUES (1, 'X')",
         "a coluna SIGLA não existe em BANCO", "table VESKA_FIN.BANCO has no column named SIGLA"},
        {"SELECT FROM WHERE", "comando inválido para o banco de dados", "near \"FROM\": syntax error"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        db::clear_error_log();
        EXPECT_EQ(person_error_of(*c, k.sql), k.shown);
        ASSERT_EQ(db::error_log().size(), 1u);
        EXPECT_EQ(db::error_log()[0].rfind(k.technical, 0), 0u) << db::error_log()[0];
    }
    EXPECT_EQ(c->query("SELECT COUNT(*) FROM VESKA_FIN.BANCO")[0][0].AsInteger(), 1);
}

TEST(DatabaseErrors, TheSchemasOwnRefusalAndTheSystemsOwnTextsPassAsTheyAre) {
    constexpr int kTriggerRefusal = 19 | (7 << 8);  // SQLite's code of a trigger's RAISE(ABORT, ...)
    EXPECT_EQ(db::user_text(kTriggerRefusal, "o banco não pode ser excluído: há agências dele (AGENCIA)"),
              "o banco não pode ser excluído: há agências dele (AGENCIA)");
    // A refusal the database layer words itself (a text too long for its column) is already the person's.
    EXPECT_EQ(db::user_text(1, "valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)"),
              "valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)");
    EXPECT_EQ(db::user_text(1, "ORA-20001: Saldo insuficiente"), "ORA-20001: Saldo insuficiente");
    EXPECT_EQ(db::table_in_words("\"VESKA_FIN.TITULO_PAGAR\""), "TITULO_PAGAR");
}

TEST(DatabaseErrors, TheLogSinkReceivesEachTechnicalText) {
    std::vector<std::string> written;
    db::set_error_log_sink([&written](const std::string& t) { written.push_back(t); });
    auto c = db::Connection::open(":memory:");
    EXPECT_EQ(person_error_of(*c, "SELECT * FROM VESKA.NADA"), "a tabela NADA não existe no banco de dados");
    db::set_error_log_sink(nullptr);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], "no such table: VESKA.NADA in statement: SELECT * FROM VESKA.NADA");
}

}  // namespace
