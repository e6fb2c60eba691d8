// Pipeline reports: the rows of the pipeline's dataset under the header, a stretching memo
// that grows its detail (and moves a detail that no longer fits to the next page whole), the
// footer's print date and page number, and the devices "Printer" and "Screen".
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/report/PrintSink.h"
#include "platform/report/TextRender.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/report/pipeline_fixture.h"
#include "tests/report/report_fixture.h"

using report_test::line;

namespace {

// PipelineReport supplies the report, its memo and add(); gtest builds a new fixture for each
// test, so rows and changed memo settings do not carry over.
class PipelineReportTest : public ::testing::Test, public report_test::PipelineReport {
protected:
    // The date matches only while the clock below is fixed at 5 January 2024.
    static std::string footer(int page) {
        return line({{5, "Veska - Sistemas Corporativos - RB"}, {55, "Emissão:"}, {64, "05/01/2024"},
                     {85, "Pag.:"}, {91, std::to_string(page)}});
    }
    // Constructed after the PipelineReport base, so the base is built on the real clock and only
    // the printing in a test body sees the fixed date.
    report_test::FixedClock clock;
};

TEST_F(PipelineReportTest, PrintsRowsWithAStretchingMemo) {
    add(1, "Curta");
    add(2, report_test::kLongText);
    add(3, "Fim");
    // The caption is set when printing starts, and the header line expected below proves that this
    // happens before the header is laid out.
    report->BeforePrint = [&](TObject*) { empresa->Caption = "VESKA S/A"; };
    report->PrintToDevices();
    ASSERT_EQ(report->Pages().page_count(), 1);
    const report::Page& page = report->Pages().page(1);
    std::vector<std::string> expected{
        line({{5, "Relação Inconsistências Contabilização"}}),
        line({{5, "Empresa:"}, {15, "VESKA S/A"}}),
        line({{5, "1"}, {15, "Curta"}}),
        line({{5, "2"}, {15, "Inconsistência na"}}),
        line({{15, "conta contábil 1.1.01"}}),
        line({{15, "sem centro de custo"}}),
        line({{5, "3"}, {15, "Fim"}}),
        footer(1),
    };
    EXPECT_EQ(report::page_lines(page), expected);
    // The grown detail pushes the next one down: three memo lines of 12 pt (4.23 mm each).
    double top_of_3 = 0;
    // An item can also be something other than text, and get_if skips those. If no text is "3",
    // the top stays 0 and the check below fails.
    for (const report::Item& item : page.items)
        if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == "3")
            top_of_3 = t->box.top;
    // Details start at 30 mm, the one-line detail takes 6 and the grown one 3 * 12 * 25.4 / 72 =
    // 12.7, so row 3 starts at 48.7 mm.
    EXPECT_NEAR(top_of_3, 30 + 6 + 3 * 12 * 25.4 / 72, 1e-9);
}

TEST_F(PipelineReportTest, AMemoWithoutStretchKeepsItsBox) {
    add(1, report_test::kLongText);
    memo->Stretch = false;
    // One 12 pt line needs 4.23 mm and two need 8.47, so 5 mm shows just the first.
    memo->Height = 5;  // room for one line
    report->PrintToDevices();
    std::vector<std::string> lines = report::page_lines(report->Pages().page(1));
    // Two header lines, one detail line and the footer; the detail is therefore at index 2.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], line({{5, "1"}, {15, "Inconsistência na"}}));
}

TEST_F(PipelineReportTest, GrownDetailThatDoesNotFitMovesWholeToTheNextPage) {
    // 277 mm inside the margins, less 20 of header and 12 of footer: 19 details of 12.7 mm.
    for (int i = 1; i <= 40; ++i) add(i, report_test::kLongText);
    report->PrintToDevices();
    ASSERT_EQ(report->Pages().page_count(), 3);
    // 277 - 20 - 12 leaves 245 mm, and 245 / 12.7 = 19.29, so 19 whole details fit and 40 rows
    // split as 19 + 19 + 2.
    const int details[] = {19, 19, 2};
    for (int p = 1; p <= 3; ++p) {
        std::vector<std::string> lines = report::page_lines(report->Pages().page(p));
        // Two header lines on each page, three per detail and one footer: 60, 60 and 9 lines.
        ASSERT_EQ(lines.size(), static_cast<size_t>(2 + 3 * details[p - 1] + 1)) << "page " << p;
        EXPECT_EQ(lines.back(), footer(p));
        // The memo's last line right above the footer shows that no detail was split across pages.
        EXPECT_EQ(lines[lines.size() - 2], line({{15, "sem centro de custo"}})) << "page " << p;
    }
    // Page 1 took rows 1 to 19, so the first line after the header belongs to row 20.
    EXPECT_EQ(report::page_lines(report->Pages().page(2))[2],
              line({{5, "20"}, {15, "Inconsistência na"}}));
}

TEST_F(PipelineReportTest, DevicesPrinterAndScreen) {
    add(1, "Curta");
    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    ui::ScriptedInteraction script;
    ui::InteractionScope scope(script);

    report->DeviceType = "Printer";
    report->Print();
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].title, "Inconsistencias");

    report->DeviceType = "Screen";
    // The expectation is queued before Print(), which triggers the preview; the callback then
    // looks for the row's text on page 1.
    script.expect_preview([](const ui::PreviewRequest& request) {
        EXPECT_NE(request.page_text(1).find("Curta"), std::string::npos);
    });
    report->Print();
    script.verify();
    // Still the one job from "Printer": a preview sends nothing to the sink.
    EXPECT_EQ(sink.printed.size(), 1u);

    report->DeviceType = "Archive";
    EXPECT_THROW(report->Print(), Exception);
}

// With no rows the page still comes out: two header lines and the footer.
TEST_F(PipelineReportTest, EmptyPipelinePrintsHeaderAndFooter) {
    report->PrintToDevices();
    ASSERT_EQ(report->Pages().page_count(), 1);
    std::vector<std::string> lines = report::page_lines(report->Pages().page(1));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), footer(1));
}

TEST_F(PipelineReportTest, UnknownFieldIsAnErrorNamingIt) {
    add(1, "Curta");
    memo->Name = "ppDBMemo1";
    memo->DataField = "DESCRICAO_ERRO";
    // A try block rather than EXPECT_THROW, because the message itself is checked: it has to name
    // the component, the field and the dataset.
    try {
        report->PrintToDevices();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ppDBMemo1"), std::string::npos) << message;
        EXPECT_NE(message.find("DESCRICAO_ERRO"), std::string::npos) << message;
        EXPECT_NE(message.find("Q_Relatorio"), std::string::npos) << message;
    }
}

TEST(WrapText, BreaksAtBlanksAndCutsLongWords) {
    struct Case {
        std::string text;
        int columns;
        std::vector<std::string> expected;
    };
    // At 22 columns "Inconsistência na" has 17 characters and " conta" would make 23, so the line
    // breaks there. A CR LF pair counts as one break, a blank line is kept, and empty text still
    // gives one line.
    const Case cases[] = {
        {report_test::kLongText, 22, {"Inconsistência na", "conta contábil 1.1.01", "sem centro de custo"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"um\r\ndois\n\ntres", 10, {"um", "dois", "", "tres"}},
        {"", 10, {""}},
        {"ação ação", 4, {"ação", "ação"}},  // characters, not bytes
    };
    for (const Case& c : cases) EXPECT_EQ(report::wrap_text(c.text, c.columns), c.expected) << c.text;
}

}  // namespace
