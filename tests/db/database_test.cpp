// TDatabase: sharing another component's connection, its own login, lookup by name per
// plug-in context, parameters, and its datasets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

namespace {

using DatabaseTest = DbFixture;

// SetHandle lends a connection that is already logged in, so AfterConnect, meant for a new login,
// must stay silent on the first attach and on the second. The counter would show either call.
TEST_F(DatabaseTest, AttachAndDetachShareTheConnectionWithoutTheConnectHandler) {
    TDatabase own(nullptr);
    own.DatabaseName = "Outro";
    int connects = 0;
    own.AfterConnect = [&](TObject*) { ++connects; };
    own.SetHandle(connection.get());
    EXPECT_TRUE(own.Connected());
    EXPECT_EQ(own.Handle(), connection.get());
    EXPECT_EQ(connects, 0);
    // Detached, the shared connection itself stays open for its owner.
    own.SetHandle(nullptr);
    EXPECT_FALSE(own.Connected());
    EXPECT_EQ(value_in_db("NUMERO", 1), "A-1");
    own.SetHandle(connection.get());
    EXPECT_EQ(connects, 0);
}

// The handler itself opens a query that finds the database by name. The component must therefore
// be connected and registered before AfterConnect runs, while Open has not yet returned. The name
// is given in other letter case on purpose.
TEST_F(DatabaseTest, AnOwnLoginRunsAfterConnectOnTheNewConnection) {
    TDatabase own(nullptr);
    own.DatabaseName = "Proprio";
    std::string seen;
    own.AfterConnect = [&](TObject* sender) {
        EXPECT_EQ(sender, &own);
        TQuery q(nullptr);
        q.DatabaseName = "PROPRIO";
        q.SQL.Add("SELECT USER U FROM DUAL");
        q.Open();
        seen = q.FieldByName("U")->AsString();
    };
    own.Open();
    EXPECT_TRUE(own.Connected());
    EXPECT_NE(own.Handle(), connection.get());
    // Only the handler fills this, so the value also proves that it ran.
    EXPECT_EQ(seen, "VESKA");
    own.Close();
    EXPECT_FALSE(own.Connected());
}

// The handler's exception must come out of Open, and the login that had already succeeded is given
// up with it, so no half-prepared connection remains in use.
TEST_F(DatabaseTest, AFailingConnectHandlerLeavesItDisconnected) {
    TDatabase own(nullptr);
    own.DatabaseName = "Proprio";
    own.AfterConnect = [](TObject*) { throw EDatabaseError("ORA-01924: role not granted"); };
    EXPECT_THROW(own.Open(), EDatabaseError);
    EXPECT_FALSE(own.Connected());
}

TEST_F(DatabaseTest, QueriesFindTheDatabaseByNameInTheCurrentContextOnly) {
    EXPECT_EQ(TDatabase::Find("DATA_BASE"), database.get());
    EXPECT_EQ(TDatabase::Find("data_base"), database.get());
    // Declared outside the inner block, so the context outlives the scope that makes it current.
    core::Context plugin;
    plugin.name = "plugin";
    {
        core::ContextScope scope(plugin);
        // The database found a moment ago still exists, but it belongs to the other context. Find
        // answers nullptr, and a query that needs the database throws with the name it looked for.
        EXPECT_EQ(TDatabase::Find("Data_Base"), nullptr);
        auto q = titles();
        try {
            q->Open();
            FAIL() << "opened without a database in this context";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("data_base"), std::string::npos) << e.what();
        }
    }
}

TEST_F(DatabaseTest, ParametersChangeOnlyWhileNotConnected) {
    EXPECT_THROW(database->Params.Add("LANGUAGE=2"), EDatabaseError);
    // The refused line must not stay in the list although Add was called.
    EXPECT_EQ(database->Params.Count(), 0);
    // Detaching is enough to unlock the parameters. They are then set as text, one name=value per
    // line, and must survive the new attach.
    database->SetHandle(nullptr);
    database->Params.SetText("LANGUAGE=2\r\nUSER NAME=CAIXA\r\n");
    database->SetHandle(connection.get());
    EXPECT_EQ(database->Params.Values("LANGUAGE"), "2");
}

TEST_F(DatabaseTest, CloseDataSetsAndDetachingCloseTheOpenQueries) {
    auto a = titles();
    auto b = titles();
    a->Open();
    b->Open();
    // Only open datasets count: both queries still exist further down, yet the number falls to 0
    // once they are closed.
    EXPECT_EQ(database->DataSetCount(), 2);
    database->CloseDataSets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(database->DataSetCount(), 0);
    a->Open();
    // Detaching has to close the query too, since the connection it reads from is no longer the
    // component's.
    database->SetHandle(nullptr);
    EXPECT_FALSE(a->Active());
}

}  // namespace
