// The page viewer: the pages of a generation, navigation with its page and status events, the
// zoom settings and the scroll bars that paging through a page relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/report/PrintSink.h"
#include "platform/report/ppViewer.h"
#include "tests/report/pipeline_fixture.h"
#include "tests/report/report_fixture.h"

namespace {

class ViewerTest : public ::testing::Test, public report_test::PipelineReport {
protected:
    void SetUp() override {
        for (int i = 1; i <= 40; ++i) add(i, report_test::kLongText);  // three pages
        viewer->SetReport(report.get());
        viewer->OnPageChange = [this](TObject*) { pages_seen.push_back(viewer->AbsolutePageNo()); };
        viewer->OnStatusChange = [this](TObject*) { statuses.push_back(viewer->Status()); };
    }
    report_test::FixedClock clock;
    std::unique_ptr<TppViewer> viewer = std::make_unique<TppViewer>(nullptr);
    std::vector<int> pages_seen;
    std::vector<std::string> statuses;
};

TEST_F(ViewerTest, GenerationShowsTheFirstPage) {
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
    EXPECT_EQ(viewer->Status(), "Nenhuma página");
    report->PrintToDevices();
    EXPECT_EQ(viewer->PageCount(), 3);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(viewer->Status(), "Página 1 de 3");
    EXPECT_EQ(pages_seen, std::vector<int>{1});
    EXPECT_EQ(statuses, std::vector<std::string>{"Página 1 de 3"});
    ASSERT_NE(viewer->CurrentPage(), nullptr);
    EXPECT_EQ(viewer->CurrentPage()->texts().front(), "Relação Inconsistências Contabilização");
}

TEST_F(ViewerTest, NavigationStaysWithinThePages) {
    report->PrintToDevices();
    pages_seen.clear();
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    const Step steps[] = {
        {"next", [&] { viewer->NextPage(); }, 2},
        {"last", [&] { viewer->LastPage(); }, 3},
        {"next at the last", [&] { viewer->NextPage(); }, 3},
        {"prior", [&] { viewer->PriorPage(); }, 2},
        {"first", [&] { viewer->FirstPage(); }, 1},
        {"prior at the first", [&] { viewer->PriorPage(); }, 1},
        {"go to 99", [&] { viewer->GotoPage(99); }, 3},
        {"go to 0", [&] { viewer->GotoPage(0); }, 1},
        {"go to 2", [&] { viewer->GotoPage(2); }, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(viewer->AbsolutePageNo(), step.page) << step.what;
        EXPECT_EQ(viewer->Status(), "Página " + std::to_string(step.page) + " de 3") << step.what;
    }
    // Only real changes are told.
    EXPECT_EQ(pages_seen, (std::vector<int>{2, 3, 2, 1, 3, 1, 2}));
}

TEST_F(ViewerTest, ZoomSettings) {
    report->PrintToDevices();
    const double page_width = 210 * 96 / 25.4, page_height = 297 * 96 / 25.4;
    viewer->SetClientSize(1000, 700);
    EXPECT_EQ(viewer->ZoomSetting(), zsPageWidth);
    EXPECT_NEAR(viewer->Zoom(), 940 / page_width, 1e-9);
    EXPECT_EQ(viewer->ScrollBox.HorzScrollBar.Max(), 0);  // the page's width fits
    EXPECT_GT(viewer->ScrollBox.VertScrollBar.Max(), 0);

    viewer->SetZoomSetting(zsWholePage);
    EXPECT_NEAR(viewer->Zoom(), 640 / page_height, 1e-9);
    EXPECT_EQ(viewer->ScrollBox.VertScrollBar.Max(), 0);  // the whole page fits

    viewer->SetZoomPercentage(150);
    EXPECT_EQ(viewer->ZoomSetting(), zsPercentage);
    EXPECT_DOUBLE_EQ(viewer->Zoom(), 1.5);
    EXPECT_EQ(viewer->ScrollBox.VertScrollBar.Range(),
              static_cast<int>(std::lround(page_height * 1.5)) + 60);

    viewer->SetZoomSetting(zsPageWidth);  // back from a percentage, which is kept
    EXPECT_NEAR(viewer->Zoom(), 940 / page_width, 1e-9);
    EXPECT_EQ(viewer->ZoomPercentage(), 150);
}

TEST_F(ViewerTest, ScrollBarsModelPagingThroughAPage) {
    report->PrintToDevices();
    TppScrollBar& vert = viewer->ScrollBox.VertScrollBar;
    ASSERT_TRUE(vert.AtStart());
    // Ten increments at a time until the bottom; the position never passes Max().
    int steps = 0;
    while (!vert.AtEnd()) {
        vert.SetPosition(vert.Position() + 10 * vert.Increment);
        ++steps;
    }
    EXPECT_EQ(steps, (vert.Max() + 79) / 80);
    EXPECT_EQ(vert.Position(), vert.Max());
    // A new page is shown from its top.
    viewer->NextPage();
    EXPECT_TRUE(vert.AtStart());
    // And can be shown from its bottom.
    viewer->PriorPage();
    vert.SetPosition(vert.Range());
    EXPECT_TRUE(vert.AtEnd());
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    vert.SetPosition(-5);
    EXPECT_TRUE(vert.AtStart());
}

TEST_F(ViewerTest, PrintsWhatItShowsAndOutlivesItsReport) {
    report->PrintToDevices();
    report::RecordingSink sink;
    report::PrintSinkScope scope(sink);
    viewer->Print();
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].page_count(), 3);

    report.reset();  // the viewer lets go of a freed report and keeps its pages
    EXPECT_EQ(viewer->Report(), nullptr);
    EXPECT_EQ(viewer->PageCount(), 3);
}

}  // namespace
