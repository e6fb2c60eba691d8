// The connection against what it cannot trust: NUL bytes in a statement text or a value,
// another connection's lock on the file, a secret in the trace whatever it holds.
#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Cursor.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/ParamScanner.h"

namespace {

using namespace std::string_literals;

std::string error_of(db::Connection& c, const std::string& sql, const std::vector<Variant>& params = {}) {
    try {
        c.query(sql, params);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return "(no error)";
}

TEST(ConnectionNul, ATextHoldingANulIsRefusedNeverRunCut) {
    auto c = db::Connection::open(":memory:");
    for (const std::string& text : {"\0SELECT 1"s, " \0"s, "/* a */\0"s, "SELECT 1\0 FROM DUAL"s}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string message = error_of(*c, text);
        EXPECT_NE(message.find("byte NUL"), std::string::npos) << message;
        EXPECT_EQ(message.find('\0'), std::string::npos);
        EXPECT_THROW(c->execute(text), EDatabaseError);
    }
    // The refusal leaves the connection as it was.
    EXPECT_EQ(c->query("SELECT 1 FROM DUAL").at(0).at(0).AsInteger(), 1);
}

TEST(ConnectionNul, AValueQuotedInAnErrorShowsItsControlBytes) {
    auto c = db::Connection::open(":memory:");
    EXPECT_EQ(error_of(*c, "SELECT TO_NUMBER(:1) FROM DUAL", {"12\0x\n"s}), "ORA-01722: número inválido: '12\\x00x\\x0A'");
    const std::string date = error_of(*c, "SELECT TO_DATE(:1, 'DD/MM/YYYY') FROM DUAL", {"ab\0c"s});
    EXPECT_NE(date.find("'ab\\x00c'"), std::string::npos) << date;
    c->register_function("VESKA.PKG_TESTE.RECUSA", 1, [](db::Connection&, const std::vector<Variant>& a) -> Variant {
        throw Exception("recusado: " + a.at(0).AsString());
    });
    // A stored function's message is raised whole, past a NUL.
    EXPECT_EQ(error_of(*c, "SELECT VESKA.PKG_TESTE.RECUSA(:1) FROM DUAL", {"a\0b"s}), "recusado: a\0b"s);
    try {
        StrToInt("7\0" "1"s);
        ADD_FAILURE() << "converted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'7\\x001' is not a valid integer value");
    }
}

TEST(ConnectionTraceMask, TheWholeSecretIsHiddenWhateverItHolds) {
    auto c = db::Connection::open(":memory:");
    struct Case {
        std::string sql, secret_part;
    };
    const Case cases[] = {
        {"SET ROLE R IDENTIFIED BY \"a;b\nc\"", "b\nc"},
        {"SET ROLE R IDENTIFIED BY \"x\"\";y\"", ";y"},
        {"SET ROLE R IDENTIFIED BY 's\r\nt;u'", "t;u"},
        {"SET ROLE R IDENTIFIED BY Segredo_9", "Segredo_9"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        c->clear_trace();
        c->execute(k.sql);
        ASSERT_EQ(c->trace().size(), 1u);
        const std::string traced = c->trace()[0];
        EXPECT_EQ(traced, "SET ROLE R IDENTIFIED BY ********");
        EXPECT_EQ(traced.find(k.secret_part), std::string::npos);
    }
    c->clear_trace();
    c->execute("SET ROLE R IDENTIFIED BY \"p;q\", S");
    EXPECT_EQ(c->trace().at(0), "SET ROLE R IDENTIFIED BY ********, S");
}

// Two connections on one file, as two clerks' programs.
class ConnectionBusy : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veska-busy-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        first = db::Connection::open(dir_ + "/veska.db");
        first->execute("CREATE TABLE VESKA_FIN.CONTADOR (N NUMBER(10))");
        second = db::Connection::open(dir_ + "/veska.db");
    }
    void TearDown() override {
        first.reset();
        second.reset();
        std::filesystem::remove_all(dir_);
    }
    long rows() { return static_cast<long>(first->query("SELECT N FROM VESKA_FIN.CONTADOR").size()); }
    // Runs work on another thread while the second connection holds the write lock, checks that
    // it is still waiting after 200 ms, releases the lock and gives the error work ended with.
    std::string under_lock(const std::function<void()>& work) {
        second->start_transaction();
        second->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (1)");
        std::atomic<bool> done{false};
        std::string failure;
        std::thread worker([&] {
            try {
                work();
            } catch (const std::exception& e) {
                failure = e.what();
            }
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(done.load());
        second->commit();
        worker.join();
        return failure;
    }

    std::string dir_;
    std::shared_ptr<db::Connection> first, second;
};

// A screen's cursor with rows still to read keeps the database as it was when it opened, and
// nothing else on its connection reads inside that picture: a question asked beside it (was the
// batch sent? the next number?) sees what another clerk committed since, and a write waits for
// nothing.
TEST_F(ConnectionBusy, AReadBesideACursorWithRowsLeftSeesWhatAnotherConnectionCommitted) {
    first->start_transaction();
    for (int n = 1; n <= 300; ++n) first->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (:1)", {Variant(n)});
    first->commit();
    const auto read_whole = [](db::Cursor& cursor) {
        std::vector<db::PackedRow> rows;
        size_t read = 0;
        while (!cursor.at_end()) {
            rows.clear();
            const size_t got = cursor.fetch(100, rows);
            if (got == 0) break;
            read += got;
        }
        return read;
    };
    std::vector<Variant> none;
    const db::ScannedSql all = db::scan_params("SELECT N FROM VESKA_FIN.CONTADOR ORDER BY N");
    std::unique_ptr<db::Cursor> screen = first->open_cursor(all, none, 10);
    ASSERT_FALSE(screen->at_end());

    second->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (1000)");
    EXPECT_EQ(first->query("SELECT COUNT(*) FROM VESKA_FIN.CONTADOR").at(0).at(0).AsInteger(), 301);
    EXPECT_EQ(first->query("SELECT N FROM VESKA_FIN.CONTADOR WHERE N = 1000").size(), 1u);
    std::unique_ptr<db::Cursor> afresh = first->open_cursor(all, none, 10);
    EXPECT_EQ(read_whole(*afresh), 301u);
    first->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (2000)");
    EXPECT_EQ(second->query("SELECT COUNT(*) FROM VESKA_FIN.CONTADOR").at(0).at(0).AsInteger(), 302);

    EXPECT_EQ(read_whole(*screen), 300u);
}

TEST_F(ConnectionBusy, AStatementWaitsForALockHeldLessThanTheTimeout) {
    EXPECT_EQ(first->busy_timeout(), 5000);
    EXPECT_EQ(under_lock([&] { first->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (2)"); }), "");
    EXPECT_EQ(rows(), 2);
}

// A sequence's next value (a query that writes) and a write in a transaction that has only read
// so far wait for another clerk's lock as a plain write does, instead of failing at once.
TEST_F(ConnectionBusy, ANextValueAndAWriteAfterAReadWaitForALockHeldLessThanTheTimeout) {
    first->execute("CREATE SEQUENCE VESKA_FIN.SQ_CONTADOR START WITH 7");
    Variant value;
    EXPECT_EQ(under_lock([&] { value = first->query("SELECT VESKA_FIN.SQ_CONTADOR.NEXTVAL FROM DUAL").at(0).at(0); }), "");
    EXPECT_EQ(value.AsInteger(), 7);
    EXPECT_EQ(under_lock([&] {
                  std::vector<Variant> none;
                  auto cursor = first->open_cursor(db::scan_params("SELECT VESKA_FIN.SQ_CONTADOR.NEXTVAL FROM DUAL"), none, 10);
                  std::vector<db::PackedRow> rows;
                  cursor->fetch(10, rows);
              }),
              "");
    EXPECT_FALSE(first->in_transaction());
    first->start_transaction();
    EXPECT_EQ(first->query("SELECT COUNT(*) FROM VESKA_FIN.CONTADOR").at(0).at(0).AsInteger(), 2);
    EXPECT_EQ(under_lock([&] {
                  first->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (9)");
                  value = first->query("SELECT VESKA_FIN.SQ_CONTADOR.NEXTVAL FROM DUAL").at(0).at(0);
              }),
              "");
    first->commit();
    EXPECT_EQ(value.AsInteger(), 9);
    EXPECT_EQ(rows(), 4);
}

TEST_F(ConnectionBusy, ALockHeldLongerFailsWithAClearError) {
    first->set_busy_timeout(300);
    second->start_transaction();
    second->execute("INSERT INTO VESKA_FIN.CONTADOR (N) VALUES (1)");
    db::clear_error_log();
    const std::string message = error_of(*first, "UPDATE VESKA_FIN.CONTADOR SET N = 3");
    // The person reads what happened; how long it waited and on what goes to the error log.
    EXPECT_EQ(message, "banco de dados bloqueado por outro usuário; tente novamente em instantes");
    ASSERT_EQ(db::error_log().size(), 1u);
    EXPECT_EQ(db::error_log()[0].rfind(
                  "database is locked (another connection held it for more than 300 ms) in statement: UPDATE", 0),
              0u)
        << db::error_log()[0];
    second->commit();
    first->execute("UPDATE VESKA_FIN.CONTADOR SET N = 3");
    EXPECT_EQ(rows(), 1);
}

}  // namespace

