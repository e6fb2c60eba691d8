// The Oracle dialect through the connection, as the system's code sends its statements.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/oracle/Calendar.h"

namespace {

// Each test gets its own in-memory database, reached through a db::Connection with a user name and
// number, one table of two rows and one sequence. SetUp also fixes the server clock, which belongs
// to the process and not to the connection.
class OracleThroughConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // SYSDATE reads this clock, so trunc(sysdate) || '' can be compared with the literal
        // 15/12/2026. TearDown has to undo it, or later tests in the same process would run at
        // this time too.
        core::clock::fix_server(db::oracle::to_datetime({{2026, 12, 15}, 10, 30, 0}));
        conn = db::Connection::open(":memory:");
        conn->set_user("FINANCEIRO", 42);
        // The two names differ in case so that LIKE '*BDE*%' finds one row. SQLite's own LIKE
        // ignores ASCII case and would count two.
        conn->execute_script(
            "CREATE TABLE VESKA.VESKA_SESSION (NAME VARCHAR2(60), N_VALUE NUMBER, VALOR VARCHAR2(200));"
            "INSERT INTO VESKA.VESKA_SESSION VALUES ('*BDE*LANGUAGE', 1, 'PT');"
            "INSERT INTO VESKA.VESKA_SESSION VALUES ('*bde*outro', 2, 'x');"
            "CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR START WITH 100;");
    }
    void TearDown() override { core::clock::reset(); }

    // Throws unless the result is exactly one row of one column, so a query that finds nothing
    // cannot pass for one that returned NULL.
    Variant value(const std::string& sql, const std::vector<Variant>& params = {}) {
        auto rows = conn->query(sql, params);
        if (rows.size() != 1 || rows[0].size() != 1) throw EDatabaseError("one value expected: " + sql);
        return rows[0][0];
    }

    std::shared_ptr<db::Connection> conn;
};

TEST_F(OracleThroughConnection, StatementsAsTheSystemSendsThem) {
    struct Case {
        const char* sql;
        std::vector<Variant> params;
        const char* expected;  // the value's text; "<null>" for NULL
    };
    // The long sum is 123456789012345 + 100 = 123456789012445, and the eighteen zeros of the
    // format pad it to 000123456789012445.
    const std::vector<Case> cases = {
        {"select 'a' || NULL x from dual", {}, "a"},
        {"SELECT TO_DATE(:d, 'DD-MM-YYYY') || ' - ' || :t FROM DUAL", {"05/03/2026", "ok"}, "05/03/2026 - ok"},
        {"SELECT trunc(sysdate) || '' FROM DUAL", {}, "15/12/2026"},
        {"select count(*) from veska.veska_session where name like '*BDE*%'", {}, "1"},
        {"SELECT NVL(:a, 'vazio') FROM DUAL", {""}, "vazio"},
        {"SELECT to_char((To_number(:dados) + To_number(:valor)) * To_number(:tipo), "
         "'FM999999999999000000000000000000') retorno FROM dual",
         {"000123456789012345", "0000000000100", "1"}, "000123456789012445"},
        {"SELECT DECODE(:x, 'A', 'Aberto', 'B', 'Baixado', 'Outro') FROM DUAL", {"B"}, "Baixado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Variant v = value(c.sql, c.params);
        // NULL gets its own mark before VarToStr, so that it cannot be mistaken for an empty text.
        EXPECT_EQ(v.IsNull() ? std::string("<null>") : VarToStr(v), c.expected);
    }
}

TEST_F(OracleThroughConnection, EmptyTextBoundIsStoredAndReadBackAsNull) {
    // Both rows from SetUp have a VALOR, so the IS NULL count below is 1 only if this row was
    // stored with NULL.
    conn->execute("INSERT INTO VESKA.VESKA_SESSION (NAME, N_VALUE, VALOR) VALUES (:n, 3, :v)", {"vazio", ""});
    EXPECT_TRUE(value("SELECT VALOR FROM VESKA.VESKA_SESSION WHERE NAME = :n", {"vazio"}).IsNull());
    EXPECT_EQ(VarToStr(value("SELECT COUNT(*) FROM VESKA.VESKA_SESSION WHERE VALOR IS NULL")), "1");
}

TEST_F(OracleThroughConnection, UnknownQuotedColumnFailsInsteadOfBecomingAText) {
    // SQLite by itself may take an unknown name in double quotes as a text; the filter would then
    // compare 'NAO_EXISTE' with 'x' and quietly return nothing.
    EXPECT_THROW(conn->query("SELECT * FROM VESKA.VESKA_SESSION WHERE \"NAO_EXISTE\" = 'x'"), EDatabaseError);
}

TEST_F(OracleThroughConnection, PackageFunctionWithoutParenthesesIsACall) {
    int calls = 0;
    // The callback holds a reference to the local counter, so the function may only be called
    // while this test body runs.
    conn->register_function("VESKA.PKG_VESKA.GET_EMPRESA", 0,
                            [&](db::Connection&, const std::vector<Variant>&) {
                                ++calls;
                                return Variant(7);
                            });
    EXPECT_EQ(VarToStr(value("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual")), "7");
    EXPECT_EQ(VarToStr(value("SELECT NVL(veska.pkg_veska.get_empresa, 0) FROM DUAL")), "7");
    EXPECT_EQ(calls, 2);
    // The field is named as Oracle names it.
    std::vector<Variant> params;
    auto rs = conn->run(db::scan_params("select VESKA.PKG_VESKA.Get_Empresa empresa, sysdate \"Data\" from dual"), params);
    ASSERT_EQ(rs.columns.size(), 2u);
    EXPECT_EQ(rs.columns[0].name, "EMPRESA");
    // An alias in double quotes keeps its case, while the unquoted empresa above comes back in
    // upper case.
    EXPECT_EQ(rs.columns[1].name, "Data");
    // An expression such as sysdate has no declared column type in SQLite, so its kind has to come
    // from the value itself.
    EXPECT_EQ(rs.columns[1].observed, db::ValueKind::Date);
}

TEST_F(OracleThroughConnection, SequenceValueIsNotHandedOutTwiceAfterARollback) {
    const std::string next = "SELECT VESKA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL";
    conn->start_transaction();
    // START WITH 100 makes this the first value. The rollback must not give it back, so the next
    // call returns 101, and CURRVAL repeats 101 without advancing.
    EXPECT_EQ(VarToStr(value(next)), "100");
    conn->rollback();
    EXPECT_EQ(VarToStr(value(next)), "101");
    EXPECT_EQ(VarToStr(value("SELECT VESKA_FIN.SQ_TITULO_PAGAR.CURRVAL FROM DUAL")), "101");
}

TEST_F(OracleThroughConnection, SetRoleIsAcceptedAndBlocksWithCommitEndTheTransaction) {
    conn->execute("SET ROLE VESKA_ROLE IDENTIFIED BY segredo");
    conn->start_transaction();
    conn->execute("Begin INSERT INTO VESKA.VESKA_SESSION (NAME, N_VALUE) VALUES (:n, 9);  COMMIT; End; ", {"log"});
    // The COMMIT inside the block ends the transaction opened by start_transaction, and the
    // connection's own view of it must follow.
    EXPECT_FALSE(conn->in_transaction());
    EXPECT_EQ(VarToStr(value("SELECT N_VALUE FROM VESKA.VESKA_SESSION WHERE NAME = 'log'")), "9");
}

}  // namespace
