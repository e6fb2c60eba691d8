#pragma once
// The Interaction seam: everything a person does with the screens goes through it. Tests
// install a ScriptedInteraction (the script plays the person; anything unexpected fails the
// test), `veska` a TerminalInteraction. The current interaction is process-wide.
#include <functional>
#include <string>

#include "platform/ui/DialogTypes.h"

class TForm;
namespace report {
struct Document;
}

namespace ui {

// A message dialog or message box on the screen.
struct DialogRequest {
    std::string text;
    std::string caption;
    TMsgDlgType type = mtInformation;
    TMsgDlgButtons buttons;
};

// An open or save dialog. The person may choose a file (FileName) or cancel.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string initial_dir;
    std::string default_ext;
    std::string file_name;  // proposed name in, chosen name out
};

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value;  // default in, typed text out
};

// The print dialog: the person chooses the pages and copies, or cancels.
struct PrintDialogRequest {
    bool allow_pages = false;  // the page-number selection is offered
    int min_page = 1;
    int max_page = 1;
    int from_page = 0;  // 0: every page
    int to_page = 0;
    int copies = 1;
};

// A report preview. The report layer fills in how to read its pages as text.
struct PreviewRequest {
    std::string title;
    std::function<int()> page_count;
    std::function<std::string(int page)> page_text;  // page from 1
    // The pages themselves, for a script that reads more than their text.
    const report::Document* document = nullptr;
    // Writes the pages to a file a person can open; returns the file's path.
    std::function<std::string()> save_file;
    // Prints the pages as the report's Print does (the current print sink); returns where
    // they went ("" when the sink does not say).
    std::function<std::string()> print;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // Answers a message dialog; the result is the modal result of the button chosen.
    virtual TModalResult message_dialog(const DialogRequest& request) = 0;
    // Acts as the person on a modal form: clicks, types, presses keys, until the form's
    // ModalResult is set. Called again when the form refused to close.
    virtual void run_modal(TForm& form) = 0;
    // A form was shown non-modally (the call returns at once).
    virtual void form_shown(TForm& /*form*/) {}
    // True when a file was chosen (request.file_name), false when cancelled.
    virtual bool file_dialog(FileDialogRequest& request) = 0;
    // True with request.value when confirmed, false when cancelled.
    virtual bool input_box(InputRequest& request) = 0;
    // The preview is open until this returns.
    virtual void report_preview(const PreviewRequest& request) = 0;
    // True when the person confirmed the print dialog (request holds the choices). The
    // default asks a plain OK/Cancel question, for interactions without a dialog of their own.
    virtual bool print_dialog(PrintDialogRequest& request);
    // The person opens a file the program wrote for them (an attachment's copy). The default
    // hands it to the desktop's opener (EInOutError when none can be started); a display in a
    // browser offers it to the page instead.
    virtual void open_file(const std::string& path);
    virtual void beep() {}
};

// The current interaction (the terminal one unless another was set).
Interaction& interaction();
// Installs an interaction (nullptr: back to the terminal one). Returns the previous one.
Interaction* set_interaction(Interaction* interaction);

// Installs an interaction for the lifetime of the scope.
class InteractionScope {
public:
    explicit InteractionScope(Interaction& interaction) : previous_(set_interaction(&interaction)) {}
    ~InteractionScope() { set_interaction(previous_); }
    InteractionScope(const InteractionScope&) = delete;
    InteractionScope& operator=(const InteractionScope&) = delete;

private:
    Interaction* previous_;
};

}  // namespace ui
