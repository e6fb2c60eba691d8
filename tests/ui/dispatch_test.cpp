/*
 * Checks where an error thrown inside an event handler ends up and under which context the handler
 * runs. A click runs OnClick; at the outermost event an Abort is dropped and other errors go to
 * the application's OnException, or to an error dialog when there is none. Clicks nested in
 * another handler or in a host call pass the error on to their caller instead. The fixture's
 * handler records message, sender and context, and a failure of the test script passes through
 * without being recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

// A form with two buttons, so that the handler of one can click the other. Its Name is what the
// script matches when the form is shown modally.
class TF_Tela : public TForm {
public:
    explicit TF_Tela(TComponent* owner) : TForm(owner) {
        Name = "F_Tela";
        B_Grava = new TSpeedButton(this);
        B_Grava->Name = "B_Grava";
        B_Grava->SetParent(this);
        B_Sair = new TSpeedButton(this);
        B_Sair->Name = "B_Sair";
        B_Sair->SetParent(this);
    }
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
};

class Dispatch : public UiTest {
protected:
    // The handler notes the context's name while it runs, because the context is switched back
    // once the click is over. An entry in `handled` reads like EDatabaseError: lost, class name
    // first.
    Dispatch() {
        form = ui::create<TF_Tela>(app_);
        app_->OnException = [this](TObject* sender, const Exception& e) {
            handled.push_back(std::string(e.ClassName()) + ": " + e.Message);
            senders.push_back(sender);
            handler_context = core::current_context().name;
        };
    }
    TF_Tela* form;
    std::vector<std::string> handled;
    std::vector<TObject*> senders;
    std::string handler_context;
};

}  // namespace

TEST_F(Dispatch, SilentAbortIsDroppedAndOtherErrorsReachTheHandler) {
    // `raise` is what the click handler does, and `expected` is the whole of `handled` afterwards.
    // A standard exception arrives as a plain Exception carrying its what() text, and the last
    // case makes sure that a quiet click records nothing.
    struct Case {
        std::function<void()> raise;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {[] { Abort(); }, {}},
        {[] { throw EDatabaseError("ORA-00942: table or view does not exist"); },
         {"EDatabaseError: ORA-00942: table or view does not exist"}},
        {[] { throw std::runtime_error("disk full"); }, {"Exception: disk full"}},
        {[] {}, {}},
    };
    for (const Case& c : cases) {
        // Emptied for a new case, so messages of the case before cannot count. `senders` keeps
        // growing and is checked after the loop.
        handled.clear();
        form->B_Grava->OnClick = [&](TObject*) { c.raise(); };
        form->B_Grava->Click();
        EXPECT_EQ(handled, c.expected);
    }
    // Calling back() on an empty vector is undefined, so the test stops here if no error was
    // recorded.
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.back(), form->B_Grava);
}

TEST_F(Dispatch, HandlerRunsUnderThePluginsContext) {
    core::Context host;
    host.name = "host";
    core::ContextScope host_scope(host);  // the event arrives from the host's loop
    std::string during_click;
    form->B_Grava->OnClick = [&](TObject*) {
        during_click = core::current_context().name;
        throw EConvertError("'x' is not a valid integer value");
    };
    form->B_Grava->Click();
    EXPECT_EQ(during_click, "plugin");
    EXPECT_EQ(handler_context, "plugin");
    // The host's context must be back even though the click handler ended with an exception.
    EXPECT_EQ(core::current_context().name, "host");
}

TEST_F(Dispatch, FormWithoutOwnerKeepsThePluginWhereItWasCreated) {
    // With no owner to ask, the form has to remember the context that was current at its creation.
    // It is therefore created before the host's scope begins.
    TF_Tela* lookup = ui::create<TF_Tela>(nullptr);  // as a bank lookup creates its list
    core::Context host;
    host.name = "host";
    core::ContextScope host_scope(host);
    std::string during_click;
    lookup->B_Grava->OnClick = [&](TObject*) { during_click = core::current_context().name; };
    lookup->B_Grava->Click();
    EXPECT_EQ(during_click, "plugin");
    // No owner will delete this form, so the test frees it itself.
    lookup->Free();
}

// A handler that clicks another button sees that button's error, as a direct call would:
// the code after the click does not run, and the error is handled once.
TEST_F(Dispatch, NestedClickPropagatesToTheCallingHandler) {
    bool after_nested = false;
    form->B_Grava->OnClick = [](TObject*) { Abort(); };
    form->B_Sair->OnClick = [&](TObject*) {
        form->B_Grava->Click();
        after_nested = true;
    };
    // The Abort leaves the inner click, skips the rest of this button's handler and is dropped at
    // the outer click.
    form->B_Sair->Click();
    EXPECT_FALSE(after_nested);
    EXPECT_TRUE(handled.empty());

    form->B_Grava->OnClick = [](TObject*) { throw EDatabaseError("lost"); };
    form->B_Sair->Click();
    EXPECT_FALSE(after_nested);
    // The error passes through two clicks but is recorded once, at the outer one.
    EXPECT_EQ(handled, (std::vector<std::string>{"EDatabaseError: lost"}));
}

// Inside a call from the host, a programmatic click is part of the call: its error leaves it.
TEST_F(Dispatch, ErrorsOfAHostCallLeaveTheCall) {
    form->B_Grava->OnClick = [](TObject*) { throw EDatabaseError("ORA-01017"); };
    {
        // While this scope lives, a click made by code does not count as an outermost event, so
        // its error is thrown at the caller and bypasses OnException.
        ui::CallScope call(context_);
        EXPECT_THROW(form->B_Grava->Click(), EDatabaseError);
        // A modal form it opens takes the person's clicks as events again.
        script_.expect_modal("F_Tela", [this](TForm& f) {
            form->B_Grava->Click();
            f.Close();
        });
        // The error inside the modal form goes to the handler and does not end ShowModal; Close
        // does, which gives mrCancel.
        EXPECT_EQ(form->ShowModal(), mrCancel);
    }
    // Two clicks threw the same error, but the first left through the host call, so just the click
    // inside the modal form is recorded.
    EXPECT_EQ(handled, (std::vector<std::string>{"EDatabaseError: ORA-01017"}));
    script_.verify();
}

TEST_F(Dispatch, WithoutHandlerTheErrorIsShownWithAFinalPeriod) {
    app_->OnException = nullptr;
    app_->Title = "Brevant";
    // A period is added to the first message, which lacks one, and not doubled on the second,
    // which already ends with it.
    script_.expect_dialog(ui::Exactly("Valor inválido."), mtError, mrOk)
        .expect_dialog(ui::Exactly("Arquivo gerado."), mtError, mrOk);
    form->B_Grava->OnClick = [](TObject*) { throw EConvertError("Valor inválido"); };
    form->B_Grava->Click();
    form->B_Grava->OnClick = [](TObject*) { throw EConvertError("Arquivo gerado."); };
    form->B_Grava->Click();
    script_.verify();
    EXPECT_EQ(script_.dialogs().front().caption, "Brevant");
}

TEST_F(Dispatch, FailingHandlerShowsItsOwnErrorInstead) {
    // The error thrown by the handler takes the place of the one it was given: the dialog says no
    // connection, with the period added, and the word original is not shown.
    app_->OnException = [](TObject*, const Exception&) { throw EDatabaseError("no connection"); };
    script_.expect_dialog(ui::Exactly("no connection."), mtError, mrOk);
    form->B_Grava->OnClick = [](TObject*) { throw EDatabaseError("original"); };
    form->B_Grava->Click();
    script_.verify();
}

TEST_F(Dispatch, ScriptFailureIsNeverHandled) {
    // No step is queued, so MessageDlg throws a ScriptFailure inside the click. Dispatch must let
    // it through to the test, because a handled one would look like an ordinary program error.
    form->B_Grava->OnClick = [](TObject*) { MessageDlg("Unexpected", mtInformation, {mbOK}); };
    EXPECT_THROW(form->B_Grava->Click(), ui::ScriptFailure);
    EXPECT_TRUE(handled.empty());
}

TEST_F(Dispatch, PersonCannotClickDisabledOrHiddenControls) {
    // Counts clicks that really reach OnClick: the two refused ones add nothing, the program's
    // click on the disabled button makes 1, and the person's click once it is enabled again makes
    // 2.
    int clicks = 0;
    form->B_Grava->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_THROW(ui::click(*form->B_Grava), EInvalidOperation);  // the form is not shown
    form->Show();
    form->B_Grava->SetEnabled(false);
    EXPECT_THROW(ui::click(*form->B_Grava), EInvalidOperation);
    form->B_Grava->Click();  // the program's own click still fires, as on the platform
    EXPECT_EQ(clicks, 1);
    form->B_Grava->SetEnabled(true);
    ui::click(*form->B_Grava);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Dispatch, ErrorsOfCreateAndDestroyHandlersGoToTheHandler) {
    auto* module_form = new TF_Tela(app_);
    module_form->OnDestroy = [](TObject*) { throw EDatabaseError("close failed"); };
    // Free returns normally although OnDestroy throws, and the error is found in `handled`
    // instead.
    module_form->Free();
    EXPECT_EQ(handled, (std::vector<std::string>{"EDatabaseError: close failed"}));
}
