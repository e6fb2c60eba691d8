// Two clerks' saves of one row, each through a dataset of its own on a connection of its own to
// one database file: a save never undoes what the other saved meanwhile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"
#include "platform/db/RowGuard.h"

namespace {

// Gives two clerks a dataset each over the same row and plays their saves in turn. A clerk reads
// the row when constructed, so a save by one leaves the other holding old values, which is the
// situation the tests need. A save posts into the update cache, applies it inside a transaction
// and clears the cache after the commit; the stored row is then read past the datasets. The last
// test works on statement text alone, splitting an UPDATE and building its guarded form.
class Clerk {
public:
    Clerk(const std::string& file, const std::string& name) : connection(db::Connection::open(file)) {
        // The query below finds its database by this name, so the two clerks must use different
        // ones.
        database.DatabaseName = name;
        database.SetHandle(connection.get());
        update.ModifySQL.Add("UPDATE VESKA_FIN.TITULO SET NUMERO = :NUMERO, VALOR = :VALOR, SITUACAO = :SITUACAO,");
        // The statement ends in a line comment, so whatever the guard appends has to start on a
        // new line or it would become part of the comment.
        update.ModifySQL.Add("  VENCIMENTO = :VENCIMENTO WHERE SEQUENCIAL = :OLD_SEQUENCIAL -- the key");
        query.DatabaseName = name;
        // DOBRO is an expression, so the row carries a value that is no column of the table and
        // that the UPDATE does not write.
        query.SQL.Add("SELECT T.*, T.VALOR * 2 DOBRO FROM VESKA_FIN.TITULO T ORDER BY SEQUENCIAL");
        query.CachedUpdates = true;
        query.UpdateObject = &update;
        query.Open();
    }
    // Changes the first row's field and saves it as a screen does, inside a transaction.
    void save(const std::string& field, const Variant& value) {
        query.First();
        query.Edit();
        query.FieldByName(field)->SetValue(value);
        query.Post();
        database.StartTransaction();
        try {
            // With CachedUpdates on, Post only keeps the change in the dataset; here it goes to
            // the database.
            query.ApplyUpdates();
            database.Commit();
        } catch (...) {
            // The failed change is dropped from the cache as well as from the database, so the
            // next save does not send it again. The exception goes on to the test.
            database.Rollback();
            query.CancelUpdates();
            throw;
        }
        // Reached only when both the apply and the commit passed.
        query.CommitUpdates();
    }
    // Declared first and so destroyed last, after the database object that was given its raw
    // pointer.
    std::shared_ptr<db::Connection> connection;
    TDatabase database{nullptr};
    TUpdateSQL update{nullptr};
    TQuery query{nullptr};
};

class RowGuard : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/veska-guard-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ + "/veska.db";
        auto c = db::Connection::open(file_);
        c->execute(
            "CREATE TABLE VESKA_FIN.TITULO (SEQUENCIAL NUMBER(10) PRIMARY KEY, NUMERO VARCHAR2(10),"
            " VALOR NUMBER(15,2), VENCIMENTO DATE, SITUACAO CHAR(1))");
        c->execute("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR) VALUES (11, 'T-11', 100.5)");
        // The clerks come after the insert because their constructors read the row: both start
        // with T-11, 100.5 and two nulls.
        a = std::make_unique<Clerk>(file_, "Base_A");
        b = std::make_unique<Clerk>(file_, "Base_B");
    }
    void TearDown() override {
        // The clerks close their connections before the directory with the database file is
        // removed.
        a.reset();
        b.reset();
        std::filesystem::remove_all(dir_);
    }
    // Gives the row as NUMERO, VALOR, SITUACAO and VENCIMENTO, each followed by a bar, with
    // numbers written with a decimal comma: 100.5 reads "100,5".
    std::string stored() {
        const auto rows = a->connection->query("SELECT NUMERO, VALOR, SITUACAO, VENCIMENTO FROM VESKA_FIN.TITULO");
        std::string out;
        for (const Variant& v : rows.at(0)) out += (v.IsNull() ? std::string("null") : VarToStr(v)) + "|";
        return out;
    }
    std::string dir_, file_;
    std::unique_ptr<Clerk> a, b;
};

TEST_F(RowGuard, TheSecondSaveOfARowChangedMeanwhileIsRefusedAndTheRowReadAgain) {
    a->save("VALOR", Variant(7.0));
    try {
        // This clerk changes only NUMERO, but the UPDATE writes all four columns and all are
        // compared: VALOR was read as 100.5 and is now 7.
        b->save("NUMERO", Variant("T-11B"));
        FAIL() << "the second save passed";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "O registro foi alterado por outro usuário depois de lido; ele será lido de novo.");
    }
    EXPECT_EQ(stored(), "T-11|7|null|null|");
    // The second clerk's row is the stored one now, nothing pending: saving again writes what
    // the first clerk saved beside the second's change.
    EXPECT_FALSE(b->query.UpdatesPending());
    EXPECT_EQ(b->query.FieldByName("VALOR")->AsFloat(), 7.0);
    EXPECT_EQ(b->query.FieldByName("NUMERO")->AsString(), "T-11");
    b->save("NUMERO", Variant("T-11B"));
    EXPECT_EQ(stored(), "T-11B|7|null|null|");
}

TEST_F(RowGuard, ASaveWithNoOtherUserWritesNullsAndValuesBackAndForth) {
    // Null-safe both ways: a null column as read passes, and so does a value made null.
    a->save("SITUACAO", Variant("A"));
    a->save("VENCIMENTO", Variant::FromDate(46010));
    a->save("NUMERO", Variant::Null());
    EXPECT_EQ(stored(), "null|100,5|A|46010|");
    // A clerk's own earlier saves must count as the values read, or this one would be refused over
    // the columns just written.
    a->save("SITUACAO", Variant::Null());
    a->save("NUMERO", Variant("T-12"));
    EXPECT_EQ(stored(), "T-12|100,5|null|46010|");
}

TEST_F(RowGuard, OnlyTheChangedColumnsWrittenTwoUsersChangesOfDifferentColumnsBothStand) {
    // Now the second save writes and compares NUMERO alone, so the 100.5 it still holds for VALOR
    // neither causes a refusal nor overwrites the 7.
    a->update.WritesChangedOnly = b->update.WritesChangedOnly = true;
    a->save("VALOR", Variant(7.0));
    b->save("NUMERO", Variant("T-11B"));
    EXPECT_EQ(stored(), "T-11B|7|null|null|");
    // One column changed by both: the later save is refused.
    a->save("SITUACAO", Variant("A"));
    // SITUACAO was null when this clerk read it and holds A now.
    EXPECT_THROW(b->save("SITUACAO", Variant("P")), db::ERowChanged);
    EXPECT_EQ(stored(), "T-11B|7|A|null|");
}

TEST(RowGuardStatement, OnlyAPlainUpdateIsGuardedOverTheColumnsItWrites) {
    // The first rule gives the name to compare for a column, here the column itself. The second
    // decides which columns are written, and null leaves none out.
    const db::GuardRules every{[](const std::string& c) { return c; }, nullptr};
    struct Case {
        const char* statement;
        const char* guarded;  // "" when not guarded
    };
    // Commas and WHERE inside parentheses, and the separators inside a literal, must not split the
    // statement. The original condition is put in parentheses so that an OR in it could not bypass
    // the added comparisons.
    const Case cases[] = {
        {"UPDATE /*X*/ VESKA_FIN.T SET A = NVL(:A, 0), \"B\" = (SELECT MAX(X) FROM Y WHERE Z = 1, 2) WHERE K = :OLD_K",
         "UPDATE /*X*/ VESKA_FIN.T SET A = NVL(:A, 0), \"B\" = (SELECT MAX(X) FROM Y WHERE Z = 1, 2) WHERE (K = :OLD_K\r\n)"
         "\r\n   AND (A = :OLD_A OR A IS NULL AND :OLD_A IS NULL)\r\n   AND (B = :OLD_B OR B IS NULL AND :OLD_B IS NULL)"},
        {"update t set c = ';,' where k = :old_k",
         "update t set c = ';,' WHERE (k = :old_k\r\n)\r\n   AND (C = :OLD_C OR C IS NULL AND :OLD_C IS NULL)"},
        {"BEGIN UPDATE T SET A = 1; END;", ""},
        {"DELETE FROM T WHERE A = 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const auto s = db::split_update(c.statement);
        if (*c.guarded == 0) {
            EXPECT_FALSE(s);
            continue;
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(db::guarded_update(*s, every).value_or("<none>"), c.guarded);
    }
    const auto s = db::split_update("UPDATE VESKA_FIN.T SET A = :A WHERE K = :OLD_K AND J = :OLD_J");
    ASSERT_TRUE(s);
    // The table name comes without its schema, and the key names without OLD_, in the order of the
    // condition.
    EXPECT_EQ(s->table, "T");
    EXPECT_EQ(db::key_names(s->condition), (std::vector<std::string>{"K", "J"}));
    // Nothing left to write: no statement.
    EXPECT_FALSE(db::guarded_update(*s, {every.compared, [](const std::string&) { return false; }}));
}

}  // namespace
