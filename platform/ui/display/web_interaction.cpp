/*
 * Puts the program's questions to the person through the display and blocks the caller by running
 * the server loop on the calling thread. Dialogs go through wait(), which gives back the answer,
 * or mrNone when the loop ended without one; the callers turn that into a refusal of their own. A
 * modal form has no dialog id, so its own ModalResult ends the loop instead.
 */
#include "platform/ui/display/web_interaction.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"
#include "platform/ui/display/page_dialogs.h"

namespace ui::display {

namespace {

// The answer of a dialog whose window was closed: Cancel, else No, else its only choice.
TModalResult closed_answer(const TMsgDlgButtons& buttons) {
    // With Yes and No a closed window answers mrNo; with OK alone both tests fail and the first
    // button decides. An empty set still gives mrOk, so the caller is not handed mrNone.
    if (buttons.contains(mbCancel)) return mrCancel;
    if (buttons.contains(mbNo)) return mrNo;
    auto list = buttons.list();
    return list.empty() ? mrOk : result_of(list.front());
}

// The application of a modal form is watched while the form waits.
class Watch {
public:
    // `app` may be null, for a form without an application; both ends then do nothing.
    Watch(Display& display, TApplication* app) : display_(display), app_(app) {
        if (app_) display_.watch(*app_);
    }
    ~Watch() {
        if (app_) display_.unwatch(*app_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    Display& display_;
    TApplication* app_;
};

}  // namespace

WebInteraction::WebInteraction(Display& display, DisplayServer& server, std::vector<AllowedFolder> folders)
    : display_(display), server_(server), folders_(std::move(folders)) {}

TModalResult WebInteraction::wait(int id) {
    // A guard, so the dialog is also closed when serving throws. The returned answer is read
    // before the destructor runs, while the dialog still exists.
    struct Closing {
        Display& display;
        int id;
        ~Closing() { display.close_dialog(id); }
    } closing{display_, id};
    server_.serve_until([&] { return display_.dialog_answer(id) != mrNone; });
    return display_.dialog_answer(id);
}

TModalResult WebInteraction::message_dialog(const DialogRequest& request) {
    const TModalResult answer = wait(display_.open_dialog(request));
    return answer != mrNone ? answer : closed_answer(request.buttons);
}

void WebInteraction::run_modal(TForm& form) {
    Watch watch(display_, form.Application());
    display_.touch();
    server_.serve_until([&] { return form.ModalResult() != mrNone; });
    // serve_until also returns when the display stops, so the result is tested again.
    if (form.ModalResult() != mrNone) return;
    // The display stopped: the form closes as its window would.
    if (refused_ == &form)
        throw EInvalidOperation("A tela foi encerrada e a janela '" + form.Name + "' não aceita fechar");
    // Noted before Close, so that a second wait on the same form that again ends without a result
    // throws above.
    refused_ = &form;
    form.Close();
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
}

void WebInteraction::form_shown(TForm&) { display_.touch(); }

bool WebInteraction::file_dialog(FileDialogRequest& request) {
    // The choice is made on a copy: a cancelled dialog leaves the request as it was.
    FileDialogRequest chosen = request;
    // Both mrCancel and the mrNone of a stopped display count as a refusal here.
    if (wait(display_.open_dialog(std::make_shared<FileDialog>(chosen, folders_))) != mrOk) return false;
    request.file_name = chosen.file_name;
    return true;
}

bool WebInteraction::input_box(InputRequest& request) {
    InputRequest typed = request;
    if (wait(display_.open_dialog(std::make_shared<InputDialog>(typed))) != mrOk) return false;
    request.value = typed.value;
    return true;
}

void WebInteraction::report_preview(const PreviewRequest& request) {
    wait(display_.open_dialog(std::make_shared<PreviewDialog>(request)));
}

bool WebInteraction::print_dialog(PrintDialogRequest& request) {
    PrintDialogRequest chosen = request;
    if (wait(display_.open_dialog(std::make_shared<PrintDialog>(chosen))) != mrOk) return false;
    // The whole request is taken over, where the file and input dialogs bring back one field.
    request = chosen;
    return true;
}

void WebInteraction::open_file(const std::string& path) {
    wait(display_.open_dialog(std::make_shared<DownloadDialog>(path)));
}

}  // namespace ui::display
