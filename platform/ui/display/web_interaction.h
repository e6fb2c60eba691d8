#pragma once
// The Interaction seam in the browser: a dialog shows in the page above every form until the
// person answers it (message dialogs, input boxes, print dialogs, open and save dialogs among
// the folders the host allows, report previews with their PDF); a modal form shows above the
// forms below, which take no action meanwhile, and the seam serves the person's actions until
// the form has a result. While it waits, the browser's requests run on this thread, the
// screens' one.
//
// When the display stops (the person ended `veska ui`), a waiting dialog is answered as a
// closed one (Cancel, else No, else its only choice; an input, print or file dialog is
// cancelled, a preview closed) and a modal form is closed as its window would be (Close,
// then mrCancel; a form that still refuses raises EInvalidOperation). A page that went away
// and comes back finds the same state.
#include <vector>

#include "platform/ui/Interaction.h"
#include "platform/ui/display/file_dialog.h"

namespace ui::display {

class Display;
class DisplayServer;

class WebInteraction : public Interaction {
public:
    // `folders`: where open and save dialogs may choose a file (and nowhere else).
    WebInteraction(Display& display, DisplayServer& server, std::vector<AllowedFolder> folders = {});

    TModalResult message_dialog(const DialogRequest& request) override;
    void run_modal(TForm& form) override;
    void form_shown(TForm& form) override;
    bool file_dialog(FileDialogRequest& request) override;
    bool input_box(InputRequest& request) override;
    void report_preview(const PreviewRequest& request) override;
    bool print_dialog(PrintDialogRequest& request) override;
    // The file offered to the page as a download; the desktop's opener of this machine is not
    // the person's, who works in the browser.
    void open_file(const std::string& path) override;

private:
    // Serves until the dialog is answered; mrNone when the display stopped first.
    TModalResult wait(int dialog);

    Display& display_;
    DisplayServer& server_;
    std::vector<AllowedFolder> folders_;
    TForm* refused_ = nullptr;  // a form that refused to close after the display stopped
};

}  // namespace ui::display
