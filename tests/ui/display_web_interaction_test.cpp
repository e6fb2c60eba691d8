#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/Dialogs.h"
#include "platform/ui/display/display_server.h"
#include "platform/ui/display/web_interaction.h"
#include "display_fixture.h"
#include "http_client.h"

using nlohmann::json;
using ui::display::DisplayServer;
using ui::display::WebInteraction;

namespace {

class WebPerson : public DisplayTest {
protected:
    WebPerson() : web(display, server, script_), web_scope(web) {}

    // The person works in the browser (their requests on a thread of their own) while this
    // thread, the screens' one, runs `screens` and then serves until the person is done.
    void run(const std::function<void()>& screens, const std::function<void()>& person) {
        std::thread browser([&] {
            person();
            server.stop();
        });
        screens();
        server.serve_until([] { return false; });
        browser.join();
    }
    HttpReply post(const json& action) {
        return http_request("127.0.0.1", server.port(), "POST", "/action", header(), action.dump());
    }
    // The state once it has reached `ready`.
    json state_when(const std::function<bool(const json&)>& ready) {
        long long after = -1;
        for (int i = 0; i < 50; ++i) {
            HttpReply r = http_request("127.0.0.1", server.port(), "GET", "/state?after=" + std::to_string(after), header());
            if (r.status != 200) continue;
            json s = json::parse(r.body);
            if (ready(s)) return s;
            after = s["revision"];
        }
        ADD_FAILURE() << "the state never got ready";
        return nullptr;
    }
    std::string header() const { return "X-Veska-Token: " + server.token() + "\r\n"; }
    json click(const std::string& form_id, const std::string& control) {
        return {{"action", "click"}, {"form", form_id}, {"control", control}};
    }

    DisplayServer server{display};
    WebInteraction web;
    ui::InteractionScope web_scope;
};

}  // namespace

TEST_F(WebPerson, AQuestionWaitsInThePageForTheAnswer) {
    TModalResult answer = mrNone;
    form->B_Gravar->OnClick = [&](TObject*) {
        answer = MessageDlg("Gravar o fornecedor <b>?", mtConfirmation, {mbYes, mbNo});
    };
    run([] {}, [&] {
        // The click is answered as soon as its question waits for the person.
        EXPECT_EQ(post(click("F_Fornecedor", "B_Gravar")).status, 202);
        json s = state_when([](const json& s) { return !s["dialogs"].empty(); });
        ASSERT_FALSE(s.is_null());
        EXPECT_EQ(s["dialogs"][0]["text"], "Gravar o fornecedor <b>?");
        EXPECT_EQ(s["forms"][0]["accepts"], false);
        EXPECT_EQ(post(click("F_Fornecedor", "B_Sair")).status, 400);
        EXPECT_EQ(post({{"action", "answer"}, {"dialog", s["dialogs"][0]["id"]}, {"result", mrNo}}).status, 200);
        state_when([](const json& s) { return s["dialogs"].empty(); });
    });
    EXPECT_EQ(answer, mrNo);
}

TEST_F(WebPerson, AModalFormTakesTheActionsUntilItCloses) {
    auto* dialog = ui::create<TForm>(app_);
    dialog->Name = "F_Confirma";
    auto* ok = new TButton(dialog);
    ok->Name = "B_Ok";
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
        result = dialog->ShowModal();
    }, [&] { state_when([](const json& s) { return !s["dialogs"].empty(); }); });
    EXPECT_EQ(answer, mrCancel);
    EXPECT_EQ(result, mrCancel);
}
