#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "web_person_fixture.h"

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
