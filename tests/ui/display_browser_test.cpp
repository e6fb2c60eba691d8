/*
 * Runs the display's page in headless Chromium and checks both what the page shows and what
 * reached the form behind it. The script given to `browse` clicks, types and evaluates JavaScript;
 * the form's handlers answer on the program's side, and their results are compared after `browse`
 * returns. The page changes only after an exchange with the server, so the tests wait for a
 * condition before they read or click what an action brings up.
 */
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "in_the_browser.h"
#include "other_origin_page.h"

namespace {

// The same fixture with 10000 passed to its constructor, to fill the grid far beyond what one page
// shows.
class InTheBrowserLargeGrid : public InTheBrowser {
protected:
    InTheBrowserLargeGrid() : InTheBrowser(10000) {}
};

}  // namespace

TEST_F(InTheBrowser, TextsStayTextAndANameTypedInThePageIsSaved) {
    browse([&](HeadlessChromium& b) {
        // The name holding script markup must appear as the literal text of one cell. The count of
        // script elements below stays at 1, so the markup did not become an element.
        EXPECT_EQ(b.eval("[...document.querySelectorAll('td')].filter(td => td.textContent === '<script>alert(1)</script>').length"), 1);
        EXPECT_EQ(b.eval("document.scripts.length"), 1);
        b.click(control_of("F_Fornecedor", "E_Nome"));
        b.eval("document.activeElement.select()");  // the whole name chosen, as a triple click does
        b.type("Acme Ltda");
        b.click(control_of("F_Fornecedor", "B_Gravar"));
        EXPECT_TRUE(b.wait_for("[...document.querySelectorAll('td')].some(td => td.textContent === 'Acme Ltda')"))
            << "the saved name is not in the grid";
        b.screenshot(screenshot("form").c_str());
        // CSS counts children from 1, so the second button is the tab that the display's actions
        // call tab 1.
        b.click(control_of("F_Fornecedor", "PC_Paginas") + " .tabs button:nth-child(2)");
        EXPECT_TRUE(b.wait_for("document.querySelector('" + control_of("F_Fornecedor", "M_Notas") + "')"))
            << "the tab's page did not show";
    });
    EXPECT_EQ(form->saves, 1);
    // The edit was made on the first row, so the cursor returns there before the saved name is
    // read.
    form->Q_Fornecedor->First();
    EXPECT_EQ(form->Q_Fornecedor->FieldByName("NOME")->AsString(), "Acme Ltda");
}

TEST_F(InTheBrowser, DialogsAndModalFormsComeAboveAndTheFormBelowWaits) {
    TModalResult answer = mrNone;
    TModalResult result = mrNone;
    // MessageDlg holds this handler until the page answers, so `answer` is assigned only after the
    // click on a dialog button.
    form->B_Sair->OnClick = [&](TObject*) { answer = MessageDlg("Sair sem gravar?", mtConfirmation, {mbYes, mbNo}); };
    TForm* confirm = confirm_form();
    form->B_Gravar->OnClick = [&](TObject*) { result = confirm->ShowModal(); };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "B_Sair"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog')"));
        EXPECT_EQ(b.eval("document.querySelector('.dialog p').textContent"), "Sair sem gravar?");
        // An inert element takes neither clicks nor focus, which is how the page keeps the form
        // below waiting.
        EXPECT_EQ(b.eval("document.querySelector('" + form_of("F_Fornecedor") + "').inert"), true);
        // The buttons follow the order of the request, Yes then No, so the second one gives mrNo.
        b.click(".dialog button:nth-child(2)");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));

        b.click(control_of("F_Fornecedor", "B_Gravar"));
        ASSERT_TRUE(b.wait_for("document.querySelector('" + form_of("F_Confirma") + "')"));
        EXPECT_EQ(b.eval("document.querySelector('" + form_of("F_Fornecedor") + "').inert"), true);
        b.screenshot(screenshot("modal").c_str());
        b.click(control_of("F_Confirma", "B_Ok"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('" + form_of("F_Confirma") + "')"));

        // Tab on the platform: the focus goes to the next control of the tab order.
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.key("Tab");
        EXPECT_TRUE(b.wait_for("document.activeElement.closest('[data-id]').dataset.id === 'CB_Ativo'"))
            << "the focus did not move on";
    });
    EXPECT_EQ(answer, mrNo);
    EXPECT_EQ(result, mrOk);
    // Checks the focus on the form itself, as the page could have moved its own focus without
    // telling the program.
    EXPECT_TRUE(form->CB_Ativo->Focused());
}

TEST_F(InTheBrowserLargeGrid, AGridOfTenThousandRowsShowsAPageAtATime) {
    browse([&](HeadlessChromium& b) {
        const std::string rows = "document.querySelectorAll('" + control_of("F_Fornecedor", "G_Fornecedor") + " tbody tr').length";
        EXPECT_EQ(b.eval(rows), 50);
        // The fourth pager button brings up the row with 10000. At 50 rows a page that is page
        // 200, and the table still holds 50 rows and not what was shown before plus the new ones.
        b.click(control_of("F_Fornecedor", "G_Fornecedor") + " .pager button:nth-child(4)");
        EXPECT_TRUE(b.wait_for("[...document.querySelectorAll('td')].some(td => td.textContent === '10000')"));
        EXPECT_EQ(b.eval(rows), 50);
        b.screenshot(screenshot("grid").c_str());
    });
}

// Another program's page on another port of this machine is the same site: the browser would
// send the clerk's cookie with a frame of the display. The display refuses to be framed, so
// such a page never holds the screens.
TEST_F(InTheBrowser, APageOfAnotherOriginCannotHoldTheDisplayInAFrame) {
    const std::string display = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    OtherOriginPage other("<!doctype html><p>outra página</p><iframe id=\"f\" src=\"" + display +
                          "\" style=\"width:900px;height:600px\"></iframe>");
    browse([&](HeadlessChromium& b) {
        b.open(other.url());
        ASSERT_TRUE(b.wait_for("document.getElementById('f')"));
        // Time for a frame that loaded to run its script and ask for the screens.
        b.eval("new Promise(r => setTimeout(r, 1500))");
        const std::vector<std::string> frames = b.frame_urls();
        b.screenshot(screenshot("framed").c_str());
        // Two frames are expected, the outer page and its iframe; the size is asserted because
        // both are indexed below.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], other.url());
        // rfind with position 0 returns 0 only when the URL starts with the display's address. A
        // refused frame keeps its place in the list but holds some other URL.
        EXPECT_NE(frames[1].rfind(display, 0), 0u) << "the frame holds the display: " << frames[1];
    });
}
