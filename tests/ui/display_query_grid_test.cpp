// A grid over a query of 1,000 titles on the display: each page reads the query's rows only as
// far as one past it, and the last page, asked for, reads them all.
#include <gtest/gtest.h>

#include <memory>

#include "display_fixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"
#include "platform/ui/display/display_error.h"

namespace display_query_grid_test {

using nlohmann::json;

class DisplayQueryGrid : public DisplayTest {
protected:
    DisplayQueryGrid() {
        connection = db::Connection::open(":memory:");
        connection->execute("CREATE TABLE VESKA_FIN.TITULO (SEQUENCIAL NUMBER(10), NUMERO VARCHAR2(10))");
        connection->start_transaction();
        for (int k = 1; k <= 1000; ++k)
            connection->execute("INSERT INTO VESKA_FIN.TITULO VALUES (:1, :2)", {k, "N-" + IntToStr(k)});
        connection->commit();
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
        q = new TQuery(form);
        q->DatabaseName = "Data_Base";
        q->SQL.Add("SELECT SEQUENCIAL, NUMERO FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
        auto* source = new TDataSource(form);
        source->SetDataSet(q);
        form->G_Fornecedor->OnDrawColumnCell = nullptr;
        form->G_Fornecedor->DataSource = source;
        q->Open();
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<TDatabase> database;
    TQuery* q;
};

TEST_F(DisplayQueryGrid, EachPageReadsTheRowsAsFarAsItShows) {
    json grid = node("G_Fornecedor");
    EXPECT_EQ(grid["rowCount"], 51);  // the page's 50 and one that says more follow
    EXPECT_EQ(grid["more"], true);
    ASSERT_EQ(grid["rows"].size(), 50u);
    EXPECT_FALSE(q->AllRowsRead());

    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 500}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 500);
    EXPECT_EQ(grid["rows"][0]["cells"][0]["text"], "501");
    EXPECT_EQ(grid["more"], true);
    EXPECT_FALSE(q->AllRowsRead());
    EXPECT_EQ(q->RecNo(), 1);

    // The last page, asked for by its button, reads every row; the count is then known.
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", -1}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 950);
    EXPECT_EQ(grid["rowCount"], 1000);
    EXPECT_FALSE(grid.contains("more"));
    EXPECT_EQ(grid["rows"].back()["cells"][0]["text"], "1000");
    EXPECT_THROW(act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 1000}}), ui::display::DisplayError);
}

TEST_F(DisplayQueryGrid, ARowPastThoseReadIsChosenByReadingAsFarAsIt) {
    act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 700}});
    EXPECT_EQ(q->RecNo(), 701);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "N-701");
    EXPECT_FALSE(q->AllRowsRead());
    const json grid = node("G_Fornecedor");
    EXPECT_EQ(grid["focusedRow"], 700);
    EXPECT_EQ(grid["first"], 700);
    EXPECT_THROW(act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 1000}}), ui::display::DisplayError);
}

}  // namespace display_query_grid_test
