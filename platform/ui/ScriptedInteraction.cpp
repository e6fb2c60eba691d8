/*
 * Plays the person from a queue of steps. The expect_ methods append steps, and each dialog, modal
 * form or preview that opens takes the front one through next, compares it with the request and
 * then answers or runs the step's callback. Steps must be queued in the order the windows open,
 * including those opened from inside a callback. Mismatches go through fail, which both records
 * and throws, and verify at the end reports a recorded failure or leftover steps.
 */
#include "platform/ui/ScriptedInteraction.h"

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

std::string form_label(const TForm& form) {
    return "'" + form.Name + "' (" + form.ClassName() + ")";
}

// What the form's visible memos show (an error window's message), so that a script failing on a
// form it did not expect says what the form was telling.
std::string memo_text(const TComponent& root) {
    std::string out;
    for (const TComponent* c : root.components()) {
        if (auto* memo = dynamic_cast<const TCustomMemo*>(c); memo && memo->Reachable() && !memo->Text().empty())
            out += (out.empty() ? "" : " | ") + memo->Text();
        const std::string inner = memo_text(*c);
        if (!inner.empty()) out += (out.empty() ? "" : " | ") + inner;
    }
    return out;
}

std::string buttons_text(const TMsgDlgButtons& buttons) {
    std::string out;
    for (TMsgDlgBtn b : buttons.list()) {
        if (!out.empty()) out += ", ";
        // Drops the '&' accelerator marks, so the message shows plain captions.
        out += StringReplace(button_caption(b), "&", "");
    }
    return "[" + out + "]";
}

}  // namespace

// A partial match is case-sensitive: Containing("salvo") accepts "Registro salvo" but not "Salvo".
bool TextMatch::matches(const std::string& actual) const {
    return whole ? actual == text : actual.find(text) != std::string::npos;
}

std::string TextMatch::describe() const {
    return (whole ? "\"" : "text containing \"") + text + "\"";
}

std::string ScriptedInteraction::Step::describe() const {
    switch (kind) {
        case Kind::Dialog: return "a dialog " + text.describe();
        case Kind::Modal: return "the modal form " + form;
        case Kind::FileDialog: return "a file dialog";
        case Kind::Input: return "an input box " + text.describe();
        case Kind::Preview: return "a report preview";
        case Kind::PrintDialog: return "the print dialog";
    }
    return "?";
}

void ScriptedInteraction::fail(const std::string& message) {
    // Recorded before the throw, because the code under test may catch the exception; verify then
    // still finds the message.
    failures_.push_back(message);
    throw ScriptFailure(message);
}

ScriptedInteraction::Step ScriptedInteraction::next(Kind kind, const std::string& what) {
    // fail does not return, so front() below is reached only with a step in the queue.
    if (steps_.empty()) fail("Unexpected " + what + ": the script has no more steps");
    if (steps_.front().kind != kind)
        fail("Unexpected " + what + ": the script expected " + steps_.front().describe());
    // The step leaves the queue before its caller compares texts or runs callbacks. A callback
    // that opens another dialog therefore meets the following step, and a text mismatch still uses
    // its step up, while a wrong kind leaves it queued.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

ScriptedInteraction& ScriptedInteraction::expect_dialog(TextMatch text, TModalResult answer) {
    // The initializers follow the order of Step's fields, so a field inserted in the middle shifts
    // the values in every expect_ method. The empty type means that message_dialog accepts any
    // dialog type.
    Step s{Kind::Dialog, std::move(text), std::nullopt, answer, {}, {}, {}, {}, {}};
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_dialog(TextMatch text, TMsgDlgType type,
                                                        TModalResult answer) {
    Step s{Kind::Dialog, std::move(text), type, answer, {}, {}, {}, {}, {}};
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_dialog(TextMatch text, TMsgDlgType type, TModalResult answer,
                                                        std::function<void()> meanwhile) {
    expect_dialog(std::move(text), type, answer);
    // back() is the step that the call above has just appended.
    steps_.back().meanwhile = std::move(meanwhile);
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_modal(const std::string& form,
                                                       std::function<void(TForm&)> actions) {
    Step s{Kind::Modal, {}, std::nullopt, mrNone, form, std::move(actions), {}, {}, {}};
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_file_dialog(
    std::optional<std::string> path, std::function<void(const FileDialogRequest&)> check) {
    // The value field carries the chosen path here and the typed text in expect_input; in both,
    // std::nullopt means cancel, and an empty string still confirms.
    Step s{Kind::FileDialog, {}, std::nullopt, mrNone, {}, {}, std::move(path), std::move(check), {}};
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_input(TextMatch prompt,
                                                       std::optional<std::string> answer) {
    Step s{Kind::Input, std::move(prompt), std::nullopt, mrNone, {}, {}, std::move(answer), {}, {}};
    steps_.push_back(std::move(s));
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expect_preview(
    std::function<void(const PreviewRequest&)> look) {
    Step s{Kind::Preview, {}, std::nullopt, mrNone, {}, {}, {}, {}, std::move(look)};
    steps_.push_back(std::move(s));
    return *this;
}

TModalResult ScriptedInteraction::message_dialog(const DialogRequest& request) {
    // Logged before any check, so dialogs() also lists a dialog that the script rejects.
    dialogs_.push_back(request);
    const std::string what = "dialog " + type_name(request.type) + " \"" + request.text + "\" " +
                             buttons_text(request.buttons);
    Step step = next(Kind::Dialog, what);
    if (!step.text.matches(request.text))
        fail("Unexpected " + what + ": the script expected " + step.describe());
    if (step.type && *step.type != request.type)
        fail("Unexpected " + what + ": the script expected a " + type_name(*step.type));
    // The answer must come from a button actually offered: with OK and Cancel on the dialog, a
    // scripted mrYes fails instead of returning a result the person could not give.
    for (TMsgDlgBtn b : request.buttons.list())
        if (result_of(b) == step.answer) {
            if (step.meanwhile) step.meanwhile();
            return step.answer;
        }
    fail("The script answers " + what + " with modal result " + IntToStr(step.answer) +
         ", which none of its buttons gives");
}

void ScriptedInteraction::run_modal(TForm& form) {
    const std::string shows = memo_text(form);
    const std::string what = "modal form " + form_label(form) + (shows.empty() ? "" : " showing \"" + shows + "\"");
    Step step = next(Kind::Modal, what);
    // The step may give the class name, compared exactly, or the component name, compared without
    // regard to case.
    if (form.ClassName() != step.form && !SameText(form.Name, step.form))
        fail("Unexpected " + what + ": the script expected " + step.describe());
    if (step.actions) step.actions(form);
    // Returning with mrNone would leave the form open with nobody to close it. Each call takes one
    // step, so a form that is run again needs another expect_modal.
    if (form.ModalResult() == mrNone)
        fail("The script left the " + what + " open: its actions set no ModalResult");
}

void ScriptedInteraction::form_shown(TForm& form) {
    // Non-modal forms are only recorded and take no step, by class name when they have no
    // component name.
    shown_forms_.push_back(form.Name.empty() ? form.ClassName() : form.Name);
}

bool ScriptedInteraction::file_dialog(FileDialogRequest& request) {
    Step step = next(Kind::FileDialog, "file dialog \"" + request.title + "\"");
    // The check runs even when the step cancels; after a cancel this method leaves file_name as it
    // was.
    if (step.file_check) step.file_check(request);
    if (!step.value) return false;
    request.file_name = *step.value;
    return true;
}

bool ScriptedInteraction::input_box(InputRequest& request) {
    const std::string what = "input box \"" + request.prompt + "\"";
    Step step = next(Kind::Input, what);
    // Only the prompt is compared; the caption plays no part.
    if (!step.text.matches(request.prompt))
        fail("Unexpected " + what + ": the script expected " + step.describe());
    if (!step.value) return false;
    request.value = *step.value;
    return true;
}

void ScriptedInteraction::report_preview(const PreviewRequest& request) {
    Step step = next(Kind::Preview, "report preview \"" + request.title + "\"");
    // The preview is a window of its own: what the person does in it meanwhile are events
    // of the message loop again.
    ModalLevel level;
    // The preview counts as open during this call, since level is destroyed only when the method
    // returns.
    if (step.preview_look) step.preview_look(request);
}

ScriptedInteraction& ScriptedInteraction::expect_print_dialog(
    bool confirm, std::function<void(PrintDialogRequest&)> choose) {
    // Confirm or cancel is stored as mrOk or mrCancel, which print_dialog turns back into a bool.
    Step s{Kind::PrintDialog, {}, std::nullopt, confirm ? mrOk : mrCancel, {}, {}, {}, {}, {}, std::move(choose)};
    steps_.push_back(std::move(s));
    return *this;
}

bool ScriptedInteraction::print_dialog(PrintDialogRequest& request) {
    Step step = next(Kind::PrintDialog, "print dialog");
    // Runs for a cancelling step as well, so its changes to the request remain although the result
    // is false.
    if (step.print_choose) step.print_choose(request);
    return step.answer == mrOk;
}

void ScriptedInteraction::verify() const {
    // Failures come before leftover steps, since a failed script usually stops early and leaves
    // some. The first one is reported, as later ones may just follow from it.
    if (!failures_.empty()) throw ScriptFailure(failures_.front());
    if (!steps_.empty())
        throw ScriptFailure("The script still expects " + steps_.front().describe() + " (" +
                            IntToStr(static_cast<int64_t>(steps_.size())) + " step(s) not met)");
}

}  // namespace ui
