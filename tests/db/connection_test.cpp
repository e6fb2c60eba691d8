// The connection: cached statements, the trace, stored functions, values and transactions.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"

namespace {

using ConnectionTest = DbFixture;

// Each call builds, opens and destroys its own TQuery, so a statement that survives between calls
// can only be kept by the connection. The count is read after the first run: that one may prepare,
// the 100000 that follow must add nothing.
TEST_F(ConnectionTest, ATemporaryQueryRunManyTimesIsPreparedOnce) {
    auto run_once = [](int key) {
        auto q = std::make_unique<TQuery>(nullptr);
        q->DatabaseName = "Data_Base";
        q->SQL.Add("SELECT NUMERO FROM VESKA_FIN.TITULO");
        q->SQL.Add(" WHERE SEQUENCIAL = :1");
        q->ParamByName("1")->SetAsInteger(key);
        q->Open();
        return q->FieldByName("NUMERO")->AsString();
    };
    EXPECT_EQ(run_once(2), "B-2");
    const long prepared = connection->prepare_count();
    for (int i = 0; i < 100000; ++i) {
        // The key cycles through the three rows of the table: i = 0 gives 1, i = 1 gives 2, i = 2
        // gives 3, i = 3 gives 1 again. FAIL leaves the test at the first empty result, so a
        // broken lookup does not print thousands of messages.
        if (run_once(i % 3 + 1).empty()) FAIL() << "no row at " << i;
    }
    EXPECT_EQ(connection->prepare_count(), prepared);
}

// A statement dropped from the cache (by newer ones, or when a function is registered) is
// prepared again when it runs again, never run from what was dropped.
TEST_F(ConnectionTest, AStatementDroppedFromTheCacheIsPreparedAgain) {
    const std::string lookup = "SELECT NUMERO FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :1";
    EXPECT_EQ(VarToStr(connection->query(lookup, {2})[0][0]), "B-2");
    // The number is part of the text and not a parameter, so these are 600 different statements.
    // They must be more than the cache holds, or the lookup would still be there and the count
    // below would not rise.
    for (int i = 0; i < 600; ++i) connection->query("SELECT " + std::to_string(i) + " FROM DUAL");
    // Read after the flood, so that its preparations do not count; the lookup alone must add
    // exactly one.
    long prepared = connection->prepare_count();
    EXPECT_EQ(VarToStr(connection->query(lookup, {3})[0][0]), "C-3");
    EXPECT_EQ(connection->prepare_count(), prepared + 1);
    // The function is never called here. Registering it is what drops the cached statements, and
    // the count is read again afterwards so that only the lookup's own preparation is measured.
    connection->register_function("VESKA.PKG_TESTE.DOBRO", 1, [](db::Connection&, const std::vector<Variant>& a) {
        return Variant(a[0].AsFloat() * 2);
    });
    prepared = connection->prepare_count();
    EXPECT_EQ(VarToStr(connection->query(lookup, {1})[0][0]), "A-1");
    EXPECT_EQ(connection->prepare_count(), prepared + 1);
    // The trace keeps the text as it was sent, with :1 in it and not the value 1.
    EXPECT_EQ(connection->trace().back(), lookup);
}

// The second run repeats the same text, and its numbering must start at 1 again instead of going
// on from the first. The condition leaves rows 2 and 3, which must be numbered 1 and 2, so a
// ROWNUM that merely followed SEQUENCIAL would be noticed.
TEST_F(ConnectionTest, RownumOfAPlainQueryIsAWholeNumberPerRowOnEveryRun) {
    for (int run = 0; run < 2; ++run) {
        const auto rows = connection->query("SELECT ROWNUM, NUMERO FROM VESKA_FIN.TITULO WHERE SEQUENCIAL > :1", {1});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0].Type(), VarType::Int64);
        EXPECT_EQ(rows[0][0].AsInt64(), 1);
        EXPECT_EQ(rows[1][0].AsInt64(), 2);
    }
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.Add("SELECT ROWNUM ORDEM, NUMERO FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    q->Open();
    EXPECT_EQ(q->FieldByName("ORDEM")->DataType(), ftFloat);  // a computed NUMBER, whole per row
    q->Last();
    EXPECT_EQ(q->FieldByName("ORDEM")->AsInteger(), 3);
}

TEST_F(ConnectionTest, TheTraceMasksWhatFollowsIdentifiedBy) {
    // The block traced below calls this procedure, so it must exist for the block to run. The
    // trace is cleared after the registration, which leaves exactly the two statements to look at.
    connection->register_function("VESKA.SET_NLS_PARAMETERS", 0, [](db::Connection&, const auto&) { return Variant::Null(); });
    connection->clear_trace();
    connection->execute("SET ROLE VESKA_USER IDENTIFIED BY Segredo123");
    connection->execute("BEGIN VESKA.SET_NLS_PARAMETERS; END;");
    const auto trace = connection->trace();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].find("Segredo123"), std::string::npos) << trace[0];
    // With 0 as its start position, rfind can match only at index 0, so this asks for a prefix.
    // The words before the secret stay readable; what stands in its place is left open.
    EXPECT_EQ(trace[0].rfind("SET ROLE VESKA_USER IDENTIFIED BY ", 0), 0u) << trace[0];
    EXPECT_EQ(trace[1], "BEGIN VESKA.SET_NLS_PARAMETERS; END;");
}

TEST_F(ConnectionTest, AFailingStatementsErrorMasksItsSecretToo) {
    try {
        connection->execute("CREATE USER FULANO IDENTIFIED BY Segredo123");
        // Without this, a statement that ran would skip the catch and the test would pass with
        // nothing checked.
        FAIL() << "the statement ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("Segredo123"), std::string::npos) << e.what();
    }
}

// One function throws the platform's own EDatabaseError, the other a plain std::runtime_error.
// Both must reach the caller as EDatabaseError with their text intact, because message_of catches
// nothing else and any other type would escape and fail the test.
TEST_F(ConnectionTest, AStoredFunctionsErrorIsRaisedUnchanged) {
    connection->register_function("VESKA.PKG_TESTE.FALHA", 1, [](db::Connection&, const std::vector<Variant>& a) -> Variant {
        throw EDatabaseError("ORA-20001: Saldo insuficiente " + a.at(0).AsString());
    });
    connection->register_function("VESKA.PKG_TESTE.ESTRANHA", 0, [](db::Connection&, const auto&) -> Variant {
        throw std::runtime_error("not a platform exception");
    });
    auto message_of = [&](const std::string& sql) {
        try {
            connection->query(sql);
        } catch (const EDatabaseError& e) {
            return std::string(e.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(message_of("SELECT VESKA.PKG_TESTE.FALHA('x') FROM DUAL"), "ORA-20001: Saldo insuficiente x");
    // Registered in capitals and called in lower case without parentheses: the lookup ignores
    // case, and a function of no arguments may be named bare.
    EXPECT_EQ(message_of("SELECT veska.pkg_teste.estranha FROM DUAL"), "not a platform exception");
    // A plain SQL error names what is missing; the error log names the statement's first line.
    EXPECT_EQ(message_of("SELECT NADA FROM VESKA_FIN.TITULO\nWHERE 1 = 1"), "a coluna NADA não existe no banco de dados");
    // The last entry belongs to the query just above. Its text has a line break before WHERE, so
    // finding the SELECT but no WHERE shows that the log stops at the first line.
    const std::string logged = db::error_log().back();
    EXPECT_NE(logged.find("SELECT NADA FROM VESKA_FIN.TITULO"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("WHERE"), std::string::npos) << logged;
}

// The function queries the connection while the outer SELECT is still stepping through its rows,
// so the nested statement must not disturb the outer one. For SEQUENCIAL 3 the inner query returns
// 7.25, which the third outer row must carry.
TEST_F(ConnectionTest, AStoredFunctionMayRunSqlOnTheSameConnection) {
    connection->register_function("VESKA_FIN.PKG_TITULO.VALOR", 1, [](db::Connection& c, const std::vector<Variant>& a) {
        return c.query("SELECT VALOR FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :1", {a.at(0)}).at(0).at(0);
    });
    const auto rows = connection->query(
        "SELECT SEQUENCIAL, VESKA_FIN.PKG_TITULO.VALOR(SEQUENCIAL) V FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[2][1].AsFloat(), 7.25);
}

// SQLite by itself may read a double-quoted name that matches no column as a text literal. The
// first query would then return the words NAO_EXISTE for every row instead of failing. The second
// shows that quoting a real column still works.
TEST_F(ConnectionTest, ADoubleQuotedNameThatIsNoColumnIsAnError) {
    EXPECT_THROW(connection->query("SELECT \"NAO_EXISTE\" FROM VESKA_FIN.TITULO"), EDatabaseError);
    EXPECT_EQ(connection->query("SELECT \"NUMERO\" FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 1")[0][0].AsString(), "A-1");
}

TEST_F(ConnectionTest, AFailingBlockUndoesItsEarlierStatements) {
    connection->register_function("VESKA.PKG_TESTE.RECUSA", 0, [](db::Connection&, const auto&) -> Variant {
        throw EDatabaseError("ORA-20005: recusado");
    });
    // The DELETE succeeds before the procedure throws. The block counts as one unit, so row 1 must
    // be back afterwards, and no transaction may be left open for the next caller.
    EXPECT_THROW(connection->execute("BEGIN DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 1; VESKA.PKG_TESTE.RECUSA; END;"),
                 EDatabaseError);
    EXPECT_EQ(value_in_db("NUMERO", 1), "A-1");
    EXPECT_FALSE(connection->in_transaction());
}

TEST_F(ConnectionTest, AnEmptyTextIsStoredAsNull) {
    // The empty text goes in as a bound parameter. A count of 1 means that row 1 became NULL and
    // that no other row had a NULL there.
    connection->execute("UPDATE VESKA_FIN.TITULO SET SITUACAO = :1 WHERE SEQUENCIAL = 1", {""});
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO WHERE SITUACAO IS NULL")[0][0].AsInteger(), 1);
}

// The connection and the TDatabase must report the same state whichever of them began or ended the
// transaction. The first half starts on the connection, the second on the component.
TEST_F(ConnectionTest, InTransactionIsTheConnectionsState) {
    EXPECT_FALSE(connection->in_transaction());
    connection->start_transaction();
    EXPECT_TRUE(connection->in_transaction());
    EXPECT_TRUE(database->InTransaction());
    connection->execute("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 3");
    // A COMMIT sent as SQL ends the transaction the database component sees.
    connection->execute("COMMIT");
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(value_in_db("NUMERO", 3), "<no row>");

    database->StartTransaction();
    // The refused second start must leave the first transaction open, since the Rollback below
    // still has to undo the DELETE.
    EXPECT_THROW(database->StartTransaction(), EDatabaseError);
    connection->execute("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 2");
    database->Rollback();
    EXPECT_FALSE(connection->in_transaction());
    EXPECT_EQ(value_in_db("NUMERO", 2), "B-2");
}

TEST_F(ConnectionTest, AScriptRunsItsStatementsAndBlocks) {
    int calls = 0;
    connection->register_function("VESKA.PKG_TESTE.CONTA", 0, [&](db::Connection&, const auto&) {
        ++calls;
        return Variant::Null();
    });
    // Semicolons inside a quoted text, inside a comment and inside a BEGIN block must not split
    // the script. The last statement has no semicolon at all and still has to run.
    connection->execute_script(
        "INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO) VALUES (10, 'x;y');\n"
        "-- a comment; with a semicolon\n"
        "BEGIN VESKA.PKG_TESTE.CONTA; VESKA.PKG_TESTE.CONTA;END;\n"
        "DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 1");
    EXPECT_EQ(value_in_db("NUMERO", 10), "x;y");
    EXPECT_EQ(value_in_db("NUMERO", 1), "<no row>");
    // The block calls the procedure twice, the second time with END right behind its semicolon, so
    // 2 shows that it ran whole and only once.
    EXPECT_EQ(calls, 2);
}

}  // namespace

