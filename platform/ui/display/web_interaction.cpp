#include "platform/ui/display/web_interaction.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"

namespace ui::display {

namespace {

// The answer of a dialog whose window was closed: Cancel, else No, else its only choice.
TModalResult closed_answer(const TMsgDlgButtons& buttons) {
    if (buttons.contains(mbCancel)) return mrCancel;
    if (buttons.contains(mbNo)) return mrNo;
    auto list = buttons.list();
    return list.empty() ? mrOk : result_of(list.front());
}

// The application of a modal form is watched while the form waits.
class Watch {
public:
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

WebInteraction::WebInteraction(Display& display, DisplayServer& server, Interaction& others)
    : display_(display), server_(server), others_(others) {}

TModalResult WebInteraction::message_dialog(const DialogRequest& request) {
    const int id = display_.open_dialog(request);
    struct Closing {
        Display& display;
        int id;
        ~Closing() { display.close_dialog(id); }
    } closing{display_, id};
    server_.serve_until([&] { return display_.dialog_answer(id) != mrNone; });
    const TModalResult answer = display_.dialog_answer(id);
    return answer != mrNone ? answer : closed_answer(request.buttons);
}

void WebInteraction::run_modal(TForm& form) {
    Watch watch(display_, form.Application());
    display_.touch();
    server_.serve_until([&] { return form.ModalResult() != mrNone; });
    if (form.ModalResult() != mrNone) return;
    // The display stopped: the form closes as its window would.
    if (refused_ == &form)
        throw EInvalidOperation("The display stopped and the form '" + form.Name + "' refuses to close");
    refused_ = &form;
    form.Close();
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
}

void WebInteraction::form_shown(TForm&) { display_.touch(); }

bool WebInteraction::file_dialog(FileDialogRequest& request) { return others_.file_dialog(request); }
bool WebInteraction::input_box(InputRequest& request) { return others_.input_box(request); }
void WebInteraction::report_preview(const PreviewRequest& request) { others_.report_preview(request); }
bool WebInteraction::print_dialog(PrintDialogRequest& request) { return others_.print_dialog(request); }

}  // namespace ui::display
