// The seam's dialogs, pictures and a page loaded again, in a real headless Chromium.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/report/Preview.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "tests/fixtures/bitmaps.h"
#include "in_the_browser.h"

namespace {

// A dialog's button by its name ("ok", "cancel", "print", "close").
std::string button(const char* name) { return std::string(".dialog [data-button=\"") + name + "\"]"; }

}  // namespace

// One click opens two dialogs in a row: the handler does not reach the print dialog until the
// input box is answered, so the page has to follow from one to the other.
TEST_F(InTheBrowser, AnInputBoxAndAPrintDialogAreAnsweredInThePage) {
    // Both the proposal shown in the box and the place the answer is written to; "42" replaces the
    // "1".
    std::string value = "1";
    bool typed = false, confirmed = false;
    TPrintDialog* print = new TPrintDialog(form);
    // The page range can be chosen only when AllowPages is on, and MaxPage gives its upper end,
    // the 4 that is expected in ToPage.
    print->AllowPages = true;
    print->MaxPage = 4;
    form->B_Gravar->OnClick = [&](TObject*) {
        typed = InputQuery("Lote", "Número do lote", value);
        confirmed = print->Execute();
    };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "B_Gravar"));
        // Waits for the focus and not just for the input to exist, because typed keys go to
        // whatever element is active.
        ASSERT_TRUE(b.wait_for("document.activeElement === document.querySelector('.dialog.input input')"));
        EXPECT_EQ(b.eval("document.querySelector('.dialog.input p').textContent"), "Número do lote");
        // Selects the proposed "1" so that typing replaces it; otherwise the two digits would be
        // added to it.
        b.eval("document.activeElement.select()");
        b.type("42");
        // Enter confirms the box as its OK button would, which makes InputQuery return true.
        b.key("Enter");
        // The dialog can be drawn by the page's poll before the Enter is answered; the focus
        // comes to it with the answer.
        ASSERT_TRUE(b.wait_for("document.activeElement === document.querySelector('.dialog.print input')"));
        b.eval("document.activeElement.select()");
        // The input that gets the focus holds the number of copies, so this ends up in Copies.
        b.type("2");
        b.click(".dialog.print input[type=checkbox]");  // not every page: 1 to 4 as shown
        b.click(button("ok"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));
    });
    EXPECT_TRUE(typed);
    EXPECT_EQ(value, "42");
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(print->Copies, 2);
    EXPECT_EQ(print->FromPage, 1);
    EXPECT_EQ(print->ToPage, 4);
}

// The two files differ in extension so that the filter has one to show and one to hide.
TEST_F(InTheBrowser, AReturnFileIsChosenAmongTheAllowedFolders) {
    folder.write("retornos/itau.ret", "0");
    folder.write("retornos/nota.txt", "0");
    TOpenDialog* open = new TOpenDialog(form);
    // Label and pattern alternate between the bars. The first pair is active at the start, so
    // *.ret applies until another type is chosen.
    open->Filter = "Retornos (*.ret)|*.ret|Todos|*.*";
    bool chosen = false;
    form->B_Gravar->OnClick = [&](TObject*) { chosen = open->Execute(); };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "B_Gravar"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.file [data-folder=\"retornos\"]')"));
        // At the top of the allowed folder there is nowhere to go up to, so the button is
        // disabled.
        EXPECT_EQ(b.eval("document.querySelector('.dialog.file .up').disabled"), true);
        b.click(".dialog.file [data-folder=\"retornos\"]");
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.file [data-file=\"itau.ret\"]')"));
        EXPECT_EQ(b.eval("document.querySelectorAll('.dialog.file [data-file]').length"), 1);  // the type chosen
        // A click on a file only puts its name in the box; the dialog is answered by the OK button
        // further down.
        b.click(".dialog.file [data-file=\"itau.ret\"]");
        EXPECT_EQ(b.eval("document.querySelector('.dialog.file input.name').value"), "itau.ret");
        b.screenshot(screenshot("file-dialog").c_str());
        b.click(button("ok"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));
    });
    EXPECT_TRUE(chosen);
    // The dialog returns a path with symbolic links resolved, so the expected path is made
    // canonical too; the temporary folder may itself lie behind a link.
    EXPECT_EQ(open->FileName, std::filesystem::canonical(folder.at("retornos/itau.ret")).string());
}

TEST_F(InTheBrowser, AReportPreviewShowsItsPdfAndItsPrintButtonPrints) {
    TempFolder prints;
    std::optional<std::string> saved;
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv. An empty optional means that the variable was not set.
    if (const char* old = std::getenv("VESKA_PRINT_DIR")) saved = old;
    ::setenv("VESKA_PRINT_DIR", prints.path().c_str(), 1);
    // Declared before its scope object, so it is destroyed after it and outlives the time it is
    // installed as the print target.
    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    report::Document document;
    document.title = "Títulos a pagar";
    // Three blank pages are enough: the test counts pages and looks at the file's signature, not
    // at what is drawn.
    document.pages.resize(3);
    form->B_Gravar->OnClick = [&](TObject*) { report::show_preview(document); };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "B_Gravar"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.preview iframe')"));
        EXPECT_EQ(b.eval("document.querySelectorAll('.dialog.preview .pages button').length"), 3);
        // The part after # tells the viewer which page to show and is not part of the document's
        // address, so it is cut off before the fetch. A PDF file starts with "%PDF-".
        EXPECT_EQ(b.eval("fetch(document.querySelector('.dialog.preview iframe').src.split('#')[0])"
                         ".then(r => r.text()).then(t => t.slice(0, 5))"),
                  "%PDF-");
        b.click(".dialog.preview .pages button:nth-of-type(3)");
        EXPECT_TRUE(b.wait_for("document.querySelector('.dialog.preview iframe').src.endsWith('#page=3')"));
        b.click(button("print"));
        // The preview stays open while it prints, so the test waits for its note before closing
        // it.
        EXPECT_TRUE(b.wait_for("document.querySelector('.dialog.preview .printed').textContent.startsWith('Impresso')"));
        b.screenshot(screenshot("preview").c_str());
        b.click(button("close"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));
    });
    // Puts the variable back for the tests that follow in the same process. It comes before the
    // ASSERT below, which would leave the function on failure; an ASSERT inside the browse lambda
    // leaves only the lambda and still gets here.
    if (saved) ::setenv("VESKA_PRINT_DIR", saved->c_str(), 1);
    else ::unsetenv("VESKA_PRINT_DIR");
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].page_count(), 3);
}

TEST_F(InTheBrowser, APictureIsDrawnFromItsBitmap) {
    auto* logo = new TImage(form);
    logo->Name = "I_Logo";
    logo->SetParent(form->P_Dados);
    // A picture of 3 by 2 with one red pixel at (0, 0) and blue elsewhere, so that a shift or a
    // flip changes what is read at the corners.
    logo->SetBitmap(ui::bitmap_from_blob(bmp24(3, 2, [](int x, int y) { return x == 0 && y == 0 ? 0xff0000u : 0x0000ffu; })));
    browse([&](HeadlessChromium& b) {
        const std::string img = "document.querySelector('" + control_of("F_Fornecedor", "I_Logo") + "')";
        // `complete` is also true for an image that failed to load, so the width of 3 is needed to
        // know that the bitmap was decoded.
        ASSERT_TRUE(b.wait_for(img + ".complete && " + img + ".naturalWidth === 3"));
        // The pixels as the browser decoded them: red at the top left, blue elsewhere.
        EXPECT_EQ(b.eval("(() => { const c = document.createElement('canvas'); c.width = 3; c.height = 2;"
                         "const g = c.getContext('2d'); g.drawImage(" + img + ", 0, 0);"
                         "return [...g.getImageData(0, 0, 1, 1).data, ...g.getImageData(2, 1, 1, 1).data]; })()"),
                  nlohmann::json::array({255, 0, 0, 255, 0, 0, 255, 255}));
    });
}

// Two handlers are waiting at once when the page is loaded again: B_Gravar's inside ShowModal and,
// on top of it, B_Pergunta's inside MessageDlg. Neither may be ended or started anew by the
// reload.
TEST_F(InTheBrowser, APageLoadedAgainContinuesWithTheModalFormAndItsDialog) {
    TForm* confirm = confirm_form();
    // Added to the confirmation form so that a message can be opened while that form is modal.
    auto* ask = new TButton(confirm);
    ask->Name = "B_Pergunta";
    ask->Caption = "Perguntar";
    ask->SetParent(confirm);
    TModalResult answer = mrNone, result = mrNone;
    ask->OnClick = [&](TObject*) { answer = MessageDlg("Continuar?", mtConfirmation, {mbYes, mbNo}); };
    form->B_Gravar->OnClick = [&](TObject*) { result = confirm->ShowModal(); };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "B_Gravar"));
        ASSERT_TRUE(b.wait_for("document.querySelector('" + control_of("F_Confirma", "B_Pergunta") + "')"));
        b.click(control_of("F_Confirma", "B_Pergunta"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog')"));
        // The browser goes away and comes back: the same state, still waiting for the person.
        b.open(server.url());
        // Both the message and the form under it must come back; the new page has nothing but the
        // server's state to draw them from.
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog p') && document.querySelector('" + form_of("F_Confirma") + "')"));
        EXPECT_EQ(b.eval("document.querySelector('.dialog p').textContent"), "Continuar?");
        EXPECT_EQ(b.eval("document.querySelector('" + form_of("F_Fornecedor") + "').inert"), true);
        b.click(".dialog button:nth-child(1)");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));
        // A second reload, now with the message answered, checks that the modal form alone is
        // restored too.
        b.open(server.url());
        ASSERT_TRUE(b.wait_for("document.querySelector('" + control_of("F_Confirma", "B_Ok") + "')"));
        b.click(control_of("F_Confirma", "B_Ok"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('" + form_of("F_Confirma") + "')"));
    });
    // Yes came from the message and OK from the form, so each answer reached the call that was
    // waiting for it, across both reloads.
    EXPECT_EQ(answer, mrYes);
    EXPECT_EQ(result, mrOk);
}
