// The character-grid rule of the text rendering: cells of 2 mm, alignment in the box, one line
// per row of texts, and texts never written over each other.
#include <gtest/gtest.h>

#include "platform/report/TextRender.h"
#include "tests/report/report_fixture.h"

using report_test::line;

namespace {

report::TextItem text(double left, double top, double width, const std::string& s,
                      report::Align align = report::Align::Left) {
    report::TextItem t;
    t.box = {left, top, width, 4};
    t.text = s;
    t.align = align;
    return t;
}

TEST(TextRender, PlacesTextsByCellAndAlignment) {
    struct Case {
        report::TextItem item;
        std::string expected;
    };
    const Case cases[] = {
        {text(10, 0, 30, "abc"), line({{5, "abc"}})},
        {text(10.9, 0, 30, "abc"), line({{5, "abc"}})},  // 5.45 cells rounds to 5
        {text(11.1, 0, 30, "abc"), line({{6, "abc"}})},
        {text(10, 0, 30, "abc", report::Align::Right), line({{17, "abc"}})},  // ends at cell 20
        {text(10, 0, 30, "abcd", report::Align::Center), line({{11, "abcd"}})},  // middle 25 mm: cell 13
        {text(0, 0, 4, "Ação", report::Align::Right), "Ação"},  // held at the page's left edge
    };
    for (const Case& c : cases) {
        report::Page page;
        page.items.push_back(c.item);
        EXPECT_EQ(report::page_text(page), c.expected) << c.item.text << " at " << c.item.box.left;
    }
}

TEST(TextRender, GroupsRowsByTopAndNeverOverwrites) {
    report::Page page;
    page.items.push_back(text(10, 20.0, 20, "second"));
    page.items.push_back(text(10, 10.0, 20, "Emissão:"));
    page.items.push_back(text(14, 11.2, 20, "05/01/2024"));  // within 1.5 mm: same line
    page.items.push_back(text(80, 10.0, 20, "Página: 1", report::Align::Right));
    page.items.push_back(text(10, 25.0, 20, ""));           // empty texts leave no line
    page.items.push_back(report::LineItem{10, 30, 200, 30});  // lines have no text
    EXPECT_EQ(report::page_lines(page),
              (std::vector<std::string>{line({{5, "Emissão:"}, {14, "05/01/2024"}, {41, "Página: 1"}}),
                                        line({{5, "second"}})}));
}

}  // namespace
