// Pipeline reports with groups, regions and sub-reports: a group's header and footer around
// each run of one value, a group kept on one page or started on a new one, a region that
// stretches with its text and moves what is shifted relative to it, and a sub-report that
// prints its own rows inside a band.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/report/TextRender.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
#include "platform/report/ppSubReport.h"
#include "platform/core/SysUtils.h"
#include "tests/report/report_fixture.h"

using report_test::line;

namespace {

class GroupsTest : public ::testing::Test {
protected:
    GroupsTest() {
        table.AddFieldDef("GRUPO", ftString, 10);
        table.AddFieldDef("NOME", ftString, 60);
        table.Open();
        source.SetDataSet(&table);
        pipeline->DataSource = &source;
        report->DataPipeline = pipeline.get();
        report->PrinterSetup.MarginTop = report->PrinterSetup.MarginBottom = 10;
        report->PrinterSetup.MarginLeft = report->PrinterSetup.MarginRight = 10;
        report->HeaderBand()->Visible = false;
        report->FooterBand()->Visible = false;
        report->DetailBand()->Height = 10;
        field(report->DetailBand(), "NOME", 10, 0);
    }
    void add(const std::string& grupo, const std::string& nome) {
        table.Append();
        table.FieldByName("GRUPO")->SetAsString(grupo);
        table.FieldByName("NOME")->SetAsString(nome);
        table.Post();
    }
    TppDBText* field(TComponent* band, const std::string& name, double left, double top) {
        auto* t = new TppDBText(band);
        t->DataPipeline = pipeline.get();
        t->DataField = name;
        t->Left = left;
        t->Top = top;
        t->Width = 60;
        return t;
    }
    TppLabel* label(TComponent* band, const std::string& caption, double left, double top) {
        auto* l = new TppLabel(band);
        l->Caption = caption;
        l->Left = left;
        l->Top = top;
        l->Width = 60;
        return l;
    }
    TppGroup* group() {
        TppGroup* g = report->AddGroup();
        g->BreakName = "GRUPO";
        field(g->HeaderBand(), "GRUPO", 0, 0);
        g->HeaderBand()->Height = 10;
        label(g->FooterBand(), "fim", 0, 0);
        g->FooterBand()->Height = 10;
        return g;
    }
    std::vector<std::vector<std::string>> pages() {
        report->PrintToDevices();
        std::vector<std::vector<std::string>> out;
        for (int p = 1; p <= report->Pages().page_count(); ++p)
            out.push_back(report::page_lines(report->Pages().page(p)));
        return out;
    }
    double top_of(const std::string& text, int page = 1) {
        for (const report::Item& item : report->Pages().page(page).items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == text) return t->box.top;
        return -1;
    }

    TMemTable table{nullptr};
    TDataSource source{nullptr};
    std::unique_ptr<TppDBPipeline> pipeline = std::make_unique<TppDBPipeline>(nullptr);
    std::unique_ptr<TppReport> report = std::make_unique<TppReport>(nullptr);
};

TEST_F(GroupsTest, HeaderAndFooterAroundEachRunOfOneValue) {
    add("A", "um");
    add("A", "dois");
    add("B", "tres");
    add("A", "quatro");  // a run of its own again: the rows are not sorted for the report
    group();
    const auto got = pages();
    ASSERT_EQ(got.size(), 1u);
    std::vector<std::string> texts;
    for (const std::string& l : got[0]) texts.push_back(Trim(l));
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "um", "dois", "fim", "B", "tres", "fim", "A", "quatro", "fim"}));
    // Bands follow one another: header, two details, footer, each 10 mm from the top margin.
    EXPECT_DOUBLE_EQ(top_of("B"), 10 + 40);
}

TEST_F(GroupsTest, NewPageStartsEveryGroupButTheFirstOnAPageOfItsOwn) {
    add("A", "um");
    add("B", "dois");
    add("C", "tres");
    group()->NewPage = true;
    const auto got = pages();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Trim(got[1][0]), "B");
    EXPECT_EQ(Trim(got[2][0]), "C");
    EXPECT_DOUBLE_EQ(top_of("C", 3), 10);
}

// 277 mm of page: group A's header, 24 rows and footer take 260 mm, leaving no room for B's
// 40 mm; kept together, B starts the next page, otherwise its header stays under A.
TEST_F(GroupsTest, KeepTogetherMovesAGroupThatDoesNotFitToTheNextPage) {
    for (int i = 0; i < 24; ++i) add("A", "a" + std::to_string(i));
    add("B", "b1");
    add("B", "b2");
    TppGroup* g = group();
    auto count_b = [&](const std::vector<std::string>& page) {
        return std::count_if(page.begin(), page.end(), [](const std::string& l) { return Trim(l) == "B"; });
    };
    {
        const auto got = pages();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(count_b(got[0]), 1);  // B's header on page 1, its rows on page 2
    }
    g->KeepTogether = true;
    const auto got = pages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(count_b(got[0]), 0);
    ASSERT_GE(got[1].size(), 3u);
    EXPECT_EQ(got[1][0], line({{5, "B"}}));
    EXPECT_EQ(got[1][1], line({{10, "b1"}}));
    EXPECT_EQ(got[1][2], line({{10, "b2"}}));
}

// A region with a stretching memo grows with the text; a label shifted relative to the
// region moves down by as much, and the band holds both.
TEST_F(GroupsTest, StretchingRegionMovesWhatIsShiftedRelativeToIt) {
    add("A", "um");
    TppBand* detail = report->DetailBand();
    auto* region = new TppRegion(detail);
    region->Top = 10;
    region->Width = 40;
    region->Height = 6;
    region->Stretch = true;
    auto* memo = new TppMemo(region);
    memo->Width = 40;
    memo->Height = 5;
    memo->Stretch = true;
    memo->Lines.SetText("linha 1\nlinha 2\nlinha 3");
    TppLabel* below = label(detail, "depois", 0, 20);
    below->ShiftRelativeTo = region;
    detail->Height = 30;
    pages();
    const double line_mm = memo->line_height();
    EXPECT_DOUBLE_EQ(top_of("linha 1"), 10 + 10);
    EXPECT_NEAR(top_of("linha 3"), 10 + 10 + 2 * line_mm, 1e-9);
    EXPECT_NEAR(top_of("depois"), 10 + 20 + (3 * line_mm - 6), 1e-9);
    // Without its text the region keeps its size and nothing moves.
    memo->Lines.Clear();
    pages();
    EXPECT_DOUBLE_EQ(top_of("depois"), 30);
}

// A sub-report prints its detail once per row of its own pipeline, one under the other from
// its place on the band; the band grows with it, and what follows it moves down.
TEST_F(GroupsTest, SubReportPrintsItsRowsInsideTheBand) {
    add("A", "um");
    TMemTable lines{nullptr};
    lines.AddFieldDef("TEXTO", ftString, 20);
    lines.Open();
    for (const char* t : {"x1", "x2", "x3"}) {
        lines.Append();
        lines.FieldByName("TEXTO")->SetAsString(t);
        lines.Post();
    }
    TDataSource lines_source{nullptr};
    lines_source.SetDataSet(&lines);
    TppDBPipeline lines_pipeline{nullptr};
    lines_pipeline.DataSource = &lines_source;

    TppBand* detail = report->DetailBand();
    auto* sub = new TppSubReport(detail);
    sub->Left = 20;
    sub->Top = 10;
    sub->Width = 100;
    sub->Height = 5;
    sub->Report()->DataPipeline = &lines_pipeline;
    TppBand* row = sub->Report()->DetailBand();
    row->Height = 5;
    auto* text = new TppDBText(row);
    text->DataPipeline = &lines_pipeline;
    text->DataField = "TEXTO";
    int runs = 0;
    row->BeforePrint = [&](TObject*) { ++runs; };
    TppLabel* after = label(detail, "depois", 0, 15);
    after->ShiftRelativeTo = sub;
    detail->Height = 20;
    add("A", "dois");

    pages();
    EXPECT_DOUBLE_EQ(top_of("x1"), 10 + 10);
    EXPECT_DOUBLE_EQ(top_of("x3"), 10 + 10 + 10);
    EXPECT_DOUBLE_EQ(top_of("depois"), 10 + 15 + 10);  // three rows of 5 mm in a 5 mm box
    EXPECT_DOUBLE_EQ(top_of("dois"), 10 + 30);         // the first detail grew to 30 mm
    EXPECT_EQ(runs, 6);                                // three rows for each of the two details
}

}  // namespace
