// U_VESKA's key lists, sequences, session parameters and the routines that work on a query.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DatabaseErrors.h"
#include "routines/U_VESKA.h"
#include "tests/routines/veska_db.h"

namespace {

using Session = VeskaDb;

// Each call adds one row under the key, in the column that suits the value's type, and leaves the
// other value columns null. The rows carry no running number, so reading by ROWID is what lets row
// i be compared with call i.
TEST_F(Session, InsereClausulaInPutsEachValueInTheColumnOfItsType) {
    // The time of day matters here: 10:30 is 0.4375 of a day, so a date cut to whole days would
    // differ from dia by that fraction.
    const TDateTime dia = EncodeDate(2026, 5, 4) + EncodeTime(10, 30, 0, 0);
    InsereClausulaIn(7, 12.5);
    InsereClausulaIn(7, 42);
    InsereClausulaIn(7, Variant::FromSmallInt(3));
    InsereClausulaIn(7, Variant::FromByte(4));
    InsereClausulaIn(7, Variant::FromSingle(0.5f));
    InsereClausulaIn(7, Currency::FromString("1234.5678"));
    InsereClausulaIn(7, Variant::FromDate(dia));
    InsereClausulaIn(7, "ABC-1");

    const auto r = rows("SELECT NUMERO, DATA, CARACTER FROM VESKA.CLAUSULA_IN WHERE CHAVE = 7 ORDER BY ROWID");
    // An assertion that stops the test, because the indexes below read rows 0 to 7.
    ASSERT_EQ(r.size(), 8u);
    // The first six calls, in order: integers, single, double and currency share NUMERO. The
    // currency value uses four decimals, so rounding to cents would show.
    const double numeros[] = {12.5, 42, 3, 4, 0.5, 1234.5678};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(r[i][0].AsFloat(), numeros[i]) << i;
        EXPECT_TRUE(r[i][1].IsNull() && r[i][2].IsNull()) << i;
    }
    // The date keeps its time: it travels as a date, never as text.
    EXPECT_TRUE(r[6][0].IsNull());
    EXPECT_DOUBLE_EQ(r[6][1].AsFloat(), dia);
    EXPECT_EQ(r[7][2].AsString(), "ABC-1");
}

// Boolean, Int64, Null and an unassigned value are refused with one message. Int64 is refused
// although a plain integer such as 42 is accepted, so a caller with a wider key must convert it
// first.
TEST_F(Session, InsereClausulaInRefusesOtherTypesBeforeTouchingTheDatabase) {
    for (const Variant& v : {Variant(true), Variant::FromInt64(5), Variant::Null(), Variant()}) {
        try {
            InsereClausulaIn(7, v);
            // Reached when the call returns normally. It records the failure and lets the loop go
            // on to the next value.
            ADD_FAILURE() << "accepted " << VarTypeName(v.Type());
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Tipo de dado inválido!") << VarTypeName(v.Type());
        }
    }
    // An empty table after four refusals shows that the type is checked before a row is written,
    // so no caller has to clean up after the error.
    EXPECT_EQ(count("VESKA.CLAUSULA_IN"), 0);
}

// CHAVE keeps several lists apart in one table, so a query selects its own list by binding the
// key. List 1 holds the ids 1 and 3 and list 2 holds the id 2.
TEST_F(Session, AKeyListServesAsTheSubqueryOfAnInClause) {
    connection->execute_script(R"(
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (1, 1);
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (2, 1);
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (3, 1);
    )");
    InsereClausulaIn(1, 1);
    InsereClausulaIn(1, 3);
    InsereClausulaIn(2, 2);
    const std::string escolhidas =
        "SELECT COUNT(*) FROM VESKA_VEN.ENTIDADE WHERE ID_ENTIDADE IN "
        "(SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = :1)";
    // Two of the three entities match, because id 2 stands under the other key.
    EXPECT_EQ(rows(escolhidas, {1})[0][0].AsInteger(), 2);

    // Clearing goes by key: the count for list 1 falls from 2 to 0 while list 2 still finds its
    // one entity.
    LimpaClausulaIn(1);
    EXPECT_EQ(rows(escolhidas, {1})[0][0].AsInteger(), 0);
    EXPECT_EQ(rows(escolhidas, {2})[0][0].AsInteger(), 1);  // other lists stay
}

// The sequence stands at 41 when the test begins. Blanks around the name are trimmed, and the
// second call reaches the same sequence, as 42 shows.
TEST_F(Session, GetProximaSequenciaHandsOutTheNextValues) {
    EXPECT_DOUBLE_EQ(GetProximaSequencia("VESKA.SQ_TESTE"), 41);
    EXPECT_DOUBLE_EQ(GetProximaSequencia("  VESKA.SQ_TESTE "), 42);
}

// An unknown sequence, a name followed by more SQL and an empty name end in the same message,
// which carries the trimmed name. A caller therefore sees no database error text for them.
TEST_F(Session, GetProximaSequenciaReplacesEveryErrorByItsOwn) {
    for (const char* nome : {" VESKA.SQ_NADA ", "VESKA.SQ_TESTE FROM DUAL --", ""}) {
        try {
            GetProximaSequencia(nome);
            ADD_FAILURE() << "no error for [" << nome << "]";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Sequence " + Trim(nome) + " não existe!");
        }
    }
    // Still the first value, 41: none of the failed calls used up a number, and the connection
    // still works after them.
    EXPECT_DOUBLE_EQ(GetProximaSequencia("VESKA.SQ_TESTE"), 41);
}

// Two clerks on one file: a sequence taken while the other holds the database waits for it, and
// a lock held past the wait is told as a busy database, never as a missing sequence.
TEST(SessionBusy, GetProximaSequenciaWaitsForAnotherUsersLockAndNeverCallsItAMissingSequence) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal. A database on disk is needed because two connections have to
    // share it.
    char pattern[] = "/tmp/veska-seq-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    {
        // The connections live in the inner block so that they are closed before the directory is
        // removed.
        auto first = db::Connection::open(dir + "/veska.db");
        first->execute("CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR START WITH 5");
        first->execute("CREATE TABLE VESKA_FIN.OUTRA (N NUMBER(10))");
        auto second = db::Connection::open(dir + "/veska.db");
        TDatabase database(nullptr);
        database.DatabaseName = "Data_Base";
        // GetProximaSequencia takes no connection, so the one to use is given through this
        // database component. It is declared after the connection and so is destroyed before it,
        // while the raw pointer it was handed is still valid.
        database.SetHandle(first.get());
        second->start_transaction();
        // The write goes to another table, yet it makes the sequence wait: the lock covers the
        // whole database, not one table.
        second->execute("INSERT INTO VESKA_FIN.OUTRA (N) VALUES (1)");
        double value = 0;
        std::thread other([&] {
            // Long enough for the main thread to reach the call and find the lock taken. From here
            // to the join this thread alone uses the second connection.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            second->commit();
        });
        EXPECT_NO_THROW(value = GetProximaSequencia("VESKA_FIN.SQ_TITULO_PAGAR"));
        // The join must come before the second connection is used again, and a joinable
        // std::thread that is destroyed ends the program.
        other.join();
        EXPECT_DOUBLE_EQ(value, 5);
        // This time nobody commits, so the wait has to run out; 100 ms keeps the test short.
        first->set_busy_timeout(100);
        second->start_transaction();
        second->execute("INSERT INTO VESKA_FIN.OUTRA (N) VALUES (2)");
        try {
            GetProximaSequencia("VESKA_FIN.SQ_TITULO_PAGAR");
            ADD_FAILURE() << "a sequence taken under another user's lock";
        } catch (const Exception& e) {
            // The text of the error must still be recognisable as a lock, since callers tell a
            // busy database from an unknown sequence by it.
            EXPECT_TRUE(db::reports_lock(e.Message)) << e.Message;
        }
        second->rollback();
    }
    std::filesystem::remove_all(dir);
}

// N_VALUE gives the order and C_VALUE the text, while the *BDE* prefix is cut from the name. The
// rows go in as 2, 1, 3, so the expected order can't come from the order of insertion.
TEST_F(Session, LeParametrosSessaoBDEReadsTheLinesInOrderOnce) {
    connection->execute_script(R"(
        INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2);
        INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*SERVER NAME', 'erp-db', 1);
        INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*PASSWORD', 's3gr3d0', 3);
        INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*OTHER', 'x', 4);
        INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('TELA', 'y', 5);
    )");
    // The inserts above contain the password themselves. Without clearing the trace, the loop
    // below would find it there and fail.
    connection->clear_trace();
    // A starting text shows that the result replaces what the string held and isn't appended to
    // it.
    std::string parametros = "antes";
    LeParametrosSessaoBDE(parametros);
    EXPECT_EQ(parametros, "SERVER NAME=erp-db\r\nLANGUAGE=2\r\nPASSWORD=s3gr3d0\r\n");
    for (const std::string& statement : connection->trace())
        EXPECT_EQ(statement.find("s3gr3d0"), std::string::npos) << statement;

    // The two rows left are the one with the prefix in lower case and TELA, which has no prefix.
    // The three rows that were read have been deleted.
    EXPECT_EQ(count("VESKA.VESKA_SESSION"), 2);  // only the host's *BDE* rows are consumed
    // The second call finds no rows and empties the string, so parameters of an earlier call can't
    // linger in it.
    LeParametrosSessaoBDE(parametros);
    EXPECT_EQ(parametros, "");
}

// Builds a closed query without an owner component, so the returned pointer is what frees it.
std::unique_ptr<TQuery> query(const std::string& sql) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

TEST_F(Session, AtivaBlocosSQLSwitchesTheQuerysConditionAndParameters) {
    connection->execute_script(R"(
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (1, 1);
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (2, 0);
        INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (3, 1);
    )");
    auto q = query(
        "SELECT ID_ENTIDADE FROM VESKA_VEN.ENTIDADE WHERE ID_ENTIDADE >= :P\n"
        "/*ATIVAS(I)*/ AND ATIVA = :Q /*ATIVAS(F)*/\n"
        "ORDER BY ID_ENTIDADE");
    // Taken from the query and not from the literal above, because the string list gives its lines
    // back with CR LF ends.
    const std::string original = q->SQL.Text();

    // Switched off, the block becomes one long SQL comment. Its colon is doubled as well, because
    // the query looks for parameters inside comments too: a single colon would leave Q in the list
    // and the count would be 2.
    AtivaBlocosSQL(q.get(), {"ATIVAS"}, false);
    EXPECT_EQ(q->SQL.Count(), 3);
    EXPECT_EQ(q->SQL[1], "/*ATIVAS(R) AND ATIVA = ::Q ATIVAS(R)*/");
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName("P")->SetAsInteger(1);
    q->Open();
    // All three entities come back, the inactive one included, because the condition on ATIVA is
    // now a comment.
    EXPECT_EQ(q->RecordCount(), 3);
    q->Close();

    // Switching back on must restore the text exactly, halving the colon so that Q is a parameter
    // again. Q is set anew but P is not, so P has to keep a value through the change of text.
    AtivaBlocosSQL(q.get(), {"ATIVAS"}, true);
    EXPECT_EQ(q->SQL.Text(), original);
    q->ParamByName("Q")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
}

TEST_F(Session, SubstituiTextoSQLReplacesLineByLine) {
    auto q = query("SELECT * FROM VESKA_VEN.ENTIDADE\nWHERE ATIVA = 1 -- ENTIDADE\n");
    // The new text contains the old one, so the search must go on after what it inserted or it
    // would never end. It also replaces inside the SQL comment, since it doesn't parse the
    // statement.
    SubstituiTextoSQL(q.get(), "ENTIDADE", "ENTIDADE E");
    EXPECT_EQ(q->SQL.Text(), "SELECT * FROM VESKA_VEN.ENTIDADE E\r\nWHERE ATIVA = 1 -- ENTIDADE E\r\n");
    // A text that spans a line break is not found.
    SubstituiTextoSQL(q.get(), "E\r\nWHERE", "X");
    EXPECT_EQ(q->SQL.Count(), 2);
    // A null query is refused with an exception, not ignored.
    EXPECT_THROW(SubstituiTextoSQL(nullptr, "a", "b"), EInvalidOperation);
}

// The query is created by the call and handed over twice, through the reference argument and as
// the result. Both are the same object, so the caller must free it once.
TEST_F(Session, AbreConsultaHandsTheCallerAnOpenQuery) {
    connection->execute("INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (1, 1)");
    TQuery* q = nullptr;
    TQuery* aberta = AbreConsulta(q, "SELECT ID_ENTIDADE FROM VESKA_VEN.ENTIDADE");
    // Takes ownership after the call, when q has been filled in, so a failing assertion below
    // doesn't leak the query.
    std::unique_ptr<TQuery> dono(q);
    EXPECT_EQ(aberta, q);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName("ID_ENTIDADE")->AsInteger(), 1);

    // Starts out pointing at the live query that dono owns. The failing call must set the pointer
    // to null without freeing that object, or dono would free it a second time.
    TQuery* falha = q;
    EXPECT_THROW(AbreConsulta(falha, "SELECT NADA FROM VESKA_VEN.ENTIDADE"), EDatabaseError);
    EXPECT_EQ(falha, nullptr);  // nothing is left for the caller to free
}

// Gives each test a table with one posted row, Ana and 10, with FOTO left empty. The table is left
// browsing, so a test chooses itself whether to edit or insert.
class Alterado : public ::testing::Test {
protected:
    void SetUp() override {
        t.AddFieldDef("NOME", ftString, 20);
        t.AddFieldDef("VALOR", ftFloat);
        t.AddFieldDef("FOTO", ftBlob);
        t.Open();
        t.Append();
        t.FieldByName("NOME")->SetAsString("Ana");
        t.FieldByName("VALOR")->SetAsFloat(10);
        t.Post();
    }
    TMemTable t{nullptr};
};

// Four cases answer false without an error: a null dataset, a closed one, an open one without
// rows, and a row that is neither being edited nor inserted.
TEST_F(Alterado, NothingOpenOrNoRowIsUnchanged) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    TMemTable vazia(nullptr);
    vazia.AddFieldDef("NOME", ftString, 20);
    EXPECT_FALSE(RegistroAlterado(&vazia));
    vazia.Open();
    EXPECT_FALSE(RegistroAlterado(&vazia));
    EXPECT_FALSE(RegistroAlterado(&t));  // browsing
}

// The comparison is by value against the row as it was before Edit. Writing Ana and 10 again
// doesn't count, while 10.5 does.
TEST_F(Alterado, AnEditedRowCountsOnlyRealChanges) {
    t.Edit();
    t.FieldByName("NOME")->SetAsString("Ana");
    t.FieldByName("VALOR")->SetAsFloat(10);
    EXPECT_FALSE(RegistroAlterado(&t));
    t.FieldByName("VALOR")->SetAsFloat(10.5);
    EXPECT_TRUE(RegistroAlterado(&t));
    // Drops the change to VALOR, so after the next Edit the cleared NOME is the one difference
    // left. It shows that going from a value to null counts.
    t.Cancel();
    t.Edit();
    t.FieldByName("NOME")->Clear();
    EXPECT_TRUE(RegistroAlterado(&t));
}

// A new row has no earlier values to compare with, so the test is whether a field is non-null.
// Zero counts as a value, which makes the row changed.
TEST_F(Alterado, AnInsertedRowCountsOnceAFieldHoldsAValue) {
    t.Insert();
    EXPECT_FALSE(RegistroAlterado(&t));
    t.FieldByName("VALOR")->SetAsFloat(0);
    EXPECT_TRUE(RegistroAlterado(&t));
}

// FOTO is null in the posted row. Opening the row for editing changes nothing by itself; writing
// the blob does.
TEST_F(Alterado, AWrittenBlobCountsAsAChange) {
    t.Edit();
    EXPECT_FALSE(RegistroAlterado(&t));
    t.FieldByName("FOTO")->SetAsString("bytes");
    EXPECT_TRUE(RegistroAlterado(&t));
}

}  // namespace
