#pragma once
// The person at a terminal (the `veska` program), in the system's Portuguese: dialogs are
// printed and their answer is read from the input; a modal form lists its buttons, the edits
// one can type in (each named by its label) and its grids. The person picks a button by its
// number or caption; an edit by "e" and its number, then types the edit's new text (empty keeps
// it), or gives "name=text" at once: the text is typed key by key over what the edit shows and
// the edit is left with Tab, so its key rules and its exit run. "g" and a grid's number lists
// the grid's rows as it draws them; "g1 1,3-4" chooses rows 1, 3 and 4 of grid 1 (one row in
// a grid that keeps one); "g1 x 2" turns the tick of row 2 in a grid's check-box column. A
// button drawn as a picture is named by its hint; "c" and a number lists a drop-down list's
// items, "c1 2" chooses its second; "m" and a number picks an item of the form's menus. With
// `yes_to_all` (scripts) nothing is read: a question is answered Yes (or OK), a modal form
// clicks its default button or closes, file dialogs and input boxes take what they propose.
// The end of the input answers like `yes_to_all` would not: Cancel or No when offered.
#include <iosfwd>

#include "platform/ui/Interaction.h"

namespace ui {

class TerminalInteraction : public Interaction {
public:
    TerminalInteraction(std::istream& in, std::ostream& out, bool yes_to_all = false);

    void set_yes_to_all(bool value) { yes_to_all_ = value; }
    bool yes_to_all() const { return yes_to_all_; }

    TModalResult message_dialog(const DialogRequest& request) override;
    void run_modal(TForm& form) override;
    void form_shown(TForm& form) override;
    bool file_dialog(FileDialogRequest& request) override;
    bool input_box(InputRequest& request) override;
    void report_preview(const PreviewRequest& request) override;
    void beep() override;

private:
    bool read_line(std::string& line);
    std::istream& in_;
    std::ostream& out_;
    bool yes_to_all_;
};

// The process's terminal interaction (stdin and stdout): the default one.
TerminalInteraction& terminal_interaction();

}  // namespace ui
