#pragma once
// The Interaction seam in the browser: a message dialog shows in the page above every form
// until the person answers it; a modal form shows above the forms below, which take no action
// meanwhile, and the seam serves the person's actions until the form has a result. While it
// waits, the browser's requests run on this thread, the screens' one.
//
// When the display stops (the person ended `veska ui`), a waiting dialog is answered as a
// closed one (Cancel, else No, else its only choice) and a modal form is closed as its window
// would be (Close, then mrCancel; a form that still refuses raises EInvalidOperation). A page that went away and comes back finds the same state.
//
// Open and save dialogs, input boxes, print dialogs and report previews are not drawn in the
// page yet: they go to the interaction given as `others` (the terminal where veska runs).
#include "platform/ui/Interaction.h"

namespace ui::display {

class Display;
class DisplayServer;

class WebInteraction : public Interaction {
public:
    WebInteraction(Display& display, DisplayServer& server, Interaction& others);

    TModalResult message_dialog(const DialogRequest& request) override;
    void run_modal(TForm& form) override;
    void form_shown(TForm& form) override;
    bool file_dialog(FileDialogRequest& request) override;
    bool input_box(InputRequest& request) override;
    void report_preview(const PreviewRequest& request) override;
    bool print_dialog(PrintDialogRequest& request) override;

private:
    Display& display_;
    DisplayServer& server_;
    Interaction& others_;
    TForm* refused_ = nullptr;  // a form that refused to close after the display stopped
};

}  // namespace ui::display
