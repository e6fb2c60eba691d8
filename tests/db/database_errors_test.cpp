// Database errors as the person reads them: Portuguese, the table or column in the system's
// words, no SQL and no engine text; the technical text is kept in the error log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseErrors.h"

namespace {

// One statement that must fail, paired with both of its texts. The technical text is compared only
// as a prefix, so a case may stop wherever the rest adds nothing.
struct Case {
    std::string sql;
    std::string shown;      // what the person reads
    std::string technical;  // what the error log keeps, from its start
};

// Hands back the message instead of letting the exception pass. A statement that runs gives "(no
// error)", which equals no expected text, so the comparison at the caller fails and shows it.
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
    // The key, the NOT NULL columns and the unique index on NOME are there to be violated: each
    // gives one of the constraint cases below.
    c->execute("CREATE TABLE VESKA_FIN.BANCO (CODIGO_BANCO NUMBER(4) NOT NULL PRIMARY KEY, NOME VARCHAR2(60) NOT NULL)");
    c->execute("CREATE UNIQUE INDEX VESKA_FIN.BANCO_NOME ON VESKA_FIN.BANCO (NOME)");
    c->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
    // The cases share one table and each must fail, so none may change what the next one finds.
    // The two duplicate cases show why there are two texts: the person reads the same sentence for
    // both, while the log tells CODIGO_BANCO from NOME.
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
        // Emptied for each case, so that a size of 1 means this statement logged exactly once.
        db::clear_error_log();
        EXPECT_EQ(person_error_of(*c, k.sql), k.shown);
        ASSERT_EQ(db::error_log().size(), 1u);
        // A result of 0 from rfind started at 0 means that the entry begins with the expected
        // text; the rest of the entry is printed if it does not.
        EXPECT_EQ(db::error_log()[0].rfind(k.technical, 0), 0u) << db::error_log()[0];
    }
    // Only the row of the setup is left, so none of the refused inserts wrote anything.
    EXPECT_EQ(c->query("SELECT COUNT(*) FROM VESKA_FIN.BANCO")[0][0].AsInteger(), 1);
}

// The database layer's own refusals, of a value or of a statement the system itself wrote:
// Portuguese, nothing of the statement; the statement goes to the log.
TEST(DatabaseErrors, TheLayersOwnRefusalsAreSaidInPortugueseAndTheStatementGoesToTheLog) {
    auto c = db::Connection::open(":memory:");
    // Only VALOR is registered. OUTRO and GRAVA therefore name members that are missing from a
    // package which does have one, and the message must give the full name asked for.
    c->register_function("VESKA.PKG_TESTE.VALOR", 1, [](db::Connection&, const std::vector<Variant>&) { return Variant(1); });
    // Unlike the technical text of Case, the logged text may stand anywhere in the last entry,
    // because the statement often comes after the message.
    struct Refusal {
        std::string sql;
        std::vector<Variant> params;
        std::string shown;
        std::string logged;  // a part of the log's text; empty: nothing of a statement to log
    };
    // The cases go from values the functions refuse, through names that do not exist, to SQL the
    // layer cannot read. The one with a NUL byte passes its length, 19, because a string built
    // from the bare literal would end at the NUL as a valid "SELECT 1". That text fills indexes 0
    // to 7, so the message counts the NUL at position 8, from zero. The last case has two
    // placeholders and one value, so the refusal names parameter 2.
    const std::vector<Refusal> cases = {
        {"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYXQ') FROM DUAL", {}, "formato de data inválido: DD/MM/YYXQ",
         "formato de data inválido: DD/MM/YYXQ in statement: SELECT TO_CHAR"},
        {"SELECT TO_CHAR(1, '9D9D9') FROM DUAL", {}, "formato de número inválido: 9D9D9", "in statement: SELECT TO_CHAR"},
        {"SELECT TO_CHAR('x', 'DD/MM/YYYY') FROM DUAL", {}, "TO_CHAR espera uma data, não o texto 'x'", "in statement: SELECT"},
        {"SELECT ADD_MONTHS(SYSDATE, 200000) FROM DUAL", {},
         "ADD_MONTHS: data fora do intervalo de 01/01/0001 a 31/12/9999", "in statement: SELECT ADD_MONTHS"},
        {"SELECT TRUNC(SYSDATE, 'XX') FROM DUAL", {}, "ORA-01899: precisão inválida: 'XX'", "in statement: SELECT TRUNC"},
        {"SELECT LPAD('a', 2000000) FROM DUAL", {}, "largura de preenchimento fora do intervalo (máximo 1000000): 2000000",
         "in statement: SELECT LPAD"},
        {"SELECT SUBSTR('abc', 1e30) FROM DUAL", {}, "número fora do intervalo: 1000000000000000000000000000000",
         "in statement: SELECT SUBSTR"},
        {"SELECT VESKA.SQ_NADA.NEXTVAL FROM DUAL", {}, "a sequência VESKA.SQ_NADA não existe no banco de dados",
         "in statement: SELECT VESKA.SQ_NADA.NEXTVAL"},
        {"SELECT VESKA.PKG_TESTE.OUTRO(1) FROM DUAL", {}, "a função VESKA.PKG_TESTE.OUTRO não existe no banco de dados", ""},
        {"BEGIN VESKA.PKG_TESTE.GRAVA(1); END;", {}, "o procedimento VESKA.PKG_TESTE.GRAVA não existe no banco de dados", ""},
        // The system's own SQL that the layer cannot read: a fault of the program.
        {"SELECT NVL(1, 2 FROM DUAL", {}, "comando inválido para o banco de dados: parênteses sem par",
         "parênteses sem par in statement: SELECT NVL(1, 2 FROM DUAL"},
        {"SELECT 'aberto FROM DUAL", {}, "comando inválido para o banco de dados: texto entre aspas sem fim",
         "in statement: SELECT 'aberto FROM DUAL"},
        {"SELECT 1 /* aberto FROM DUAL", {}, "comando inválido para o banco de dados: comentário sem fim",
         "in statement: SELECT 1 /* aberto"},
        {"SELECT CASE WHEN 1 = 1 THEN 'a' FROM DUAL", {}, "comando inválido para o banco de dados: CASE sem END",
         "in statement: SELECT CASE"},
        {"SELECT A FROM VESKA.T1 T1, VESKA.T2 T2 WHERE T1.A = T2.A(+)", {},
         "comando inválido para o banco de dados: a junção externa (+) não é aceita; use LEFT JOIN", "T2.A(+)"},
        {"DECLARE V NUMBER; BEGIN NULL; END;", {}, "comando inválido para o banco de dados: declarações PL/SQL não são aceitas",
         "in statement: DECLARE V NUMBER"},
        {"CREATE SEQUENCE VESKA.SQ INCREMENT BY 0", {},
         "comando inválido para o banco de dados: a sequência VESKA.SQ não pode ter incremento 0",
         "in statement: CREATE SEQUENCE VESKA.SQ INCREMENT BY 0"},
        {std::string("SELECT 1\0 FROM DUAL", 19), {},
         "comando inválido para o banco de dados: há um byte NUL na posição 8 do texto do comando", "of the statement text: SELECT 1"},
        {"SELECT :1 + :2 FROM DUAL", {Variant(1)}, "comando inválido para o banco de dados: falta o valor do parâmetro 2",
         "No value for parameter 2 in statement: SELECT :1 + :2"},
    };
    for (const Refusal& k : cases) {
        SCOPED_TRACE(k.sql);
        db::clear_error_log();
        // Stays as it is if the statement runs, and then differs from every expected text.
        std::string shown = "(no error)";
        try {
            c->execute(k.sql, k.params);
        } catch (const EDatabaseError& e) {
            shown = e.Message;
        }
        EXPECT_EQ(shown, k.shown);
        // None of these may reach the person: they would come from the SQL or from an English
        // engine message. " is " and " not " carry their spaces because Portuguese words may
        // contain the letters, as "precisão" contains "is". The search is case-sensitive, so only
        // the capitals of SQL words count.
        for (const char* word : {"statement", "SELECT", "FROM", "DUAL", " is ", " not ", "expected"})
            EXPECT_EQ(shown.find(word), std::string::npos) << word << " in: " << shown;
        // The two unknown routines, OUTRO and GRAVA, stop here. For them even an empty log is
        // accepted, which the check below would refuse.
        if (k.logged.empty()) continue;
        const std::vector<std::string> log = db::error_log();
        ASSERT_FALSE(log.empty());
        // Looks at the newest entry only; how many entries a refusal writes is not fixed here.
        EXPECT_NE(log.back().find(k.logged), std::string::npos) << log.back();
    }
}

// Calls the translation directly, without a connection. What it must not do is replace a text
// already written for the person with one of its general sentences.
TEST(DatabaseErrors, TheSchemasOwnRefusalAndTheSystemsOwnTextsPassAsTheyAre) {
    // SQLite's extended codes keep the general code in the low byte and the detail above it: 19 +
    // 7 * 256 = 1811. The low byte alone says only that some constraint failed; the upper part
    // tells that a trigger wrote the message.
    constexpr int kTriggerRefusal = 19 | (7 << 8);  // SQLite's code of a trigger's RAISE(ABORT, ...)
    EXPECT_EQ(db::user_text(kTriggerRefusal, "o banco não pode ser excluído: há agências dele (AGENCIA)"),
              "o banco não pode ser excluído: há agências dele (AGENCIA)");
    // A refusal the database layer words itself (a text too long for its column) is already the person's.
    EXPECT_EQ(db::user_text(1, "valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)"),
              "valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)");
    // Code 1 is SQLite's general error, so here the text itself must decide. An ORA-20001 message
    // passes whole, number included, whereas the engine's ORA-01722 in the cases above gets
    // Portuguese words.
    EXPECT_EQ(db::user_text(1, "ORA-20001: Saldo insuficiente"), "ORA-20001: Saldo insuficiente");
    // Both the double quotes and the schema in front of the dot are taken off.
    EXPECT_EQ(db::table_in_words("\"VESKA_FIN.TITULO_PAGAR\""), "TITULO_PAGAR");
}

TEST(DatabaseErrors, TheLogSinkReceivesEachTechnicalText) {
    std::vector<std::string> written;
    // The sink is not tied to a connection, so it can be set before one is opened. It writes into
    // a local vector through a reference and must not outlive it.
    db::set_error_log_sink([&written](const std::string& t) { written.push_back(t); });
    auto c = db::Connection::open(":memory:");
    EXPECT_EQ(person_error_of(*c, "SELECT * FROM VESKA.NADA"), "a tabela NADA não existe no banco de dados");
    // Taken off before the ASSERT, which may leave the test early; the sink would otherwise stay
    // set with a reference to a vector that is gone.
    db::set_error_log_sink(nullptr);
    // One entry for the one failing statement, so opening the connection sent nothing to the sink.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], "no such table: VESKA.NADA in statement: SELECT * FROM VESKA.NADA");
}

}  // namespace
