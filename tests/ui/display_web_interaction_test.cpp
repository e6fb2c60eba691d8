/*
 * Plays a person who works the display over HTTP while the application's code waits inside a
 * dialog. The run helper takes the application's part and the person's part; a blocking call such
 * as MessageDlg or ShowModal returns once the person answers or the display stops, so its result
 * is checked after run. The person waits with state_when for a state that fits, takes the dialog's
 * id from it and posts the answer. A post gets 202 when its click is left waiting on a dialog, 200
 * when it is done and 400 when it is refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/report/Preview.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "tests/fixtures/bitmaps.h"
#include "web_person_fixture.h"

TEST_F(WebPerson, AQuestionWaitsInThePageForTheAnswer) {
    // Starts at a value no button here gives, so a handler that never ran cannot pass.
    TModalResult answer = mrNone;
    form->B_Gravar->OnClick = [&](TObject*) {
        answer = MessageDlg("Gravar o fornecedor <b>?", mtConfirmation, {mbYes, mbNo});
    };
    // The application's part is empty: the question comes from the click the person posts.
    run([] {}, [&] {
        // The click is answered as soon as its question waits for the person.
        EXPECT_EQ(post(click("F_Fornecedor", "B_Gravar")).status, 202);
        json s = state_when([](const json& s) { return !s["dialogs"].empty(); });
        ASSERT_FALSE(s.is_null());
        EXPECT_EQ(s["dialogs"][0]["text"], "Gravar o fornecedor <b>?");
        EXPECT_EQ(s["forms"][0]["accepts"], false);
        // While the question is open even another button of the form is refused, not queued.
        EXPECT_EQ(post(click("F_Fornecedor", "B_Sair")).status, 400);
        EXPECT_EQ(post({{"action", "answer"}, {"dialog", s["dialogs"][0]["id"]}, {"result", mrNo}}).status, 200);
        // Waits for the dialog to go before this part ends, because ending it stops the display,
        // and a dialog still open then is cancelled.
        state_when([](const json& s) { return s["dialogs"].empty(); });
    });
    EXPECT_EQ(answer, mrNo);
}

TEST_F(WebPerson, AModalFormTakesTheActionsUntilItCloses) {
    auto* dialog = ui::create<TForm>(app_);
    dialog->Name = "F_Confirma";
    auto* ok = new TButton(dialog);
    ok->Name = "B_Ok";
    // The button has no click handler; its ModalResult alone closes the form and becomes what
    // ShowModal returns.
    ok->ModalResult = mrOk;
    ok->SetParent(dialog);
    TModalResult result = mrNone;
    form->B_Gravar->OnClick = [&](TObject*) { result = dialog->ShowModal(); };
    run([] {}, [&] {
        EXPECT_EQ(post(click("F_Fornecedor", "B_Gravar")).status, 202);
        json s = state_when([](const json& s) { return s["forms"].size() == 2; });
        ASSERT_FALSE(s.is_null());
        EXPECT_EQ(s["forms"][1]["modal"], true);
        EXPECT_EQ(s["forms"][0]["accepts"], false);
        // This is the button that opened the dialog, so the refusal also keeps its handler from
        // being entered twice.
        EXPECT_EQ(post(click("F_Fornecedor", "B_Gravar")).status, 400);
        EXPECT_EQ(post(click("F_Confirma", "B_Ok")).status, 200);
        state_when([](const json& s) { return s["forms"].size() == 1; });
    });
    EXPECT_EQ(result, mrOk);
}

TEST_F(WebPerson, WhenTheDisplayStopsADialogIsClosedAndAModalFormCancelled) {
    TModalResult answer = mrNone;
    TModalResult result = mrNone;
    auto* dialog = ui::create<TForm>(app_);
    dialog->Name = "F_Confirma";
    run([&] {
        answer = MessageDlg("Continuar?", mtConfirmation, {mbYes, mbNo, mbCancel});
        // Reached only once the question above has been cancelled. Nobody answers this form
        // either, so it too must end by itself for run to return.
        result = dialog->ShowModal();
    }, [&] { state_when([](const json& s) { return !s["dialogs"].empty(); }); });
    EXPECT_EQ(answer, mrCancel);
    EXPECT_EQ(result, mrCancel);
}

namespace {

// The print folder set to one of the test's own while it lives.
class PrintFolder {
public:
    PrintFolder() {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // gave.
        if (const char* old = std::getenv("VESKA_PRINT_DIR")) saved_ = old;
        ::setenv("VESKA_PRINT_DIR", folder.path().c_str(), 1);
    }
    ~PrintFolder() {
        // An unset variable and an empty one are kept apart by the optional, so each is put back
        // as it was. The folder is a member and is destroyed after this body, when the variable no
        // longer names it.
        if (saved_) ::setenv("VESKA_PRINT_DIR", saved_->c_str(), 1);
        else ::unsetenv("VESKA_PRINT_DIR");
    }
    TempFolder folder;

private:
    std::optional<std::string> saved_;
};

// The pages are empty: the preview test looks only at their number and the title.
report::Document two_pages() {
    report::Document document;
    document.title = "Títulos a pagar";
    document.pages.resize(2);
    return document;
}

}  // namespace

TEST_F(WebPerson, AnInputBoxAndAFileDialogWaitInThePage) {
    folder.write("retornos/itau.ret", "0");
    // The same variable is the text first offered and the place of the answer, so "1" must become
    // "42".
    std::string value = "1";
    bool typed = false, chosen = false;
    TOpenDialog* open = new TOpenDialog(form);
    open->Filter = "Retornos (*.ret)|*.ret";
    run([&] {
        typed = InputQuery("Lote", "Número do lote", value);
        chosen = open->Execute();
    }, [&] {
        json s = state_when([](const json& s) { return !s["dialogs"].empty(); });
        ASSERT_FALSE(s.is_null());
        EXPECT_EQ(s["dialogs"][0]["kind"], "input");
        EXPECT_EQ(s["forms"][0]["accepts"], false);
        EXPECT_EQ(post({{"action", "answer"}, {"dialog", s["dialogs"][0]["id"]}, {"result", mrOk}, {"value", "42"}}).status, 200);
        // The kind is tested too, since the input box may still be the dialog in the first states
        // read after its answer.
        s = state_when([](const json& s) { return !s["dialogs"].empty() && s["dialogs"][0]["kind"] == "file"; });
        ASSERT_FALSE(s.is_null());
        const json id = s["dialogs"][0]["id"];
        EXPECT_EQ(s["dialogs"][0]["folders"], json::array({"retornos"}));
        HttpReply r = post({{"action", "browse"}, {"dialog", id}, {"folder", "retornos"}});
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(json::parse(r.body)["state"]["dialogs"][0]["files"], json::array({"itau.ret"}));
        // The refused browse leaves the dialog open and still in "retornos": the answer below
        // gives a bare name, and the file is found in that folder.
        EXPECT_EQ(post({{"action", "browse"}, {"dialog", id}, {"folder", ".."}}).status, 400);
        EXPECT_EQ(post({{"action", "answer"}, {"dialog", id}, {"result", mrOk}, {"name", "itau.ret"}}).status, 200);
        state_when([](const json& s) { return s["dialogs"].empty(); });
    });
    EXPECT_TRUE(typed);
    EXPECT_EQ(value, "42");
    EXPECT_TRUE(chosen);
    // The expected path is made canonical because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(open->FileName, std::filesystem::canonical(folder.at("retornos/itau.ret")).string());
}

TEST_F(WebPerson, APreviewShowsTheReportsPdfAndPrintsItThroughThePrintSink) {
    PrintFolder prints;
    report::RecordingSink sink;
    // Declared after the sink, so the scope ends before the sink it refers to is destroyed.
    report::PrintSinkScope sink_scope(sink);
    const report::Document document = two_pages();
    run([&] { report::show_preview(document); }, [&] {
        json s = state_when([](const json& s) { return !s["dialogs"].empty(); });
        ASSERT_FALSE(s.is_null());
        const json d = s["dialogs"][0];
        EXPECT_EQ(d["kind"], "preview");
        EXPECT_EQ(d["pages"], 2);
        const std::string at = "/preview?dialog=" + std::to_string(d["id"].get<int>());
        HttpReply pdf = http_request("127.0.0.1", server.port(), "GET", at, header());
        EXPECT_EQ(pdf.status, 200);
        EXPECT_NE(pdf.head.find("Content-Type: application/pdf"), std::string::npos) << pdf.head;
        EXPECT_EQ(pdf.body.substr(0, 5), "%PDF-");
        // The same address without the header is refused with 403 though the dialog exists; with
        // the header, an unknown dialog gives 404.
        EXPECT_EQ(http_request("127.0.0.1", server.port(), "GET", at).status, 403);
        EXPECT_EQ(http_request("127.0.0.1", server.port(), "GET", "/preview?dialog=99", header()).status, 404);
        EXPECT_EQ(post({{"action", "print"}, {"dialog", d["id"]}}).status, 200);
        // Printing does not close the preview, so it needs an answer of its own.
        EXPECT_EQ(post({{"action", "answer"}, {"dialog", d["id"]}, {"result", mrCancel}}).status, 200);
        state_when([](const json& s) { return s["dialogs"].empty(); });
    });
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].page_count(), 2);
    EXPECT_EQ(sink.printed[0].title, "Títulos a pagar");
}

TEST_F(WebPerson, APictureIsServedAsPngWhileItsImageIsShown) {
    auto* logo = new TImage(form);
    logo->Name = "I_Logo";
    logo->SetParent(form->P_Dados);
    logo->SetBitmap(ui::bitmap_from_blob(bmp24(3, 2, [](int x, int) { return x == 0 ? 0xff0000u : 0x0000ffu; })));
    run([] {}, [&] {
        json s = state_when([](const json&) { return true; });
        const json image = find(s["forms"][0], "I_Logo");
        ASSERT_TRUE(image.is_object()) << s.dump();
        const json picture = image["picture"];
        EXPECT_EQ(picture["width"], 3);
        EXPECT_EQ(picture["version"].get<std::string>().size(), 16u);
        HttpReply png = http_request("127.0.0.1", server.port(), "GET", "/picture?form=F_Fornecedor&control=I_Logo", header());
        ASSERT_EQ(png.status, 200);
        EXPECT_NE(png.head.find("Content-Type: image/png"), std::string::npos) << png.head;
        // The fields read below end at byte 24: signature 8, chunk length 4, type 4, width 4,
        // height 4. A body shorter than an offset would make substr throw.
        ASSERT_GT(png.body.size(), 24u);
        EXPECT_EQ(png.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.body.substr(12, 4), "IHDR");
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end. Both sizes are big-endian.
        EXPECT_EQ(png.body.substr(16, 8), std::string("\0\0\0\x03\0\0\0\x02", 8));  // 3 by 2
        // Two ways to have no picture: a control that is not an image, and a form that is not
        // there.
        for (const char* missing : {"/picture?form=F_Fornecedor&control=E_Nome", "/picture?form=F_Outro&control=I_Logo"})
            EXPECT_EQ(http_request("127.0.0.1", server.port(), "GET", missing, header()).status, 404) << missing;
    });
}

TEST_F(WebPerson, WhenTheDisplayStopsTheSeamsDialogsAreCancelled) {
    PrintFolder prints;
    std::string value = "7";
    // These start as true, the opposite of what is expected, so a call that was never reached
    // fails the test.
    bool typed = true, chosen = true, printed = true;
    TOpenDialog* open = new TOpenDialog(form);
    open->FileName = "antes.ret";
    TPrintDialog* print = new TPrintDialog(form);
    const report::Document document = two_pages();
    // Four dialogs in a row, none answered: the person's part ends at the first, and the later
    // ones open after that. The preview returns nothing to check, so its proof is that run comes
    // back.
    run([&] {
        typed = InputQuery("Lote", "Número do lote", value);
        chosen = open->Execute();
        printed = print->Execute();
        report::show_preview(document);
    }, [&] { state_when([](const json& s) { return !s["dialogs"].empty(); }); });
    EXPECT_FALSE(typed);
    EXPECT_EQ(value, "7");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(open->FileName, "antes.ret");
    EXPECT_FALSE(printed);
}
