/*
 * Runs forms through showing, closing, key handling and focus changes, and checks results, event
 * order and what is left afterwards. Modal tests queue their steps on script_ before calling
 * ShowModal, which then runs them in turn from inside its loop; a step has to end the modal state,
 * or the script fails. Two small forms record their events in a log, so one comparison checks both
 * which handlers ran and in what order. The close action is kept in a field, so a test can change
 * the outcome between two closings, or even from inside a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

// A dialog with a log of its events.
class TF_Dialogo : public TForm {
public:
    explicit TF_Dialogo(TComponent* owner) : TForm(owner) {
        Name = "F_Dialogo";
        B_OK = new TButton(this);
        B_OK->Name = "B_OK";
        B_OK->Caption = "&OK";
        B_OK->ModalResult = mrOk;
        B_OK->SetParent(this);
        OnShow = [this](TObject*) { log.push_back("show"); };
        OnActivate = [this](TObject*) { log.push_back("activate"); };
        // The action is passed by reference and its value on return decides the close.
        // close_action is read at each closing, not when the handler is set.
        OnClose = [this](TObject*, TCloseAction& action) {
            log.push_back("close");
            action = close_action;
        };
    }
    TButton* B_OK;
    TCloseAction close_action = caHide;
    std::vector<std::string> log;
};

// CreateForm fills this pointer, and it becomes null again when the form is freed. The tests of
// caFree rely on that to see the release, since a plain copy of the pointer would not change.
TF_Dialogo* F_Dialogo = nullptr;

using Forms = UiTest;

}  // namespace

TEST_F(Forms, ShowModalRunsTheScriptAndReturnsTheResult) {
    auto* form = ui::create<TF_Dialogo>(app_);
    // The expected form can be given by class, as here, or by its Name, as in the next step.
    script_.expect_modal("TF_Dialogo", [](TForm& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.Modal());
        // The button's own ModalResult becomes the form's, so the click alone ends the loop with
        // mrOk.
        ui::click(*static_cast<TF_Dialogo&>(f).B_OK);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->log, (std::vector<std::string>{"show", "activate", "close"}));
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());

    // Close on a modal form is a cancel.
    script_.expect_modal("F_Dialogo", [](TForm& f) { f.Close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    script_.verify();
}

TEST_F(Forms, RefusedCloseKeepsTheModalLoopGoing) {
    auto* form = ui::create<TF_Dialogo>(app_);
    form->close_action = caNone;
    // One ShowModal uses both steps: the refused close sends the loop back to the script for the
    // next one.
    script_.expect_modal("F_Dialogo", [](TForm& f) { f.SetModalResult(mrOk); })
        .expect_modal("F_Dialogo", [form](TForm& f) {
            EXPECT_EQ(f.ModalResult(), mrNone);  // the refusal cleared it
            form->close_action = caHide;
            f.SetModalResult(mrYes);
        });
    EXPECT_EQ(form->ShowModal(), mrYes);
    // The form never left the screen, so show and activate appear once while close appears for
    // each attempt.
    EXPECT_EQ(form->log, (std::vector<std::string>{"show", "activate", "close", "close"}));

    // An error in OnClose keeps the form open too, and reaches the exception handler.
    std::vector<std::string> handled;
    app_->OnException = [&](TObject*, const Exception& e) { handled.push_back(e.Message); };
    form->OnClose = [&](TObject*, TCloseAction&) {
        // The first close throws while the list is empty. OnException then records the message, so
        // the second close gets through, and ShowModal itself returns normally.
        if (handled.empty()) throw EDatabaseError("post failed");
    };
    script_.expect_modal("F_Dialogo", [](TForm& f) { f.SetModalResult(mrOk); })
        .expect_modal("F_Dialogo", [](TForm& f) { f.SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(handled, (std::vector<std::string>{"post failed"}));
    script_.verify();
}

TEST_F(Forms, CloseActionFreeReleasesTheFormAfterTheEvent) {
    app_->CreateForm(F_Dialogo);
    F_Dialogo->close_action = caFree;
    script_.expect_modal("F_Dialogo", [](TForm& f) { f.Close(); });
    // The button's Click is the outer event here. The form closes inside it, but the release waits
    // until Click has returned, so code after ShowModal in the handler can still use the form.
    TSpeedButton opener(nullptr);
    opener.OnClick = [](TObject*) {
        F_Dialogo->ShowModal();
        EXPECT_NE(F_Dialogo, nullptr);  // still there while the event runs
    };
    opener.Click();
    EXPECT_EQ(F_Dialogo, nullptr);
    EXPECT_EQ(app_->ComponentCount(), 0);
    script_.verify();
}

TEST_F(Forms, NonModalCloseFollowsTheAction) {
    app_->CreateForm(F_Dialogo);
    // This copy is for use while the form lives. After the caFree close it would dangle, so the
    // last check reads F_Dialogo instead.
    TF_Dialogo* form = F_Dialogo;
    form->Show();
    EXPECT_EQ(script_.shown_forms(), (std::vector<std::string>{"F_Dialogo"}));
    EXPECT_TRUE(form->Active());

    form->close_action = caNone;
    form->Close();
    EXPECT_TRUE(form->Visible());

    form->close_action = caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(app_->Screen().ActiveForm(), nullptr);

    form->Show();
    form->close_action = caFree;
    form->Close();  // a person's close: freed once the event is over
    EXPECT_EQ(F_Dialogo, nullptr);
}

TEST_F(Forms, ScriptFailsOnAnUnexpectedOrUnclosedForm) {
    auto* form = ui::create<TF_Dialogo>(app_);
    // Three ways to fail: no step queued, a step queued for another form, and a step that returns
    // without closing its form. Each surfaces as an exception from ShowModal, so a test cannot
    // hang in a modal loop.
    EXPECT_THROW(form->ShowModal(), ui::ScriptFailure);
    EXPECT_FALSE(form->Visible());  // not left on screen

    script_.expect_modal("TF_Outro", [](TForm&) {});
    EXPECT_THROW(form->ShowModal(), ui::ScriptFailure);

    script_.expect_modal("F_Dialogo", [](TForm&) {});
    EXPECT_THROW(form->ShowModal(), ui::ScriptFailure);
    EXPECT_THROW(script_.verify(), ui::ScriptFailure);
}

TEST_F(Forms, AFailureOnAnUnexpectedFormSaysWhatItsMemosShow) {
    auto* form = ui::create<TF_Dialogo>(app_);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetText("ORA-00942: table or view does not exist");
    try {
        form->ShowModal();
        ADD_FAILURE() << "the script took the form";
    } catch (const ui::ScriptFailure& e) {
        // The text is looked for inside the message, so the rest of its wording may change without
        // breaking this test.
        EXPECT_NE(std::string(e.what()).find("showing \"ORA-00942: table or view does not exist\""), std::string::npos)
            << e.what();
    }
}

TEST_F(Forms, VisibleFormCannotBeShownModally) {
    auto* form = ui::create<TF_Dialogo>(app_);
    form->Show();
    // No step is queued, yet the error is EInvalidOperation and not ScriptFailure: the form's
    // state is checked before the script is asked.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(Forms, WindowBelowIsActivatedAgainWhenTheModalCloses) {
    auto* list = ui::create<TF_Dialogo>(app_);
    // Both forms are created as F_Dialogo. Renaming this one leaves that name to the form the
    // script expects.
    list->Name = "F_Lista";
    auto* detail = ui::create<TF_Dialogo>(app_);
    list->Show();
    script_.expect_modal("F_Dialogo", [](TForm& f) { f.SetModalResult(mrOk); });
    detail->ShowModal();
    // The second activate comes from the closing of the modal form; there is no second show, as
    // the list stayed visible underneath.
    EXPECT_EQ(list->log, (std::vector<std::string>{"show", "activate", "activate"}));
    EXPECT_EQ(app_->Screen().ActiveForm(), list);
}

TEST_F(Forms, ErrorOfOnShowLeavesShowModal) {
    auto* form = ui::create<TF_Dialogo>(app_);
    form->OnShow = [](TObject*) { throw EDatabaseError("open failed"); };
    // Unlike an error in OnClose, which goes to OnException and keeps the form open, an error in
    // OnShow reaches the caller of ShowModal. The form must then be neither visible nor modal, or
    // it could not be shown again.
    EXPECT_THROW(form->ShowModal(), EDatabaseError);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
}

namespace {

// The error window's shape: a memo whose popup closes with Enter, and a copy command.
class TF_Mensagem : public TForm {
public:
    explicit TF_Mensagem(TComponent* owner) : TForm(owner) {
        Name = "F_Mensagem";
        // With KeyPreview the form's OnKeyPress runs before that of the focused control.
        KeyPreview = true;
        Memo1 = new TMemo(this);
        Memo1->Name = "Memo1";
        Memo1->SetParent(this);
        Edit1 = new TEdit(this);
        Edit1->Name = "Edit1";
        Edit1->SetParent(this);
        Edit1->TabOrder = 1;
        PopupMenu1 = new TPopupMenu(this);
        Copiar1 = new TMenuItem(this);
        Copiar1->ShortCut = ShortCut('C', ssCtrl);
        Copiar1->OnClick = [this](TObject*) { log.push_back("copy"); };
        Fechar1 = new TMenuItem(this);
        Fechar1->ShortCut = ShortCut(VK_RETURN, ssNone);
        // The tests show this form with Show, so the result ends no loop here; it is only stored
        // for the test to read.
        Fechar1->OnClick = [this](TObject*) { SetModalResult(mrOk); };
        PopupMenu1->Items().Add(Copiar1);
        PopupMenu1->Items().Add(Fechar1);
        Memo1->PopupMenu = PopupMenu1;
        OnKeyPress = [this](TObject*, char& key) {
            log.push_back(std::string("form ") + key);
            if (key == '\r') {
                SelectNext(ActiveControl());
                // A key set to 0 is used up: the focused control gets neither the event nor the
                // character.
                key = 0;
            }
        };
        Edit1->OnKeyPress = [this](TObject*, char& key) { log.push_back(std::string("edit ") + key); };
        Edit1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            // F3 produces no character, so it is seen in OnKeyDown and adds no "form" entry to the
            // log.
            if (key == VK_F3) log.push_back("F3");
        };
    }
    TMemo* Memo1;
    TEdit* Edit1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiar1;
    TMenuItem* Fechar1;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Forms, KeysGoToShortcutsThenPreviewThenControl) {
    auto* form = ui::create<TF_Mensagem>(app_);
    form->Show();
    form->Memo1->SetFocus();

    ui::press_key(*form, 'C', ssCtrl);  // the memo's popup takes its shortcut
    EXPECT_EQ(form->log, (std::vector<std::string>{"copy"}));
    // The log goes from one entry to two: with the item disabled, no second "copy" is added and
    // the key falls through to the form's OnKeyPress.
    form->Copiar1->Enabled = false;  // a disabled item does not
    ui::press_key(*form, 'C', ssCtrl);
    EXPECT_EQ(form->log.size(), 2u);  // the form saw the key press (Ctrl+C, #3) instead
    ui::press_key(*form, VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);  // Fechar1, before the memo's new line

    // On the edit, Enter reaches the form's preview, which swallows it and moves on.
    form->log.clear();
    form->Edit1->SetFocus();
    ui::type_text(*form, "ab\r");
    // Each letter passes the form and then the edit. The "\r" stops at the form, so there is no
    // "edit \r" and the text stays "ab".
    EXPECT_EQ(form->log, (std::vector<std::string>{"form a", "edit a", "form b", "edit b", "form \r"}));
    EXPECT_EQ(form->Edit1->Text(), "ab");
    EXPECT_EQ(form->ActiveControl(), form->Memo1);  // wrapped round in tab order

    form->Edit1->SetFocus();
    ui::press_key(*form, VK_F3);
    EXPECT_EQ(form->log.back(), "F3");
}

TEST_F(Forms, EnterAndEscClickTheDefaultAndCancelButtons) {
    auto* form = ui::create<TF_Dialogo>(app_);
    form->B_OK->Default = true;
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    // Focus goes to the edit first, so Esc is not pressed on a button and has to find the one
    // marked Cancel. The steps are used one per ShowModal, in the order queued: Esc for the first,
    // Enter for the second.
    script_.expect_modal("F_Dialogo", [edit](TForm& f) {
        edit->SetFocus();
        ui::press_key(f, VK_ESCAPE);
    }).expect_modal("F_Dialogo", [](TForm& f) { ui::press_key(f, VK_RETURN); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->ShowModal(), mrOk);
    script_.verify();
}

TEST_F(Forms, FocusMovesFireExitAndEnter) {
    auto* form = ui::create<TF_Mensagem>(app_);
    std::vector<std::string> seen;
    form->Memo1->OnExit = [&](TObject*) { seen.push_back("exit memo"); };
    form->Edit1->OnEnter = [&](TObject*) { seen.push_back("enter edit"); };
    form->Edit1->OnExit = [&](TObject*) { seen.push_back("exit edit"); };
    form->Show();
    form->Memo1->SetFocus();
    form->Edit1->SetFocus();
    // Clearing the active control fires the exit of the edit with no enter to follow.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit memo", "enter edit", "exit edit"}));

    form->Edit1->SetEnabled(false);
    EXPECT_FALSE(form->Edit1->CanFocus());
    EXPECT_THROW(form->Edit1->SetFocus(), EInvalidOperation);
    form->Memo1->SetFocus();
    delete form->Memo1;  // a freed control is no longer the active one
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST(Keys, ShortcutTextRoundTrips) {
    const std::pair<TShortCut, const char*> cases[] = {
        {ShortCut(VK_RETURN, ssNone), "Enter"},
        {ShortCut('S', ssCtrl), "Ctrl+S"},
        {ShortCut(VK_F3, ssNone), "F3"},
        {ShortCut(VK_RETURN, ssAlt), "Alt+Enter"},
        {ShortCut(VK_DELETE, ssCtrl), "Ctrl+Del"},
    };
    for (const auto& [shortcut, text] : cases) {
        EXPECT_EQ(ShortCutToText(shortcut), text);
        EXPECT_EQ(TextToShortCut(text), shortcut) << text;
    }
    // Text with an unknown modifier gives 0 and does not throw.
    EXPECT_EQ(TextToShortCut("Hyper+Q"), 0);
}

TEST_F(Forms, CursorIsRestoredOnEveryPath) {
    try {
        ui::CursorScope wait(crSQLWait);
        EXPECT_EQ(Screen()->Cursor, crSQLWait);
        // The exception leaves the block while wait is alive, so its destructor has to put the
        // cursor back during unwinding, before the catch is entered.
        throw EDatabaseError("timeout");
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(Screen()->Cursor, crDefault);
}
