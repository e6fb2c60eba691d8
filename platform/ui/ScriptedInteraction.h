#pragma once
// The person of a test: a queue of expected steps. Each dialog, modal form, file dialog,
// input box or preview that the code opens must be the next expected step, or the script
// fails with ui::ScriptFailure (also when a dialog's answer is not one of its buttons, or a
// modal form is left open). The failure is kept too, so that verify() reports it even when
// the code under test swallowed the exception.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Interaction.h"

namespace ui {

// A failed script: never an Exception of the platform, so handlers do not take it.
class ScriptFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// How a step matches a text: the whole text (a plain string), or a part of it.
struct TextMatch {
    TextMatch() = default;
    TextMatch(std::string t, bool w = true) : text(std::move(t)), whole(w) {}
    TextMatch(const char* t) : text(t), whole(true) {}
    std::string text;
    bool whole = true;
    bool matches(const std::string& actual) const;
    std::string describe() const;
};
inline TextMatch Exactly(std::string text) { return {std::move(text), true}; }
inline TextMatch Containing(std::string text) { return {std::move(text), false}; }

class ScriptedInteraction : public Interaction {
public:
    ScriptedInteraction() = default;

    // A message dialog whose text matches; answered with `answer` (one of its buttons).
    ScriptedInteraction& expect_dialog(TextMatch text, TModalResult answer = mrOk);
    ScriptedInteraction& expect_dialog(TextMatch text, TMsgDlgType type, TModalResult answer);
    // The same, with `meanwhile` run while the dialog is open, before its answer returns: what
    // another user does at that moment.
    ScriptedInteraction& expect_dialog(TextMatch text, TMsgDlgType type, TModalResult answer,
                                       std::function<void()> meanwhile);
    // A modal form, by class name or component name; `actions` play the person and must
    // leave a ModalResult set (a Close() sets mrCancel).
    ScriptedInteraction& expect_modal(const std::string& form,
                                      std::function<void(TForm&)> actions);
    // A file dialog: choose `path`, or cancel with std::nullopt. `check` may look at it.
    ScriptedInteraction& expect_file_dialog(std::optional<std::string> path,
                                            std::function<void(const FileDialogRequest&)> check = {});
    // An input box whose prompt matches: type `answer`, or cancel with std::nullopt.
    ScriptedInteraction& expect_input(TextMatch prompt, std::optional<std::string> answer);
    // A report preview; `look` reads it while it is open.
    ScriptedInteraction& expect_preview(std::function<void(const PreviewRequest&)> look = {});
    // The print dialog: confirm (after `choose` set the pages or copies) or cancel.
    ScriptedInteraction& expect_print_dialog(bool confirm,
                                             std::function<void(PrintDialogRequest&)> choose = {});

    TModalResult message_dialog(const DialogRequest& request) override;
    void run_modal(TForm& form) override;
    void form_shown(TForm& form) override;
    bool file_dialog(FileDialogRequest& request) override;
    bool input_box(InputRequest& request) override;
    void report_preview(const PreviewRequest& request) override;
    bool print_dialog(PrintDialogRequest& request) override;
    void beep() override { ++beeps_; }

    // Every dialog shown, in order, and the names of forms shown non-modally.
    const std::vector<DialogRequest>& dialogs() const { return dialogs_; }
    const std::vector<std::string>& shown_forms() const { return shown_forms_; }
    int beeps() const { return beeps_; }
    // Steps not yet met.
    size_t pending() const { return steps_.size(); }
    // ScriptFailure when a failure happened (even if swallowed) or steps are left.
    void verify() const;

private:
    enum class Kind { Dialog, Modal, FileDialog, Input, Preview, PrintDialog };
    struct Step {
        Kind kind;
        TextMatch text;
        std::optional<TMsgDlgType> type;
        TModalResult answer = mrNone;
        std::string form;
        std::function<void(TForm&)> actions;
        std::optional<std::string> value;
        std::function<void(const FileDialogRequest&)> file_check;
        std::function<void(const PreviewRequest&)> preview_look;
        std::function<void(PrintDialogRequest&)> print_choose = {};
        std::function<void()> meanwhile = {};
        std::string describe() const;
    };
    Step next(Kind kind, const std::string& what);
    [[noreturn]] void fail(const std::string& message);

    std::deque<Step> steps_;
    std::vector<DialogRequest> dialogs_;
    std::vector<std::string> shown_forms_;
    std::vector<std::string> failures_;
    int beeps_ = 0;
};

}  // namespace ui
