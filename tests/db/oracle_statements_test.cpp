// Oracle statements as the system sends them, translated and run on SQLite.
#include <gtest/gtest.h>

#include <algorithm>

#include "oracle_harness.h"
#include "platform/core/Exceptions.h"

namespace {

using db::oracle::StatementKind;
using db::oracle::translate;

// Each test starts from a new Engine with the same two rows, codes 1 and 2, and the counts and
// orders expected below rest on them. The names differ in the case of their first letter, so
// sorting by NOME and by UPPER(NOME) gives opposite orders.
class OracleStatements : public ::testing::Test {
protected:
    void SetUp() override {
        db.run("create table veska_fin.banco (codigo_banco number(3), nome varchar2(40), "
               "data_cadastro date)");
        db.run("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, DATA_CADASTRO) "
               "VALUES (1, 'Banco Um', TO_DATE('01/02/2026'))");
        db.run("insert into veska_fin.banco values (2, 'banco dois', sysdate)");
    }
    oracle_test::Engine db;
};

TEST_F(OracleStatements, SchemaQualifiedNamesAreOneTableAndColumnsComeBackUpperCase) {
    // A qualified column is labelled by its last part, and an alias in double quotes keeps its
    // case. An expression without an alias is labelled with its own text, in upper case and
    // without blanks, except that the literal 'x' stays as written. ORDER BY 2 sorts by
    // CODIGO_BANCO, which puts Banco Um first.
    auto r = db.run("select veska_fin.banco.nome, codigo_banco, nome \"Nome\", "
                    "nvl(veska_fin.banco.nome, 'x'), 1 + 1 from veska_fin.banco order by 2");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"NOME", "CODIGO_BANCO", "Nome", "NVL(VESKA_FIN.BANCO.NOME,'x')", "1+1"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], "Banco Um");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM Veska_Fin.Banco WHERE VESKA_FIN.BANCO.CODIGO_BANCO = 2"), "1");
    // Only the absence of an error and of rows can be checked here, since Engine::run takes the
    // column names from a first row.
    auto star = db.run("SELECT T.* FROM (SELECT * FROM VESKA_FIN.BANCO) T WHERE 1 = 0");
    EXPECT_TRUE(star.rows.empty());
    // A qualified name whose first part is not a schema is an alias and a column.
    EXPECT_EQ(db.value("SELECT X.NOME FROM VESKA_FIN.BANCO X WHERE X.CODIGO_BANCO = 1"), "Banco Um");
}

TEST_F(OracleStatements, UnknownDoubleQuotedColumnIsAnErrorNotAText) {
    EXPECT_THROW(db.run("SELECT * FROM VESKA_FIN.BANCO WHERE \"NO_SUCH_COLUMN\" = 1"), EDatabaseError);
    // In the select list SQLite's fallback would return the text NOME_ERRADO once for each row
    // instead of failing.
    EXPECT_THROW(db.run("SELECT \"NOME_ERRADO\" FROM VESKA_FIN.BANCO"), EDatabaseError);
}

TEST_F(OracleStatements, EmptyTextIsStoredAndReadBackAsNull) {
    db.run("UPDATE VESKA_FIN.BANCO SET NOME = '' WHERE CODIGO_BANCO = 1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VESKA_FIN.BANCO WHERE NOME IS NULL"), "1");
    EXPECT_EQ(db.value("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 1"), "<null>");
    // Row 2 still has its name, so this NULL comes from the empty result of SUBSTR and not from
    // the stored value.
    EXPECT_EQ(db.value("SELECT SUBSTR(NOME, 1, 0) FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 2"), "<null>");
}

TEST_F(OracleStatements, DualAndVeskaDualAreOneUpdatableRow) {
    EXPECT_EQ(db.value("SELECT DUMMY FROM DUAL"), "X");
    EXPECT_EQ(db.value("select dummy from veska.dual"), "X");
    // Setting DUMMY to itself needs DUAL to be something that can be updated, and the count
    // afterwards shows that there is still a single row.
    db.run("UPDATE DUAL SET DUMMY = DUMMY");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VESKA.DUAL"), "1");
}

TEST_F(OracleStatements, CommentsAnywhereAndPseudoColumnNames) {
    // The line break inside the string ends the -- comment; without it the rest of the statement
    // would be part of the comment.
    auto r = db.run("SELECT /*PRG #4043*/ SYSDATE, -- the server's clock\n"
                    " rownum, b.rowid FROM /* x */ VESKA_FIN.BANCO b ORDER BY 1");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"SYSDATE", "ROWNUM", "ROWID"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], "1");
    EXPECT_EQ(r.rows[1][1], "2");
    // ROWNUM is supported as a selected value. As a filter it has to raise an error, so that a
    // caller does not get rows chosen by some other rule.
    EXPECT_THROW(db.run("SELECT NOME FROM VESKA_FIN.BANCO WHERE ROWNUM = 1"), EDatabaseError);
}

TEST_F(OracleStatements, RownumNumbersTheRowsAsTheQueryReturnsThem) {
    struct Case {
        const char* sql;
        const char* column;
        std::vector<std::string> numbers;  // of the rows in the order they come
    };
    // In the descending case the rows get 1 and 2 before they are sorted, so code 2 comes first
    // and carries the 2. With the sort inside the subquery the rows are already in descending
    // order when they are numbered, which gives 1 and then 2.
    const Case cases[] = {
        {"SELECT ROWNUM, NOME FROM VESKA_FIN.BANCO", "ROWNUM", {"1", "2"}},
        {"SELECT rownum n, NOME FROM VESKA_FIN.BANCO", "N", {"1", "2"}},
        {"SELECT NOME, ROWNUM AS ORDEM FROM VESKA_FIN.BANCO", "ORDEM", {"1", "2"}},
        {"SELECT ROWNUM + 10 N FROM VESKA_FIN.BANCO", "N", {"11", "12"}},
        {"SELECT COUNT(*) OVER () T, ROWNUM N FROM VESKA_FIN.BANCO", "N", {"1", "2"}},
        {"SELECT ROWNUM N, B.* FROM VESKA_FIN.BANCO B", "N", {"1", "2"}},
        {"SELECT B.*, ROWNUM N FROM VESKA_FIN.BANCO B", "N", {"1", "2"}},
        // Numbered before the sort, as Oracle does; and after the sort of a subquery.
        {"SELECT ROWNUM N FROM VESKA_FIN.BANCO ORDER BY CODIGO_BANCO DESC", "N", {"2", "1"}},
        {"SELECT ROWNUM N, X.CODIGO_BANCO FROM (SELECT CODIGO_BANCO FROM VESKA_FIN.BANCO"
         " ORDER BY CODIGO_BANCO DESC) X", "N", {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        for (int run = 0; run < 2; ++run) {  // the same statement again numbers from 1
            auto r = db.run(c.sql);
            // The column is found by name because its place varies: after B.*, which expands to
            // three columns, N is the fourth. This also checks that the harness fills a bare
            // ROWNUM at the right position once the star is expanded.
            const auto at = std::find(r.columns.begin(), r.columns.end(), c.column);
            ASSERT_NE(at, r.columns.end());
            std::vector<std::string> numbers;
            for (const auto& row : r.rows) numbers.push_back(row[static_cast<size_t>(at - r.columns.begin())]);
            EXPECT_EQ(numbers, c.numbers);
        }
    }
}

TEST_F(OracleStatements, PackageFunctionsWithAndWithoutParentheses) {
    db.add_stored_function("VESKA.PKG_VESKA.GET_EMPRESA", 0, "1");
    db.add_stored_function("VESKA.PKG_VESKA.GET_NO_INSERT", 0, "0");
    db.add_stored_function("VESKA.PKG_ERRO.MENSAGEM_ERRO", 1, "traduzida");
    EXPECT_EQ(db.value("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual"), "1");
    // Names of functions match in any case. Without an alias the column carries the whole dotted
    // name in upper case, unlike a qualified table column, which keeps only its last part.
    auto r = db.run("SELECT NVL(veska.pkg_veska.get_NO_INSERT,0) NO_INSERT, veska.pkg_veska.get_empresa from DUAL");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"NO_INSERT", "VESKA.PKG_VESKA.GET_EMPRESA"}));
    EXPECT_EQ(r.rows[0][0], "0");
    // The stored function answers the text "1". The comparison still finds code 1 because the
    // column is declared as a number, and SQLite then converts the other side to a number.
    EXPECT_EQ(db.value("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = VESKA.PKG_VESKA.GET_EMPRESA"),
              "Banco Um");
    EXPECT_EQ(db.value("select veska.pkg_erro.mensagem_erro(?1) mensagem from dual", {"ORA-1"}), "traduzida");
    EXPECT_EQ(db.calls.back(), "ORA-1");
    EXPECT_THROW(db.run("SELECT VESKA.PKG_VESKA.NAO_EXISTE(1) FROM DUAL"), EDatabaseError);
}

TEST_F(OracleStatements, BlocksRunEachStatementWithTheirParameters) {
    db.add_stored_function("VESKA.SET_NLS_PARAMETERS", 0, "");
    db.add_stored_function("VESKA.PKG_VESKA.SET_EMPRESA", 1, "");
    db.run("BEGIN VESKA.SET_NLS_PARAMETERS; END;");
    db.run("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(?1); END;", {"3"});
    // The procedure without arguments is logged as an empty text and the other as its bound value,
    // so the list shows both that each ran once and in which order.
    EXPECT_EQ(db.calls, (std::vector<std::string>{"", "3"}));
    db.run("create table veska.clausula_in (valor number)");
    db.run("insert into veska.clausula_in values (1)");
    // No blank before END, and DELETE without FROM.
    db.run("BEGIN  VESKA.SET_NLS_PARAMETERS;  DELETE VESKA.CLAUSULA_IN;END;");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN"), "0");
    db.run("BEGIN ?2 := ?1 || '!'; END;", {"a", ""});
    // last_params counts from 0, so at(1) is ?2. The block wrote ?1 || '!' into it, that is a!.
    EXPECT_EQ(db.last_params.at(1), "a!");
    // SELECT INTO writes to a parameter in the same way as an assignment, and a name after END is
    // accepted.
    db.run("BEGIN SELECT COUNT(*) INTO ?1 FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO > 0; END bloco;", {""});
    EXPECT_EQ(db.last_params.at(0), "2");
    EXPECT_THROW(db.run("BEGIN VESKA.NAO_EXISTE; END;"), EDatabaseError);
    // Control flow inside a block is refused as a whole; running its inner statements without the
    // condition would be worse than an error.
    EXPECT_THROW(db.run("BEGIN IF 1 = 1 THEN NULL; END IF; END;"), EDatabaseError);
}

TEST(OracleTranslation, StatementKindsOfBlocksAndSessionStatements) {
    const auto kinds = [](const std::string& sql) {
        std::vector<StatementKind> k;
        // The empty lookup means that no stored function is known, and no database is involved:
        // the kinds come from the translation alone.
        for (const auto& st : translate(sql, {}).statements) k.push_back(st.kind);
        return k;
    };
    using K = StatementKind;
    // BEGIN and END produce no statements of their own, so the block becomes just the insert and
    // the commit.
    EXPECT_EQ(kinds("Begin INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR) "
                    " VALUES (?1);  COMMIT; End; "),
              (std::vector<K>{K::Command, K::Commit}));
    // Engine::run skips statements of this kind, so the text never reaches SQLite, which has no
    // SET ROLE.
    EXPECT_EQ(kinds("SET ROLE VESKA_ROLE IDENTIFIED BY segredo"), (std::vector<K>{K::Ignored}));
    EXPECT_EQ(kinds("ROLLBACK"), (std::vector<K>{K::Rollback}));
    EXPECT_EQ(kinds("select 1 from dual"), (std::vector<K>{K::Query}));
    const auto assignment = translate("BEGIN ?3 := SYSDATE; END;", {}).statements.at(0);
    // The number is kept as written, counting from 1; whoever stores the value has to subtract 1
    // for a list index.
    EXPECT_EQ(assignment.assigns_param, 3);
    const auto sql = [](const std::string& oracle) {
        // The query spells the function in lower case and this comparison still matches, because
        // the translation asks for names in upper case.
        return translate(oracle, [](std::string_view n) { return n == "PKG_LOCAL.GET_X"; }).statements.at(0).sql;
    };
    // These are exact texts, blanks included, so a change in how the translation writes its output
    // shows up here. The function's dot becomes two underscores, while a table keeps its dot
    // inside one quoted name. Concatenation nests from the left: a || b first, then c.
    EXPECT_EQ(sql("select pkg_local.get_x from dual"), "SELECT PKG_LOCAL__GET_X() AS \"PKG_LOCAL.GET_X\" FROM DUAL");
    EXPECT_EQ(sql("delete veska.clausula_in where id = ?1"), "DELETE FROM \"VESKA.CLAUSULA_IN\" WHERE ID = ?1");
    EXPECT_EQ(sql("SELECT a || b || c x FROM DUAL"), "SELECT ORACLE_CONCAT(ORACLE_CONCAT(A, B), C) X FROM DUAL");
    // Values are never pasted: parameters stay placeholders with their numbers.
    EXPECT_EQ(translate("SELECT * FROM VESKA.T WHERE A = ?2 AND B = ?1", {}).statements[0].sql,
              "SELECT * FROM \"VESKA.T\" WHERE A = ?2 AND B = ?1");
}

TEST_F(OracleStatements, CommitInsideABlockEndsTheOpenTransaction) {
    db.run("create table veska_fin.log_remessa_pagfor (sequencial_titulo_pagar number, observacao varchar2(200))");
    // A savepoint set outside a transaction opens one in SQLite, which gives the COMMIT in the
    // block something to end.
    db.run("SAVEPOINT caller");
    db.run("Begin INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, OBSERVACAO) "
           " VALUES (?1, ?2);  COMMIT; End; ", {"7", "sem banco"});
    // SQLite reports autocommit as nonzero only when no transaction is open, so the block's COMMIT
    // has closed the one started by the savepoint.
    EXPECT_NE(sqlite3_get_autocommit(db.handle), 0);
    EXPECT_EQ(db.value("SELECT OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR"), "sem banco");
}

TEST_F(OracleStatements, SequencesNeverHandOutAValueTwiceEvenAfterARollback) {
    db.run("CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR START WITH 10 INCREMENT BY 1 NOCACHE");
    EXPECT_EQ(db.value("SELECT /*PRG #4043*/ VESKA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL "), "10");
    // BEGIN goes straight to SQLite because in Oracle's language it would start a block. The value
    // 11 is taken inside this transaction, and after the rollback the sequence still goes on to
    // 12.
    ASSERT_EQ(sqlite3_exec(db.handle, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(db.value("SELECT veska_fin.sq_titulo_pagar.nextval FROM DUAL"), "11");
    db.run("ROLLBACK");
    EXPECT_EQ(db.value("SELECT VESKA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"), "12");
    EXPECT_EQ(db.value("SELECT VESKA_FIN.SQ_TITULO_PAGAR.CURRVAL FROM DUAL"), "12");
    auto r = db.run("SELECT VESKA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
    EXPECT_EQ(r.columns, (std::vector<std::string>{"NEXTVAL"}));
    EXPECT_THROW(db.run("SELECT VESKA_FIN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"), EDatabaseError);
    db.run("CREATE SEQUENCE VESKA.SQ_OUTRA");
    // CURRVAL has no value until NEXTVAL has been called for this sequence. The failed attempt
    // must not use up a number, so the first NEXTVAL below still gives 1, the start when none is
    // declared.
    EXPECT_THROW(db.run("SELECT VESKA.SQ_OUTRA.CURRVAL FROM DUAL"), EDatabaseError);
    EXPECT_EQ(db.value("SELECT VESKA.SQ_OUTRA.NEXTVAL FROM DUAL"), "1");
}

// Fields are typed by the declared type, also through the wrapping the search dialogs add.
TEST_F(OracleStatements, DeclaredOracleTypesAreKeptForTheFields) {
    for (const char* oracle : {"SELECT CODIGO_BANCO, NOME, DATA_CADASTRO FROM VESKA_FIN.BANCO",
                               "SELECT T.* FROM (SELECT CODIGO_BANCO, NOME, DATA_CADASTRO "
                               "FROM VESKA_FIN.BANCO) T WHERE 1 = 0"}) {
        SCOPED_TRACE(oracle);
        sqlite3_stmt* s = nullptr;
        const auto sql = translate(oracle, {}).statements[0].sql;
        // Preparing is enough to ask for declared types, so the condition 1 = 0 does not matter.
        // SQLite reports such a type only for a result that comes straight from a table column,
        // which still holds through the subquery. SetUp declares the types in lower case and they
        // come back in upper case.
        ASSERT_EQ(sqlite3_prepare_v2(db.handle, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
        EXPECT_STREQ(sqlite3_column_decltype(s, 0), "NUMBER(3)");
        EXPECT_STREQ(sqlite3_column_decltype(s, 1), "VARCHAR2(40)");
        EXPECT_STREQ(sqlite3_column_decltype(s, 2), "DATE");
        sqlite3_finalize(s);
    }
}

TEST_F(OracleStatements, DdlWithSchemaNamesDefaultsAndViews) {
    db.run("CREATE TABLE VESKA.LOG_VESKA (USUARIO VARCHAR2(30) DEFAULT USER, DATA DATE DEFAULT SYSDATE, "
           "OBSERVACAO CLOB, FOTO BLOB)");
    db.run("CREATE INDEX VESKA.IX_LOG_VESKA ON VESKA.LOG_VESKA (DATA)");
    // USUARIO and DATA are left out so that their defaults, USER and SYSDATE, are worked out by
    // the insert from the engine's hooks.
    db.run("INSERT INTO VESKA.LOG_VESKA (OBSERVACAO) VALUES ('x')");
    EXPECT_EQ(db.value("SELECT USUARIO || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY') FROM VESKA.LOG_VESKA"),
              "FINANCEIRO 15/12/2026");
    db.run("CREATE OR REPLACE VIEW VESKA.V_BANCO AS SELECT CODIGO_BANCO FROM VESKA_FIN.BANCO");
    // The second definition has to replace the first: with only code 2 left in the view it counts
    // 1, and codes 1 and 2 MINUS code 2 leaves one row as well.
    db.run("create or replace view veska.v_banco as select codigo_banco from veska_fin.banco where codigo_banco > 1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VESKA.V_BANCO"), "1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM (SELECT CODIGO_BANCO FROM VESKA_FIN.BANCO MINUS "
                       "SELECT CODIGO_BANCO FROM VESKA.V_BANCO)"), "1");
    db.run("TRUNCATE TABLE VESKA.LOG_VESKA");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VESKA.LOG_VESKA"), "0");
}

TEST_F(OracleStatements, NextRemittanceNumberFromTheLastTwoCharactersOfTheFileNames) {
    db.run("CREATE TABLE VESKA_FIN.PAGAMENTO_ELETRONICO (NOME_ARQUIVO VARCHAR2(60), DATA_PAGAMENTO DATE)");
    // The last two characters of PG151207 start at position 8 - 1 = 7 and give 07. MAX compares
    // them as text, which agrees with the order of the numbers because both have two digits. TRUNC
    // is needed because the stored dates carry the time 10:30 and the parameter is midnight.
    const std::string next =
        "select nvl((max(substr(nome_arquivo,length(nome_arquivo)-1,2))+1),0) remessa "
        "from veska_fin.pagamento_eletronico where TRUNC(DATA_PAGAMENTO) = TO_DATE(?1, 'DD/MM/YYYY')";
    // With no file on that day MAX is NULL, adding 1 leaves NULL, and NVL turns it into 0.
    EXPECT_EQ(db.value(next, {"15/12/2026"}), "0");
    db.run("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO VALUES ('PG151207', SYSDATE)");
    db.run("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO VALUES ('PG151209', SYSDATE)");
    db.run("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO VALUES ('PG141299', SYSDATE - 1)");
    // The largest ending of the day is 09, and 09 + 1 gives 10. The file of the day before ends in
    // 99 and would give 100 if the date filter let it through.
    EXPECT_EQ(db.value(next, {"15/12/2026"}), "10");
}

TEST_F(OracleStatements, NullsSortAsTheHighestValueAsInOracle) {
    db.run("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (3, NULL)");
    const auto names = [&](const std::string& order) {
        std::string r;
        for (const auto& row : db.run("SELECT NOME FROM VESKA_FIN.BANCO ORDER BY " + order).rows) r += row[0] + ";";
        return r;
    };
    // SQLite alone puts NULL first in ascending order, so the translation has to place it last
    // here and first for DESC. Upper-case letters sort before lower-case ones, which puts Banco Um
    // ahead of banco dois.
    EXPECT_EQ(names("NOME"), "Banco Um;banco dois;<null>;");
    EXPECT_EQ(names("NOME DESC"), "<null>;banco dois;Banco Um;");
    EXPECT_EQ(names("NOME NULLS FIRST"), "<null>;Banco Um;banco dois;");
    // Upper-cased, BANCO DOIS sorts before BANCO UM, so the order of the names turns round while
    // NULL stays last. The place of NULL must be set for each sort term separately, even when the
    // term is a function call.
    EXPECT_EQ(names("UPPER(NOME) ASC, CODIGO_BANCO DESC"), "banco dois;Banco Um;<null>;");
    // An ORDER BY inside a subquery must stay valid after the translation and must not drop the
    // row with NULL.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM (SELECT NOME FROM VESKA_FIN.BANCO ORDER BY NOME) X"), "3");
}

TEST(OracleTranslation, MalformedStatementsRaiseDatabaseErrors) {
    // No engine is used, so each error has to come from the translation itself. Among the less
    // obvious cases, 99999999999 does not fit a 32-bit parameter number, twenty nines do not fit a
    // 64-bit integer, and an increment of 0 would hand out the same value for ever. The (+) join
    // is refused because dropping the mark would turn it into an inner join and lose rows.
    const char* cases[] = {
        "SELECT 'unterminated FROM DUAL",
        "SELECT \"unterminated FROM DUAL",
        "SELECT /* open comment FROM DUAL",
        "SELECT NVL(1, 2 FROM DUAL",
        "SELECT CASE WHEN 1 = 1 THEN 'a' || 'b' FROM DUAL",
        "BEGIN VESKA.X(1);",
        "DECLARE V NUMBER; BEGIN NULL; END;",
        "BEGIN ?99999999999 := 1; END;",
        "CREATE SEQUENCE VESKA.SQ START WITH 99999999999999999999",
        "CREATE SEQUENCE VESKA.SQ INCREMENT BY 0",
        "SELECT A FROM VESKA.T1 T1, VESKA.T2 T2 WHERE T1.A = T2.A(+)",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(translate(sql, {}), EDatabaseError);
    }
}

}  // namespace
