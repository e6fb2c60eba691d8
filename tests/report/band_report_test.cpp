// Band reports over a small table: the text of each page (header, column header, details,
// footer with page numbers), the page break of a detail that does not fit, the options and
// events that decide what prints, and the preview and print seams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/report/PrintSink.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"
#include "platform/report/TextRender.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/report/report_fixture.h"

using report_test::line;

namespace {

// A listing of banks: a title on the page header, column titles, one detail row per bank and a
// footer with the issue date and the page number. Four details fit on a page.
class BandReportTest : public ::testing::Test {
protected:
    void build(int rows) {
        report_test::fill_banks(table, rows);
        rep->DataSet = &table;
        rep->ReportTitle = "Bancos";

        header = new TQRBand(rep.get());
        header->BandType = rbPageHeader;
        header->Height = 30;
        auto* title = new TQRLabel(header);
        title->Top = 4;
        title->AlignToBand = true;
        title->Alignment = taRightJustify;
        title->Caption = "Listagem de Bancos";

        columns = new TQRBand(rep.get());
        columns->BandType = rbColumnHeader;
        columns->Height = 20;
        columns->Color = clSilver;
        add_label(columns, "Código", 0, 60, taLeftJustify);
        add_label(columns, "Nome", 76, 200, taLeftJustify);
        add_label(columns, "Saldo", 378, 76, taRightJustify);

        detail = new TQRBand(rep.get());
        detail->BandType = rbDetail;
        detail->Height = 200;  // 52.9 mm: four fit between the column titles and the footer
        add_field(detail, "CODIGO", 0, 60, taLeftJustify);
        add_field(detail, "NOME", 76, 200, taLeftJustify);
        add_field(detail, "SALDO", 378, 76, taRightJustify);

        footer = new TQRBand(rep.get());
        footer->BandType = rbPageFooter;
        footer->Height = 30;
        footer->Frame.DrawTop = true;
        auto* issued = new TQRSysData(footer);
        issued->Data = qrsDateTime;
        issued->Text = "Emissão: ";
        issued->Top = 4;
        auto* page = new TQRSysData(footer);
        page->Data = qrsPageNumber;
        page->Text = "Página: ";
        page->Top = 4;
        page->AlignToBand = true;
        page->Alignment = taRightJustify;
    }

    TQRLabel* add_label(TQRBand* band, const std::string& caption, int left, int width,
                        TAlignment alignment) {
        auto* label = new TQRLabel(band);
        label->Caption = caption;
        label->Left = left;
        label->Width = width;
        label->Alignment = alignment;
        label->AutoSize = false;
        return label;
    }

    TQRDBText* add_field(TQRBand* band, const std::string& field, int left, int width,
                         TAlignment alignment) {
        auto* text = new TQRDBText(band);
        text->DataSet = &table;
        text->DataField = field;
        text->Left = left;
        text->Width = width;
        text->Alignment = alignment;
        text->AutoSize = false;
        return text;
    }

    std::vector<std::string> page_lines(int page) const {
        return report::page_lines(rep->Pages().page(page));
    }

    // Cells (2 mm each, margin of 10 mm = cell 5): the band's left edge is cell 5, its right
    // edge cell 100; "Nome" starts at 76 units (cell 15), "Saldo" ends at 454 units (cell 65).
    static std::string heading() { return line({{5, "Código"}, {15, "Nome"}, {60, "Saldo"}}); }
    static std::string row(int n) {
        std::string saldo = std::to_string(n * 10) + ",5";
        return line({{5, std::to_string(n)}, {15, "Banco " + std::to_string(n)},
                     {65 - static_cast<int>(saldo.size()), saldo}});
    }
    static std::string footer_line(int page) {
        std::string number = "Página: " + std::to_string(page);
        return line({{5, "Emissão: 05/01/2024 14:30:00"}, {100 - 8 - static_cast<int>(std::to_string(page).size()), number}});
    }

    report_test::FixedClock clock;
    TMemTable table{nullptr};
    std::unique_ptr<TQuickRep> rep = std::make_unique<TQuickRep>(nullptr);
    TQRBand* header = nullptr;
    TQRBand* columns = nullptr;
    TQRBand* detail = nullptr;
    TQRBand* footer = nullptr;
};

TEST_F(BandReportTest, PrintsHeaderDetailsAndFooterOfOnePage) {
    build(2);
    rep->Prepare();
    ASSERT_EQ(rep->PageCount(), 1);
    std::vector<std::string> expected{line({{82, "Listagem de Bancos"}}), heading(), row(1), row(2),
                                      footer_line(1)};
    EXPECT_EQ(page_lines(1), expected);
    EXPECT_EQ(rep->Pages().title, "Bancos");
}

TEST_F(BandReportTest, DetailThatDoesNotFitStartsTheNextPageUnderItsHeaders) {
    build(6);
    rep->Prepare();
    ASSERT_EQ(rep->PageCount(), 2);
    std::vector<std::string> first{line({{82, "Listagem de Bancos"}}), heading(), row(1), row(2),
                                   row(3), row(4), footer_line(1)};
    std::vector<std::string> second{line({{82, "Listagem de Bancos"}}), heading(), row(5), row(6),
                                    footer_line(2)};
    EXPECT_EQ(page_lines(1), first);
    EXPECT_EQ(page_lines(2), second);
    // The footer stands at the bottom of the printable area on both pages, with its top line.
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(rep->Pages().page(p).count_lines(), 1) << "page " << p;
}

TEST_F(BandReportTest, FirstHeaderAndLastFooterFollowTheOptions) {
    struct Case {
        bool first_header, last_footer;
        int lines_page1, lines_page2;  // 4 details + header lines + footer
    };
    for (Case c : {Case{true, true, 7, 5}, Case{false, true, 6, 5}, Case{true, false, 7, 4},
                   Case{false, false, 6, 4}}) {
        SCOPED_TRACE(testing::Message() << "first header " << c.first_header << ", last footer "
                                        << c.last_footer);
        rep = std::make_unique<TQuickRep>(nullptr);
        table.Close();
        table.ClearFieldDefs();
        build(6);
        rep->Options.FirstPageHeader = c.first_header;
        rep->Options.LastPageFooter = c.last_footer;
        rep->Prepare();
        ASSERT_EQ(rep->PageCount(), 2);
        EXPECT_EQ(page_lines(1).size(), static_cast<size_t>(c.lines_page1));
        EXPECT_EQ(page_lines(2).size(), static_cast<size_t>(c.lines_page2));
        // The column titles print on every page, under the page header when there is one.
        EXPECT_EQ(page_lines(1)[c.first_header ? 1 : 0], heading());
    }
}

TEST_F(BandReportTest, EmptyDatasetPrintsItsFrameOrNothing) {
    build(0);
    rep->Prepare();
    ASSERT_EQ(rep->PageCount(), 1);
    std::vector<std::string> frame{line({{82, "Listagem de Bancos"}}), heading(), footer_line(1)};
    EXPECT_EQ(page_lines(1), frame);

    rep->PrintIfEmpty = false;
    rep->Prepare();
    EXPECT_EQ(rep->PageCount(), 0);
    ui::ScriptedInteraction script;  // no preview step: an empty report shows nothing
    ui::InteractionScope scope(script);
    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    rep->Preview();
    rep->Print();
    script.verify();
    EXPECT_TRUE(sink.printed.empty());
}

TEST_F(BandReportTest, BeforePrintEventsDecideWhatPrints) {
    build(3);
    // A band may skip a row, or change a printable's text for it.
    auto* mark = new TQRLabel(detail);
    mark->Left = 500;
    detail->BeforePrint = [&](TQRBand*, bool& print) {
        print = table.FieldByName("CODIGO")->AsInteger() != 2;
        mark->Caption = "#" + table.FieldByName("CODIGO")->AsString();
    };
    rep->Prepare();
    std::vector<std::string> lines = page_lines(1);
    ASSERT_EQ(lines.size(), 5u);  // title, column titles, rows 1 and 3, footer
    EXPECT_EQ(lines[2].substr(0, row(1).size()), row(1));
    EXPECT_NE(lines[2].find("#1"), std::string::npos);
    EXPECT_EQ(lines[3].substr(0, row(3).size()), row(3));
    EXPECT_NE(lines[3].find("#3"), std::string::npos);

    // The report's BeforePrint may refuse the whole print.
    int calls = 0;
    rep->BeforePrint = [&](TQuickRep*, bool& print) {
        ++calls;
        print = false;
    };
    rep->Prepare();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rep->PageCount(), 0);
}

TEST_F(BandReportTest, DisabledBandsAndPrintablesDoNotPrint) {
    build(1);
    columns->Enabled = false;
    header->Printables().front()->Enabled = false;
    rep->Prepare();
    std::vector<std::string> expected{row(1), footer_line(1)};
    EXPECT_EQ(page_lines(1), expected);
}

TEST_F(BandReportTest, BandWidthFollowsThePageOrientation) {
    build(1);
    EXPECT_EQ(detail->Width(), 718);  // 190 mm
    rep->Page.Orientation = poLandscape;
    EXPECT_EQ(detail->Width(), 1046);  // 277 mm: 328 units wider
    rep->Prepare();
    const report::Page& page = rep->Pages().page(1);
    EXPECT_DOUBLE_EQ(page.width, 297.0);
    EXPECT_DOUBLE_EQ(page.height, 210.0);
    // The right-aligned title now ends at the landscape band's edge (1046 units from the
    // margin: 286.8 mm, cell 143).
    EXPECT_EQ(report::page_lines(page).front(), line({{143 - 18, "Listagem de Bancos"}}));
}

TEST_F(BandReportTest, PrintablesFreedAtRunTimeLeaveTheirBand) {
    build(1);
    ASSERT_EQ(detail->Printables().size(), 3u);
    detail->Printables().back()->Free();  // a column left out of a listing
    columns->Printables().back()->Free();
    ASSERT_EQ(detail->Printables().size(), 2u);
    rep->Prepare();
    EXPECT_EQ(page_lines(1)[1], line({{5, "Código"}, {15, "Nome"}}));
    EXPECT_EQ(page_lines(1)[2], line({{5, "1"}, {15, "Banco 1"}}));
}

TEST_F(BandReportTest, ColourImageAndShapeReachThePageModel) {
    build(1);
    auto* logo = new TQRImage(header);
    logo->Width = 146;
    logo->Height = 47;
    logo->Stretch = true;
    TBitmap bitmap;
    bitmap.LoadFromBytes(report_test::bitmap24(4, 2, 0x0000FF, 0xFF0000));
    logo->Picture.SetBitmap(&bitmap);
    auto* rule = new TQRShape(header);
    rule->Shape = qrsHorLine;
    rule->Top = 20;
    rule->Width = 718;
    rule->Height = 10;
    auto* hidden = new TQRImage(header);  // an empty picture prints nothing
    hidden->Left = 200;

    rep->Prepare();
    const report::Page& page = rep->Pages().page(1);
    ASSERT_EQ(page.count_images(), 1);
    int silver = 0;
    for (const report::Item& item : page.items) {
        if (const auto* image = std::get_if<report::ImageItem>(&item)) {
            EXPECT_NEAR(image->box.left, 10.0, 1e-9);
            EXPECT_NEAR(image->box.width, 146 * 25.4 / 96, 1e-9);
            EXPECT_EQ(image->pixel_width, 4);
        }
        if (const auto* shape = std::get_if<report::ShapeItem>(&item)) {
            silver += shape->filled && shape->fill == clSilver;
            // The title aligned to the band paints no background over the logo.
            EXPECT_FALSE(shape->filled && shape->box.top < 10 + 30 * 25.4 / 96)
                << "a filled box at " << shape->box.left << ", " << shape->box.top;
        }
    }
    EXPECT_EQ(silver, 1);  // the column header band's background
    EXPECT_EQ(page.count_lines(), 2);  // the header's rule and the footer's top line
}

TEST_F(BandReportTest, MissingFieldIsAnErrorNamingIt) {
    build(1);
    auto* wrong = add_field(detail, "AGENCIA", 500, 60, taLeftJustify);
    wrong->Name = "QRDBText9";
    try {
        rep->Prepare();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("QRDBText9"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("AGENCIA"), std::string::npos) << e.what();
    }
}

TEST_F(BandReportTest, PreviewHandsThePagesToTheScriptAndPrintToTheSink) {
    build(6);
    ui::ScriptedInteraction script;
    script.expect_preview([&](const ui::PreviewRequest& request) {
        EXPECT_EQ(request.title, "Bancos");
        ASSERT_EQ(request.page_count(), 2);
        EXPECT_EQ(request.page_text(2), report::page_text(request.document->page(2)));
        EXPECT_NE(request.page_text(2).find("Página: 2"), std::string::npos);
        EXPECT_TRUE(request.save_file);
    });
    ui::InteractionScope scope(script);
    rep->Preview();
    script.verify();

    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    rep->Print();
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].page_count(), 2);
}

TEST_F(BandReportTest, WithoutDatasetTheDetailPrintsOnce) {
    build(3);
    rep->DataSet = nullptr;
    for (TQRPrintable* p : detail->Printables()) static_cast<TQRDBText*>(p)->DataSet = nullptr;
    auto* text = add_label(detail, "sem dados", 0, 100, taLeftJustify);
    text->Top = 20;
    rep->Prepare();
    std::vector<std::string> lines = page_lines(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], line({{5, "sem dados"}}));
}

}  // namespace
