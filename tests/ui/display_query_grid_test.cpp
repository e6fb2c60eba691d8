// A grid over a query of 1,000 titles on the display: each page reads the query's rows only as
// far as one past it, and the last page, asked for, reads them all.
#include <gtest/gtest.h>

#include <memory>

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
