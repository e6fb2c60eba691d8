// The check box, the image, formatted field texts and the totals of pipeline reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/report/TextRender.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
#include "tests/report/report_fixture.h"

namespace {

// Each test places components on the bands of one report, lays it out with PrintToDevices and
// checks the resulting page model, not a printed file. Rows travel from the memory table through
// the data source and the pipeline to the fields and totals, so extra rows and components must be
// in place before the layout runs. Positions are in millimetres from the margins, while the
// expected text lines count cells of 2 mm from the paper's edge, which makes cell 5 the left
// margin.
class PipelineComponentsTest : public ::testing::Test {
protected:
    PipelineComponentsTest() {
        report_test::fill_banks(table, 3);  // SALDO 10,5 20,5 30,5
        source.SetDataSet(&table);
        pipeline.DataSource = &source;
        report.DataPipeline = &pipeline;
        report.PrinterSetup.MarginLeft = report.PrinterSetup.MarginTop = 10;
    }

    // Passing the band to the constructor is what puts the component on it. The height keeps its
    // default, so callers set it where it matters.
    template <class T>
    T* place(TppBand* band, double left, double top, double width) {
        auto* c = new T(band);
        c->Left = left;
        c->Top = top;
        c->Width = width;
        return c;
    }

    TppDBText* field(const std::string& name, const std::string& format, double left) {
        auto* t = place<TppDBText>(report.DetailBand(), left, 0, 30);
        t->DataPipeline = &pipeline;
        t->DataField = name;
        t->DisplayFormat = format;
        return t;
    }

    // Members are destroyed in reverse order, so the report goes before the pipeline, source and
    // table it points to. Keep this order when adding members.
    TMemTable table{nullptr};
    TDataSource source{nullptr};
    TppDBPipeline pipeline{nullptr};
    TppReport report{nullptr};
    report_test::FixedClock clock;
};

template <class T>
int count(const report::Page& page) {
    int n = 0;
    // The test for the alternative yields a bool, which adds 1 for a match and 0 otherwise.
    for (const report::Item& item : page.items) n += std::holds_alternative<T>(item);
    return n;
}

TEST_F(PipelineComponentsTest, CheckBoxesShowTheirMarkAndTheImageItsBitmap) {
    TppBand* header = report.HeaderBand();
    auto* on = place<TmyCheckBox>(header, 0, 0, 4);
    on->Checked = true;
    // It must still draw its square, hence two shapes but a single "X" below.
    place<TmyCheckBox>(header, 20, 0, 4);  // unchecked
    auto* logo = place<TppImage>(header, 40, 0, 30);
    logo->Height = 10;
    // At 96 pixels per inch, 38 pixels are 38 * 25.4 / 96 = 10.05 mm and 19 pixels are 5.03 mm,
    // both well inside the 30 x 10 mm box.
    std::string bmp = report_test::bitmap24(38, 19, 0x00FF00, 0xFF0000);  // 10 x 5 mm
    auto* empty = place<TppImage>(header, 80, 0, 30);
    empty->Height = 10;
    logo->Picture.Bitmap().LoadFromBytes(bmp);

    report.PrintToDevices();
    const report::Page& page = report.Pages().page(1);
    EXPECT_EQ(count<report::ShapeItem>(page), 2);  // the two squares
    ASSERT_EQ(page.texts(), std::vector<std::string>{"X"});
    // The box runs from 10 to 14 mm, which is cells 5 and 6, and the mark lands in cell 6.
    EXPECT_EQ(report::page_lines(page).front(), report_test::line({{6, "X"}}));
    for (const report::Item& item : page.items) {
        if (const auto* square = std::get_if<report::ShapeItem>(&item)) {
            EXPECT_DOUBLE_EQ(square->box.width, 4);
            EXPECT_DOUBLE_EQ(square->box.height, 4);
        }
    }

    // An image at its own size: cut to the bitmap's 10 x 5 mm; an empty picture prints nothing.
    ASSERT_EQ(page.count_images(), 1);
    for (const report::Item& item : page.items) {
        if (const auto* image = std::get_if<report::ImageItem>(&item)) {
            EXPECT_EQ(image->bitmap, bmp);
            EXPECT_NEAR(image->box.width, 38 * 25.4 / 96, 1e-9);
            EXPECT_NEAR(image->box.height, 19 * 25.4 / 96, 1e-9);
            // The left margin of 10 mm plus the component's Left of 40.
            EXPECT_DOUBLE_EQ(image->box.left, 50);
        }
    }
    logo->Stretch = true;
    report.PrintToDevices();
    // The page is fetched again because the reference above was taken from the previous layout.
    for (const report::Item& item : report.Pages().page(1).items) {
        if (const auto* image = std::get_if<report::ImageItem>(&item)) {
            EXPECT_DOUBLE_EQ(image->box.width, 30);
        }
    }
}

TEST_F(PipelineComponentsTest, FormattedFieldsAndSummaryTotals) {
    table.Append();  // a row without a balance: empty text, nothing added
    table.FieldByName("CODIGO")->SetAsInteger(4);
    table.Post();
    table.Append();
    table.FieldByName("CODIGO")->SetAsInteger(5);
    // Three decimals make the rounding visible: the row prints 1.234,57 while the total goes on
    // adding 1234.567.
    table.FieldByName("SALDO")->SetAsFloat(1234.567);
    table.Post();
    field("CODIGO", "", 0);
    // The box ends at 10 + 40 + 30 = 80 mm, cell 40, so the five characters of "10,50" start at
    // cell 35 and the eight of "1.234,57" at cell 32.
    field("SALDO", "##,##0.00", 40)->TextAlignment = taRightJustify;

    TppBand* summary = report.SummaryBand();
    summary->Visible = true;
    summary->Height = 6;
    auto* sum = place<TppDBCalc>(summary, 40, 0, 30);
    sum->DataPipeline = &pipeline;
    sum->DataField = "SALDO";
    sum->DisplayFormat = "##,##0.00";
    sum->TextAlignment = taRightJustify;
    auto* rows = place<TppDBCalc>(summary, 0, 0, 20);
    // A count needs no field or pipeline of its own here. It reaches 5 because the row without a
    // balance counts too.
    rows->DBCalcType = dcCount;

    // Two generations: the totals start again each time.
    for (int generation = 0; generation < 2; ++generation) {
        // Totals carried over from the first run would print 2.592,13 and 10 rows the second time.
        report.PrintToDevices();
        std::vector<std::string> lines = report::page_lines(report.Pages().page(1));
        std::vector<std::string> expected = {
            report_test::line({{5, "1"}, {35, "10,50"}}),
            report_test::line({{5, "2"}, {35, "20,50"}}),
            report_test::line({{5, "3"}, {35, "30,50"}}),
            report_test::line({{5, "4"}}),
            report_test::line({{5, "5"}, {32, "1.234,57"}}),
            report_test::line({{5, "5"}, {32, "1.296,07"}}),
        };
        EXPECT_EQ(lines, expected) << "generation " << generation;
        // The value keeps its full precision: 10.5 + 20.5 + 30.5 + 1234.567. Only the printed text
        // is rounded.
        EXPECT_DOUBLE_EQ(sum->Value(), 1296.067);
    }
}

TEST_F(PipelineComponentsTest, PageNumberDescriptionCountsThePages) {
    report.DetailBand()->Height = 100;  // two rows a page: three rows make two pages
    auto* sum = place<TppDBCalc>(report.FooterBand(), 0, 0, 30);
    sum->DataPipeline = &pipeline;
    sum->DataField = "SALDO";
    auto* desc = place<TppSystemVariable>(report.FooterBand(), 100, 0, 40);
    // The description includes the number of pages, which is known only once all rows are laid
    // out, hence a second pass.
    desc->VarType = vtPageNoDesc;
    report.PrintToDevices();
    ASSERT_EQ(report.Pages().page_count(), 2);
    // Laid out twice, the running total of each page is still that of its own rows.
    EXPECT_EQ(report.Pages().page(1).texts(), (std::vector<std::string>{"31", "Página 1 de 2"}));
    // The total runs on across pages: 10.5 + 20.5 = 31 on the first, plus 30.5 = 61.5 on the
    // second. If the second pass did not start from zero, page 1 would show 92,5.
    EXPECT_EQ(report.Pages().page(2).texts(), (std::vector<std::string>{"61,5", "Página 2 de 2"}));
}

}  // namespace
