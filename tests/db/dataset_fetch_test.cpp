// A query's rows read as they are needed: the opening reads one page, moving, drawing and asking
// read further, and the rows it shows are those of the database as it was at the opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Cursor.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"

namespace dataset_fetch_test {

// 1,000 titles; the query counts, through a stored function, how many of its rows were computed.
class DataSetFetch : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        connection->execute("DELETE FROM VESKA_FIN.TITULO");
        connection->start_transaction();
        for (int k = 1; k <= kRows; ++k) add_title(k, "N-" + std::to_string(k), k, 45000 + k, k % 2 ? "A" : "P");
        connection->commit();
        connection->register_function("VESKA.PKG_TESTE.CONTA", 1, [this](db::Connection&, const std::vector<Variant>& a) {
            ++computed;
            return a[0];
        });
    }
    std::unique_ptr<TQuery> counted() {
        return titles("SELECT SEQUENCIAL, VESKA.PKG_TESTE.CONTA(VALOR) VALOR FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    }
    static constexpr int kRows = 1000;
    int computed = 0;
};

TEST_F(DataSetFetch, RowsAreComputedOnlyAsFarAsTheyAreAskedFor) {
    auto q = counted();
    q->Open();
    EXPECT_LE(computed, 200) << "the opening reads a page, not the result";
    EXPECT_FALSE(q->AllRowsRead());
    EXPECT_EQ(q->RowsUpTo(150), 150);
    q->ReadRow(150, [&] { EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), 150); });
    EXPECT_EQ(q->RecNo(), 1) << "reading a row does not move";
    EXPECT_LE(computed, 300);
    // A walk to the end sees every row once, in order.
    long sum = 0, walked = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        ++walked;
        sum += q->FieldByName("SEQUENCIAL")->AsInteger();
    }
    EXPECT_EQ(walked, kRows);
    EXPECT_EQ(sum, long{kRows} * (kRows + 1) / 2);
    EXPECT_EQ(computed, kRows);
    EXPECT_TRUE(q->AllRowsRead());
}

// A grid's page far into the rows is read alone: the rows before it are not read, the cursor
// stays, the count works out no column, and the rows are still the database as at the opening.
TEST_F(DataSetFetch, AFarPageIsReadAloneWithoutTheRowsBeforeIt) {
    auto q = counted();
    q->Open();
    const int opened = computed;
    EXPECT_EQ(q->RowsFrom(800, 50), 850);
    q->ReadRow(801, [&] {
        EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), 801);
        EXPECT_EQ(q->FieldByName("VALOR")->AsInteger(), 801);
    });
    q->ReadRow(850, [&] { EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), 850); });
    // The page's rows, and the one after those read: the query's next row, read (and kept) to
    // see that the pass over the keys gives the rows in the query's own order.
    EXPECT_LE(computed - opened, 51) << "only the page's rows are computed";
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), 1);
    EXPECT_FALSE(q->AllRowsRead());
    EXPECT_EQ(q->CountRows(), kRows);
    // Past the end: the count of the rows, the last of them read alone.
    EXPECT_EQ(q->RowsFrom(5000, 50), kRows);
    q->ReadRow(kRows, [&] { EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), kRows); });
    EXPECT_LE(computed - opened, 101);
    EXPECT_FALSE(q->AllRowsRead());

    // The connection's own change after the opening: the rows still to read do not see it.
    connection->execute("UPDATE VESKA_FIN.TITULO SET VALOR = 0");
    EXPECT_EQ(q->RowsFrom(600, 50), 650);
    q->ReadRow(601, [&] { EXPECT_EQ(q->FieldByName("VALOR")->AsInteger(), 601); });
    // The cursor moved there reads the rows in order and meets the page's rows.
    q->SetRecNo(801);
    EXPECT_EQ(q->FieldByName("VALOR")->AsInteger(), 801);
    EXPECT_EQ(q->RecordCount(), kRows);
}

// The count of the rows not read is the query's own, whatever its shape, and it is taken once:
// the cursor's snapshot does not change while it is open. A stored function of the condition
// counts the rows the count passes over.
TEST_F(DataSetFetch, TheRowsAreCountedOnceAsTheQueryGivesThem) {
    int passed = 0;
    connection->register_function("VESKA.PKG_TESTE.PASSA", 1, [&passed](db::Connection&, const std::vector<Variant>& a) {
        ++passed;
        return a[0];
    });
    struct Case {
        const char* what;
        const char* sql;
        int rows;
    };
    const Case cases[] = {
        {"an outer join that gives a title two rows",
         "SELECT T.SEQUENCIAL, D.NUMERO FROM VESKA_FIN.TITULO T"
         " LEFT JOIN VESKA_FIN.TITULO D ON D.SEQUENCIAL IN (T.SEQUENCIAL, T.SEQUENCIAL + 1)"
         " WHERE VESKA.PKG_TESTE.PASSA(T.SEQUENCIAL) > 0",
         2 * kRows - 1},
        {"an outer join of one row a title",
         "SELECT T.SEQUENCIAL, D.NUMERO FROM VESKA_FIN.TITULO T LEFT JOIN VESKA_FIN.TITULO D ON D.SEQUENCIAL = T.SEQUENCIAL + 1"
         " WHERE VESKA.PKG_TESTE.PASSA(T.SEQUENCIAL) > 0 ORDER BY T.SEQUENCIAL DESC",
         kRows},
        {"distinct rows",
         "SELECT DISTINCT MOD(SEQUENCIAL, 300) M FROM VESKA_FIN.TITULO WHERE VESKA.PKG_TESTE.PASSA(SEQUENCIAL) > 0", 300},
        {"groups",
         "SELECT MOD(SEQUENCIAL, 250) G, COUNT(*) N FROM VESKA_FIN.TITULO WHERE VESKA.PKG_TESTE.PASSA(SEQUENCIAL) > 0"
         " GROUP BY MOD(SEQUENCIAL, 250)",
         250},
        {"a union",
         "SELECT SEQUENCIAL FROM VESKA_FIN.TITULO WHERE VESKA.PKG_TESTE.PASSA(SEQUENCIAL) > 0"
         " UNION ALL SELECT SEQUENCIAL FROM VESKA_FIN.TITULO WHERE SEQUENCIAL <= 10",
         kRows + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto q = titles(c.sql);
        q->Open();
        ASSERT_FALSE(q->AllRowsRead());
        passed = 0;
        EXPECT_EQ(q->CountRows(), c.rows);
        const int counting = passed;
        EXPECT_EQ(q->CountRows(), c.rows);
        EXPECT_EQ(passed, counting) << "the second count runs nothing";
        EXPECT_FALSE(q->AllRowsRead());
        EXPECT_EQ(q->RecordCount(), c.rows) << "the rows read to the end";
    }
}

TEST_F(DataSetFetch, WhatNeedsEveryRowReadsToTheEnd) {
    struct Case {
        const char* what;
        std::function<void(TQuery&)> ask;
        int recno;  // where the cursor is afterwards
    };
    const Case cases[] = {
        {"RecordCount", [](TQuery& q) { EXPECT_EQ(q.RecordCount(), kRows); }, 1},
        {"Last", [](TQuery& q) { q.Last(); EXPECT_EQ(q.FieldByName("SEQUENCIAL")->AsInteger(), kRows); }, kRows},
        {"Locate of the last row", [](TQuery& q) { EXPECT_TRUE(q.Locate("NUMERO", Variant("N-1000"))); }, kRows},
        {"Locate of no row", [](TQuery& q) { EXPECT_FALSE(q.Locate("NUMERO", Variant("N-9999"))); }, 1},
        {"a filter", [](TQuery& q) {
             q.SetFilter("SEQUENCIAL > 950");
             q.SetFiltered(true);
             EXPECT_EQ(q.RecordCount(), 50);
         }, 1},
        {"SetRecNo", [](TQuery& q) { q.SetRecNo(777); EXPECT_EQ(q.FieldByName("SEQUENCIAL")->AsInteger(), 777); }, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto q = titles();
        q->Open();
        EXPECT_FALSE(q->AllRowsRead());
        c.ask(*q);
        EXPECT_EQ(q->RecNo(), c.recno);
    }
}

TEST_F(DataSetFetch, AnAppendedRowFollowsTheLastRowOfTheDatabase) {
    auto q = titles();
    q->CachedUpdates = true;
    q->Open();
    q->Append();
    q->FieldByName("SEQUENCIAL")->SetAsInteger(5000);
    q->Post();
    EXPECT_EQ(q->RecNo(), kRows + 1);
    q->Prior();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), kRows);
    // A row deleted at the end of the page gives its place to the next row of the database.
    auto d = titles();
    d->CachedUpdates = true;
    d->Open();
    d->SetRecNo(100);
    d->Delete();
    EXPECT_EQ(d->FieldByName("SEQUENCIAL")->AsInteger(), 101);
    EXPECT_FALSE(d->Eof());
}

// The connection's own changes after the opening are never seen by the rows still to read.
TEST_F(DataSetFetch, TheRowsAreTheDatabaseAsItWasAtTheOpening) {
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> before;  // before the opening
        std::function<void(db::Connection&)> after;   // while rows are left to read
    };
    const Case cases[] = {
        {"a write on its own", nullptr,
         [](db::Connection& c) { c.execute("UPDATE VESKA_FIN.TITULO SET VALOR = 0"); }},
        {"a delete committed", nullptr, [](db::Connection& c) {
             c.start_transaction();
             c.execute("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL > 500");
             c.commit();
         }},
        {"a rollback of the transaction it was opened in",
         [](db::Connection& c) {
             c.start_transaction();
             c.execute("UPDATE VESKA_FIN.TITULO SET VALOR = VALOR + 1 WHERE SEQUENCIAL = 900");
         },
         [](db::Connection& c) { c.rollback(); }},
        {"a savepoint rolled back", nullptr, [](db::Connection& c) {
             c.start_transaction();
             c.savepoint("S1");
             c.execute("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO) VALUES (2000, 'X')");
             c.rollback_to_savepoint("S1");
             c.commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.before) c.before(*connection);
        const bool changed_900 = c.before != nullptr;
        auto q = titles("SELECT SEQUENCIAL, VALOR FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
        q->Open();
        ASSERT_FALSE(q->AllRowsRead());
        c.after(*connection);
        int rows = 0;
        bool as_opened = true;
        for (; !q->Eof(); q->Next()) {
            ++rows;
            const int key = q->FieldByName("SEQUENCIAL")->AsInteger();
            const double expected = key + (changed_900 && key == 900 ? 1 : 0);
            if (q->FieldByName("VALOR")->AsFloat() != expected) as_opened = false;
        }
        EXPECT_EQ(rows, kRows);
        EXPECT_TRUE(as_opened);
        q.reset();
        if (connection->in_transaction()) connection->rollback();
    }
}

// A stored function's own reads see the database as the query calling it does, also for the
// rows read after the connection changed it; one that writes still writes through the connection.
TEST_F(DataSetFetch, AStoredFunctionReadsTheSnapshotOfTheQueryCallingIt) {
    connection->register_function("VESKA.PKG_TESTE.LIDO", 1, [](db::Connection& c, const std::vector<Variant>& a) {
        auto rows = c.query("SELECT VALOR FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :1", {a[0]});
        return rows.empty() ? Variant::Null() : rows[0][0];
    });
    connection->register_function("VESKA.PKG_TESTE.ANOTA", 1, [](db::Connection& c, const std::vector<Variant>& a) {
        c.execute("UPDATE VESKA_FIN.TITULO SET SITUACAO = 'X' WHERE SEQUENCIAL = :1", {a[0]});
        return a[0];
    });
    auto q = titles("SELECT SEQUENCIAL, VESKA.PKG_TESTE.LIDO(SEQUENCIAL) LIDO,"
                    " CASE WHEN SEQUENCIAL = 950 THEN VESKA.PKG_TESTE.ANOTA(SEQUENCIAL) ELSE 0 END ANOTADO"
                    " FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    q->Open();
    ASSERT_FALSE(q->AllRowsRead());
    connection->execute("UPDATE VESKA_FIN.TITULO SET VALOR = 0");
    int as_opened = 0;
    for (; !q->Eof(); q->Next()) {
        as_opened += q->FieldByName("LIDO")->AsFloat() == q->FieldByName("SEQUENCIAL")->AsFloat();
    }
    EXPECT_EQ(as_opened, kRows);
    EXPECT_EQ(value_in_db("SITUACAO", 950), "X");
    EXPECT_EQ(value_in_db("VALOR", 950), "0");
}

// A function that answers alike for alike arguments runs once per arguments in one statement's
// run, whichever way its rows are read (in order, a far page, the count); again in the next run.
TEST_F(DataSetFetch, AFunctionAnsweringAlikeRunsOncePerArgumentsInAStatement) {
    connection->answers_alike("veska.pkg_teste.conta", 1);
    const std::string sql = "SELECT SEQUENCIAL, VESKA.PKG_TESTE.CONTA(7) SETE, VESKA.PKG_TESTE.CONTA(MOD(SEQUENCIAL, 3)) RESTO"
                            " FROM VESKA_FIN.TITULO WHERE VESKA.PKG_TESTE.CONTA(7) = 7 ORDER BY SEQUENCIAL";
    auto q = titles(sql);
    q->Open();
    EXPECT_EQ(q->RowsFrom(600, 50), 650);
    EXPECT_EQ(q->CountRows(), kRows);
    int right = 0;
    for (; !q->Eof(); q->Next()) {
        const int key = q->FieldByName("SEQUENCIAL")->AsInteger();
        right += q->FieldByName("SETE")->AsInteger() == 7 && q->FieldByName("RESTO")->AsInteger() == key % 3;
    }
    EXPECT_EQ(right, kRows);
    EXPECT_EQ(computed, 4);
    computed = 0;
    EXPECT_EQ(connection->query(sql).size(), static_cast<size_t>(kRows));
    EXPECT_EQ(computed, 4);
    EXPECT_THROW(connection->answers_alike("VESKA.PKG_TESTE.CONTA", 2), EDatabaseError);
}

// A query sorted by a column no index gives works out its other columns for the rows it reads
// alone: the keys are read in the column's order, and each page's rows by their keys. The
// rows, their order, a far page and the count are those of the query run whole.
TEST_F(DataSetFetch, ASortedQueryWorksOutTheRowsItReadsAlone) {
    const std::string sorted = "SELECT * FROM (SELECT SEQUENCIAL, NUMERO, VESKA.PKG_TESTE.CONTA(VALOR) VALOR"
                               " FROM VESKA_FIN.TITULO) X ORDER BY \"NUMERO\" DESC";
    std::vector<std::string> whole;
    for (const auto& row : connection->query(sorted)) whole.push_back(row[0].AsString() + " " + row[2].AsString());
    ASSERT_EQ(whole.size(), static_cast<size_t>(kRows));
    computed = 0;
    auto q = titles(sorted);
    q->Open();
    EXPECT_LE(computed, 100) << "the opening works out a page";
    EXPECT_EQ(q->RowsFrom(600, 50), 650);
    q->ReadRow(601, [&] { EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsString() + " " + q->FieldByName("VALOR")->AsString(), whole[600]); });
    EXPECT_EQ(q->CountRows(), kRows);
    EXPECT_LE(computed, 150);
    connection->execute("UPDATE VESKA_FIN.TITULO SET VALOR = 0");
    std::vector<std::string> read;
    for (; !q->Eof(); q->Next())
        read.push_back(q->FieldByName("SEQUENCIAL")->AsString() + " " + q->FieldByName("VALOR")->AsString());
    EXPECT_EQ(read, whole);
    EXPECT_LE(computed, 1050);
}

// A far page and the last one read the query's keys in its own order in one pass that leaves out
// what the key does not need (an outer join's condition here), then the page's rows by key: the
// rows passed over pay nothing of their columns, nor of their joins.
TEST_F(DataSetFetch, AFarPageAndTheLastOneReadTheKeysAloneThenThePagesRows) {
    auto q = titles("SELECT T.SEQUENCIAL, D.NUMERO FROM VESKA_FIN.TITULO T LEFT JOIN VESKA_FIN.TITULO D"
                    " ON D.SEQUENCIAL = VESKA.PKG_TESTE.CONTA(T.SEQUENCIAL) - 1 ORDER BY T.SEQUENCIAL");
    q->Open();
    const int opened = computed;
    EXPECT_EQ(q->RowsFrom(800, 50), 850);
    q->ReadRow(850, [&] { EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "N-849"); });
    EXPECT_EQ(q->CountRows(), kRows);
    EXPECT_EQ(q->RowsFrom(950, 50), kRows);
    q->ReadRow(kRows, [&] { EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "N-999"); });
    EXPECT_LE(computed - opened, 101);
    EXPECT_FALSE(q->AllRowsRead());
}

TEST_F(DataSetFetch, AnExpressionColumnKeepsItsKindAsRowsArrive) {
    // Whole numbers and nulls in the first page; decimals further on.
    auto q = titles(
        "SELECT SEQUENCIAL, CASE WHEN SEQUENCIAL > 300 THEN VALOR + 0.5 ELSE VALOR END V,"
        " CASE WHEN SEQUENCIAL > 300 THEN VALOR / 4 END TARDE, COUNT(*) OVER () N FROM VESKA_FIN.TITULO"
        " ORDER BY SEQUENCIAL");
    q->Open();
    EXPECT_EQ(q->FieldByName("V")->DataType(), ftFloat);
    EXPECT_EQ(q->FieldByName("TARDE")->DataType(), ftFloat);
    q->SetRecNo(301);
    EXPECT_DOUBLE_EQ(q->FieldByName("V")->AsFloat(), 301.5);
    EXPECT_DOUBLE_EQ(q->FieldByName("TARDE")->AsFloat(), 75.25);
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), kRows);
    // A computed number is a float field also in a result read whole at the opening, as the
    // ERP's engine describes a NUMBER without a declared scale.
    auto few = titles("SELECT COUNT(*) N FROM VESKA_FIN.TITULO");
    few->Open();
    EXPECT_EQ(few->FieldByName("N")->DataType(), ftFloat);
}

TEST_F(DataSetFetch, AFailingRowFailsTheReadThatReachesIt) {
    connection->register_function("VESKA.PKG_TESTE.ATE", 1, [](db::Connection&, const std::vector<Variant>& a) -> Variant {
        if (a[0].AsInteger() == 500) throw EDatabaseError("Título 500 sem fornecedor");
        return a[0];
    });
    auto q = titles("SELECT VESKA.PKG_TESTE.ATE(SEQUENCIAL) S FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    q->Open();
    int seen = 0;
    try {
        for (; !q->Eof(); q->Next()) ++seen;
        ADD_FAILURE() << "the row 500 did not fail";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "Título 500 sem fornecedor");
    }
    EXPECT_EQ(seen, 499);
    // In the first page, the opening fails.
    auto early = titles("SELECT VESKA.PKG_TESTE.ATE(SEQUENCIAL + 450) S FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    EXPECT_THROW(early->Open(), EDatabaseError);
    EXPECT_FALSE(early->Active());
}

// A far page read alone that meets a value the database refuses: the person reads the refusal,
// not the statement, which goes to the log.
TEST_F(DataSetFetch, AFailingRowOfAFarPageIsSaidWithoutTheStatement) {
    auto q = titles("SELECT SEQUENCIAL, TO_NUMBER(CASE WHEN SEQUENCIAL = 820 THEN '8x' ELSE '1' END) N"
                    " FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    q->Open();
    db::clear_error_log();
    try {
        q->RowsFrom(800, 50);
        ADD_FAILURE() << "the row 820 did not fail";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "ORA-01722: número inválido: '8x'");
    }
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_NE(db::error_log().back().find("'8x' in statement: SELECT SEQUENCIAL"), std::string::npos)
        << db::error_log().back();
}

TEST_F(DataSetFetch, AGridReadsTheRowsItDraws) {
    auto q = counted();
    TDataSource source(nullptr);
    source.SetDataSet(q.get());
    TDBGrid grid(nullptr);
    grid.DataSource = &source;
    q->Open();
    grid.PaintRows(1, 20);
    EXPECT_LE(computed, 200);
    grid.PaintRows(181, 200);
    EXPECT_LE(computed, 300);
    EXPECT_FALSE(q->AllRowsRead());
    grid.DataSource = nullptr;
}

TEST_F(DataSetFetch, ACursorOutlivingItsConnectionHoldsNothingOfIt) {
    std::vector<Variant> none;
    std::unique_ptr<db::Cursor> cursor =
        connection->open_cursor(db::scan_params("SELECT SEQUENCIAL FROM VESKA_FIN.TITULO"), none, 10);
    database.reset();
    connection.reset();
    std::vector<db::PackedRow> rows;
    EXPECT_EQ(cursor->fetch(100, rows), 10u);
    EXPECT_TRUE(cursor->at_end());
}

}  // namespace dataset_fetch_test
