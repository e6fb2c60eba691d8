// A grid over a query of 1,000 titles on the display: each page reads the query's rows only as
// far as one past it, and a page far past them, the last one too, reads its own rows alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display_fixture.h"
#include "query_grid_fixture.h"
#include "platform/ui/display/display_error.h"

namespace display_query_grid_test {

using nlohmann::json;

class DisplayQueryGrid : public DisplayTest {
protected:
    DisplayQueryGrid() : titles(*form, *form->G_Fornecedor), q(titles.q) {}
    QueryOfTitles titles;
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

    // The last page, asked for by its button: the rows are counted.
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", -1}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 950);
    EXPECT_EQ(grid["rowCount"], 1000);
    EXPECT_FALSE(grid.contains("more"));
    EXPECT_EQ(grid["rows"].back()["cells"][0]["text"], "1000");
    EXPECT_THROW(act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 1000}}), ui::display::DisplayError);
}

// Rows read anew (a sort by a column's title, a search, a refresh) show from their first page
// with the first row current, never from the page the old rows were shown at.
TEST_F(DisplayQueryGrid, RowsReadAnewShowFromTheirFirstPage) {
    const auto reopen = [&](const std::string& sql) {
        q->Close();
        q->SQL.SetText(sql);
        q->Open();
    };
    form->G_Fornecedor->OnTitleClick = [&](TColumn*) {
        reopen("SELECT SEQUENCIAL, NUMERO FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL DESC");
    };
    const auto shown = [&] {
        const json grid = node("G_Fornecedor");
        return std::to_string(grid["first"].get<int>()) + " " + grid["rows"][0]["cells"][0]["text"].get<std::string>() +
               " " + std::to_string(grid["focusedRow"].get<int>());
    };
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 500}});
    EXPECT_EQ(shown(), "500 501 0");
    act({{"action", "title"}, {"control", "G_Fornecedor"}, {"column", 0}});
    EXPECT_EQ(shown(), "0 1000 0");
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", -1}});
    EXPECT_EQ(shown(), "950 50 0");
    reopen("SELECT SEQUENCIAL, NUMERO FROM VESKA_FIN.TITULO WHERE SEQUENCIAL > 900 ORDER BY SEQUENCIAL");
    EXPECT_EQ(shown(), "0 901 0");
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 50}});
    EXPECT_EQ(shown(), "50 951 0");
    q->Refresh();
    EXPECT_EQ(shown(), "0 901 0");
}

// A page far into the rows, and the last page, are read alone: a stored function of the query
// counts the rows whose columns were worked out.
TEST_F(DisplayQueryGrid, AFarPageReadsOnlyItsOwnRows) {
    int computed = 0;
    titles.connection->register_function("VESKA.PKG_TESTE.LIDA", 1, [&computed](db::Connection&, const std::vector<Variant>& a) {
        ++computed;
        return a[0];
    });
    q->SQL.Clear();
    q->SQL.Add("SELECT SEQUENCIAL, NUMERO, VESKA.PKG_TESTE.LIDA(SEQUENCIAL) LIDA FROM VESKA_FIN.TITULO");
    q->Open();
    node("G_Fornecedor");
    const int opened = computed;
    EXPECT_LE(opened, 100) << "the opening reads its first page";

    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 700}});
    json grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 700);
    ASSERT_EQ(grid["rows"].size(), 50u);
    EXPECT_EQ(grid["rows"][0]["cells"][0]["text"], "701");
    EXPECT_EQ(grid["rows"][49]["cells"][2]["text"], "750");
    EXPECT_EQ(grid["more"], true);
    EXPECT_LE(computed - opened, 51) << "the page and the row that says more follow";
    EXPECT_EQ(q->RecNo(), 1);

    const int before = computed;
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", -1}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 950);
    EXPECT_EQ(grid["rowCount"], 1000);
    EXPECT_FALSE(grid.contains("more"));
    EXPECT_EQ(grid["rows"].back()["cells"][2]["text"], "1000");
    EXPECT_LE(computed - before, 51) << "the count works out no column";
    EXPECT_FALSE(q->AllRowsRead());
    EXPECT_THROW(act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 1000}}), ui::display::DisplayError);

    // A row of the page chosen: the cursor reads the rows up to it, in order.
    act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 960}});
    EXPECT_EQ(q->RecNo(), 961);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "N-961");
    EXPECT_EQ(node("G_Fornecedor")["first"], 950);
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
