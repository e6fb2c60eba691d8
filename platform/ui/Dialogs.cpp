/*
 * Packs the arguments or fields of each dialog into a request and hands it to the current
 * interaction, which answers through the return value or by changing the request. Input, file and
 * print dialogs copy the answer back only after confirmation, so a cancel leaves the caller's
 * values as they were.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"

TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int /*help_context*/) {
    // An empty set would leave nothing to press, so it becomes a lone OK.
    if (buttons.empty()) buttons = {mbOK};
    return ui::interaction().message_dialog({msg, ui::dialog_caption(type), type, buttons});
}

void ShowMessage(const std::string& msg) {
    TApplication* app = core::current_context().application;
    std::string caption = app ? app->Title : core::current_context().name;
    ui::interaction().message_dialog({msg, caption, mtCustom, {mbOK}});
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value) {
    std::string value = default_value;
    // A confirmed empty text is returned as empty; only a cancel brings the default back.
    return InputQuery(caption, prompt, value) ? value : default_value;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    ui::InputRequest request{caption, prompt, value};
    if (!ui::interaction().input_box(request)) return false;
    value = request.value;
    return true;
}

void Beep() { ui::interaction().beep(); }

bool TOpenDialog::Execute() {
    // Saving() is virtual, so TSaveDialog reuses this method and differs only in that flag.
    ui::FileDialogRequest request{Saving(), Title, Filter, InitialDir, DefaultExt, FileName};
    if (!ui::interaction().file_dialog(request)) return false;
    FileName = request.file_name;
    return true;
}

bool TPrintDialog::Execute() {
    ui::PrintDialogRequest request;
    request.allow_pages = AllowPages;
    request.min_page = MinPage;
    request.max_page = MaxPage;
    request.from_page = FromPage;
    request.to_page = ToPage;
    request.copies = Copies;
    if (!ui::interaction().print_dialog(request)) return false;
    FromPage = request.from_page;
    ToPage = request.to_page;
    Copies = request.copies;
    return true;
}
