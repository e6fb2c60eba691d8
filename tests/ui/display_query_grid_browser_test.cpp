// A grid over a query of 1,000 titles in the browser: the pager says that more rows follow
// the page without reading them, and its last-page button shows the count and the last rows,
// read alone, not the rows before them.
#include <gtest/gtest.h>

#include "in_the_browser.h"
#include "query_grid_fixture.h"

namespace display_query_grid_browser_test {

class InTheBrowserQueryGrid : public InTheBrowser {
protected:
    InTheBrowserQueryGrid() : titles(*form, *form->G_Fornecedor) {}
    QueryOfTitles titles;
};

TEST_F(InTheBrowserQueryGrid, ThePagerTellsMoreRowsFollowAndTheLastPageCountsThem) {
    browse([&](HeadlessChromium& b) {
        const std::string grid = control_of("F_Fornecedor", "G_Fornecedor");
        const std::string info = "document.querySelector('" + grid + " .pager .info').textContent";
        EXPECT_EQ(b.eval(info), "1\u201350 / mais de 50");
        b.eval("document.querySelector('" + grid + " .pager').scrollIntoView(), true");
        b.screenshot(screenshot("query-grid-first").c_str());
        b.click(grid + " .pager button:nth-child(4)");
        EXPECT_TRUE(b.wait_for("[...document.querySelectorAll('td')].some(td => td.textContent === 'N-1000')"));
        EXPECT_EQ(b.eval(info), "951\u20131000 / 1000");
        b.screenshot(screenshot("query-grid").c_str());
    });
    EXPECT_FALSE(titles.q->AllRowsRead());
}

}  // namespace display_query_grid_browser_test
