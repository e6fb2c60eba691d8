// The preview window: the report generated as it opens, page navigation by buttons, keys and
// the page field, the zoom list, printing and the shortcuts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "forms/U_Preview.h"
#include "platform/report/PrintSink.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/report/pipeline_fixture.h"
#include "tests/report/report_fixture.h"
#include "tests/ui/temp_folder.h"
#include "tests/ui/ui_fixture.h"

namespace {

class PreviewTest : public UiTest, public report_test::PipelineReport {
protected:
    PreviewTest() {
        for (int i = 1; i <= 40; ++i) add(i, report_test::kLongText);  // three pages
        report->BeforePrint = [this](TObject*) { ++generations; };
        preview = new TF_Preview(app_);
    }
    ~PreviewTest() override { EXPECT_NO_THROW(script_.verify()); }

    // Opens the preview; `person` uses it, and Esc closes it.
    void open(std::function<void(TF_Preview&)> person) {
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            person(p);
            ui::press_key(p, VK_ESCAPE);
        });
        preview->Execute(report.get());
    }

    void key(Word k, TShiftState shift = ssNone) { ui::press_key(*preview, k, shift); }
    int page() const { return preview->ppViewer1->AbsolutePageNo(); }
    TppScrollBar& vert() const { return preview->ppViewer1->ScrollBox.VertScrollBar; }
    TppScrollBar& horz() const { return preview->ppViewer1->ScrollBox.HorzScrollBar; }

    report_test::FixedClock clock;
    TF_Preview* preview;
    int generations = 0;
};

TEST_F(PreviewTest, OpensOnTheFirstPageAndPagesWithTheKeys) {
    open([&](TF_Preview& p) {
        EXPECT_EQ(generations, 1);
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(p.NumEdit1->Text(), "1");
        EXPECT_EQ(p.L_Status->Caption, "Página 1 de 3");
        EXPECT_EQ(p.AdrockComboBox1->Text(), "Largura da Página");

        // Page Down scrolls by ten increments until the bottom, then shows the next page's top.
        ASSERT_GT(vert().Max(), 0);
        key(VK_NEXT);
        EXPECT_EQ(vert().Position(), 10 * vert().Increment);
        while (!vert().AtEnd()) key(VK_NEXT);
        EXPECT_EQ(page(), 1);
        key(VK_NEXT);
        EXPECT_EQ(page(), 2);
        EXPECT_TRUE(vert().AtStart());
        EXPECT_EQ(p.NumEdit1->Text(), "2");
        EXPECT_EQ(p.L_Status->Caption, "Página 2 de 3");
        // Page Up at the top shows the previous page at its bottom.
        key(VK_PRIOR);
        EXPECT_EQ(page(), 1);
        EXPECT_TRUE(vert().AtEnd());
        key(VK_PRIOR);
        EXPECT_EQ(vert().Position(), vert().Max() - 10 * vert().Increment);

        key(VK_HOME);
        EXPECT_TRUE(vert().AtStart());
        key(VK_DOWN);
        EXPECT_EQ(vert().Position(), vert().Increment);
        key(VK_UP);
        EXPECT_TRUE(vert().AtStart());
        key(VK_END);
        EXPECT_TRUE(vert().AtEnd());
        key(VK_PRIOR);  // the first page has nothing before it: it only scrolls
        key(VK_HOME);
        key(VK_PRIOR);
        EXPECT_EQ(page(), 1);

        key(VK_END, ssCtrl);
        EXPECT_EQ(page(), 3);
        key(VK_NEXT);
        key(VK_END);
        key(VK_NEXT);  // past the last page's bottom: nothing
        EXPECT_EQ(page(), 3);
        key(VK_HOME, ssCtrl);
        EXPECT_EQ(page(), 1);

        // The page typed, on Enter.
        ui::type_text(p, "3");
        key(VK_RETURN);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(p.ModalResult(), mrNone);  // Enter is the field's own key here
    });
    EXPECT_EQ(preview->ModalResult(), mrCancel);
    EXPECT_FALSE(preview->Visible());
}

TEST_F(PreviewTest, ButtonsAndThePageFieldNavigate) {
    open([&](TF_Preview& p) {
        ui::click(*p.SpeedButton6);
        EXPECT_EQ(page(), 3);
        ui::click(*p.SpeedButton4);
        EXPECT_EQ(page(), 2);
        ui::click(*p.SpeedButton3);
        EXPECT_EQ(page(), 1);
        ui::click(*p.SpeedButton5);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(p.NumEdit1->Text(), "2");
        // Leaving the field goes to its page; a number past the end shows the last one.
        ui::type_text(p, "99999999999");
        ui::press_key(p, VK_TAB);
        EXPECT_EQ(p.ActiveControl(), p.AdrockComboBox1);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(generations, 1);  // coming back to the field does not generate again
        key('G', ssCtrl);
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(PreviewTest, ZoomListSetsTheViewerAndReturnsToThePageField) {
    struct Zoom {
        const char* item;
        TppZoomSettingType setting;
        int percentage;  // when a percentage
    };
    const std::vector<Zoom> zooms = {
        {"Página Inteira", zsWholePage, 0}, {"Largura da Página", zsPageWidth, 0},
        {"Tamanho Normal", zsPercentage, 100}, {"10%", zsPercentage, 10}, {"25%", zsPercentage, 25},
        {"50%", zsPercentage, 50}, {"75%", zsPercentage, 75}, {"100%", zsPercentage, 100},
        {"150%", zsPercentage, 150},
    };
    open([&](TF_Preview& p) {
        TppViewer& viewer = *p.ppViewer1;
        EXPECT_EQ(viewer.ZoomSetting(), zsPageWidth);
        for (const Zoom& z : zooms) {
            SCOPED_TRACE(z.item);
            key('Z', ssCtrl);
            ASSERT_EQ(p.ActiveControl(), p.AdrockComboBox1);
            fixtures::Hands(p).choose("AdrockComboBox1", z.item);  // the item clicked in the open list
            EXPECT_EQ(viewer.ZoomSetting(), z.setting);
            if (z.setting == zsPercentage) {
                EXPECT_EQ(viewer.ZoomPercentage(), z.percentage);
            }
            EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
        }
        // At 150% the page is wider than the window: Left and Right scroll across it.
        ASSERT_GT(horz().Max(), 0);
        key(VK_RIGHT);
        EXPECT_EQ(horz().Position(), horz().Increment);
        key(VK_LEFT);
        EXPECT_TRUE(horz().AtStart());
        EXPECT_EQ(generations, 1);
    });
}

TEST_F(PreviewTest, EscClosesFromAnyControl) {
    for (bool from_zoom : {false, true}) {
        SCOPED_TRACE(from_zoom);
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            if (from_zoom) p.AdrockComboBox1->SetFocus();
            ui::press_key(p, VK_ESCAPE);
            EXPECT_EQ(p.ModalResult(), mrCancel);
        });
        preview->Execute(report.get());
    }
    // Each showing generates the report again.
    EXPECT_EQ(generations, 2);
}

TEST_F(PreviewTest, PrintsThePagesChosenInThePrintDialog) {
    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    script_.expect_modal("F_Preview", [&](TForm& form) {
        auto& p = static_cast<TF_Preview&>(form);
        key('P', ssCtrl);
        ui::click(*p.B_Imprime);  // cancelled: nothing printed
        ui::press_key(p, VK_ESCAPE);
    });
    script_.expect_print_dialog(true, [](ui::PrintDialogRequest& r) {
        EXPECT_TRUE(r.allow_pages);
        EXPECT_EQ(r.max_page, 3);
        r.from_page = 2;
        r.to_page = 3;
    });
    script_.expect_print_dialog(false);
    preview->Execute(report.get());
    ASSERT_EQ(sink.printed.size(), 1u);
    ASSERT_EQ(sink.printed[0].page_count(), 2);
    EXPECT_EQ(sink.printed[0].pages[0].texts(), report->Pages().page(2).texts());
}

// After printing, the status line says where the pages went; paging shows the page again.
TEST_F(PreviewTest, TheStatusSaysWhichFileThePrintWrote) {
    TempFolder folder;
    report::PdfFolderSink sink(folder.path());
    report::PrintSinkScope sink_scope(sink);
    std::string status_after_print, status_after_paging;
    script_.expect_modal("F_Preview", [&](TForm& form) {
        auto& p = static_cast<TF_Preview&>(form);
        ui::click(*p.B_Imprime);
        status_after_print = p.L_Status->Caption;
        ui::click(*p.SpeedButton5);
        status_after_paging = p.L_Status->Caption;
        ui::press_key(p, VK_ESCAPE);
    });
    script_.expect_print_dialog(true);
    preview->Execute(report.get());
    std::vector<std::filesystem::path> written;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(status_after_print, "Impresso: " + written[0].string());
    EXPECT_EQ(status_after_paging, "Página 2 de 3");
}

}  // namespace
