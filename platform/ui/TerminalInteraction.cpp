/*
 * Plays dialogs and forms as text: it prints what a person would see, reads answers line by line
 * and turns them into clicks, choices and typing on the real controls. For a modal form, helpers
 * collect the buttons, edits, drop-down lists, grids and menu items that can be used; the loop
 * numbers them, acts on the answer, then collects them again, because an action may change what is
 * reachable. The dialogs share the two streams and the yes_to_all flag, which makes them take a
 * default answer instead of reading. End of input closes a form and ends a dialog without asking
 * again.
 */
#include "platform/ui/TerminalInteraction.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/person_choices.h"
#include "platform/ui/terminal_grids.h"

namespace ui {

namespace {

std::string plain(const std::string& caption) { return StringReplace(caption, "&", ""); }

// The answer taken without asking: Yes, else OK, else the first button.
TModalResult positive_answer(const TMsgDlgButtons& buttons) {
    if (buttons.contains(mbYes)) return mrYes;
    if (buttons.contains(mbOK)) return mrOk;
    auto list = buttons.list();
    return list.empty() ? mrOk : result_of(list.front());
}

// The answer of a closed input: Cancel, else No, else the only other choice.
TModalResult closing_answer(const TMsgDlgButtons& buttons) {
    if (buttons.contains(mbCancel)) return mrCancel;
    if (buttons.contains(mbNo)) return mrNo;
    return positive_answer(buttons);
}

// What names a button for the person: its caption, else its hint (a button drawn as a picture).
std::string button_name(const TControl& button) {
    const std::string caption = Trim(plain(button.Caption));
    return caption.empty() ? Trim(button.Hint) : caption;
}

// The controls of a form a person can click, in creation order.
std::vector<TControl*> clickable(TForm& form) {
    std::vector<TControl*> out;
    // The walk goes down into a component whether or not it was kept, so buttons owned by deeper
    // components are found too. A button with neither caption nor hint is left out, as there would
    // be nothing to print for it.
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            auto* control = dynamic_cast<TControl*>(child);
            if (control && (dynamic_cast<TButton*>(control) || dynamic_cast<TSpeedButton*>(control)) &&
                control->Reachable() && !button_name(*control).empty())
                out.push_back(control);
            walk(*child);
        }
    };
    walk(form);
    return out;
}

// The drop-down lists of a form a person can choose in (reachable, not read-only), in
// creation order: combos and lookup combos.
std::vector<TWinControl*> choosable(TForm& form) {
    std::vector<TWinControl*> out;
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            if (auto* combo = dynamic_cast<TCustomComboBox*>(child); combo && combo->Reachable() && !combo->ReadOnly)
                out.push_back(combo);
            else if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(child);
                     lookup && lookup->Reachable() && !lookup->ReadOnly)
                out.push_back(lookup);
            walk(*child);
        }
    };
    walk(form);
    return out;
}

// The texts a drop-down list offers, in its order.
std::vector<std::string> choice_items(TWinControl& list) {
    std::vector<std::string> out;
    if (auto* combo = dynamic_cast<TCustomComboBox*>(&list)) {
        for (int i = 0; i < combo->Items.Count(); ++i) out.push_back(combo->Items[i]);
        return out;
    }
    // A reference cast throws std::bad_cast on any other kind of control, so the list must be one
    // that choosable returns.
    auto& lookup = dynamic_cast<TDBLookupComboBox&>(list);
    TDataSet* rows = lookup.ListSource ? lookup.ListSource->DataSet() : nullptr;
    // No source, no data set, a closed one or an unknown field leaves this null, and the loop
    // below then gives no items.
    TField* shown = rows && rows->Active() ? rows->FindField(lookup.ListField) : nullptr;
    for (int r = 1; shown && r <= rows->RowsUpTo(r); ++r) rows->ReadRow(r, [&] { out.push_back(shown->AsString()); });
    return out;
}

std::string choice_text(TWinControl& list) {
    if (auto* combo = dynamic_cast<TCustomComboBox*>(&list)) return combo->Text();
    return dynamic_cast<TDBLookupComboBox&>(list).Text();
}

// The item chosen as a person does: the click on the list moves the focus to it (the exit of
// the control left runs, and may keep the focus), then the item.
void choose_item(TForm& form, TWinControl& list, const std::string& item) {
    if (auto* combo = dynamic_cast<TCustomComboBox*>(&list)) {
        choose(*combo, item);
        return;
    }
    auto& lookup = dynamic_cast<TDBLookupComboBox&>(list);
    dispatch(&form, [&] {
        if (lookup.CanFocus()) lookup.SetFocus();
        if (form.ActiveControl() != &lookup) return;
        lookup.SelectText(item);
    });
}

// The items of the form's own menus that a person can pick, with their shortcuts.
std::vector<TMenuItem*> menu_items(TForm& form) {
    std::vector<TMenuItem*> out;
    std::function<void(TMenuItem&)> walk = [&](TMenuItem& item) {
        // A hidden or disabled item is skipped before its children are looked at, so its whole
        // submenu goes with it. An item with children is a heading and is not listed itself; a "-"
        // is a separator line.
        for (int i = 0; i < item.Count(); ++i) {
            TMenuItem* child = item.Items(i);
            if (!child->Visible || !child->Enabled) continue;
            if (child->Count() > 0) walk(*child);
            else if (!plain(child->Caption).empty() && child->Caption != "-") out.push_back(child);
        }
    };
    // The main menu comes first and the popup menu after it, in one list, so the m numbers run on
    // across both.
    if (form.Menu) walk(form.Menu->Items());
    if (form.PopupMenu) walk(form.PopupMenu->Items());
    return out;
}

// The edits of a form a person can type in (reachable, not read-only), in creation order.
std::vector<TCustomEdit*> typeable(TForm& form) {
    std::vector<TCustomEdit*> out;
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            // Memos are TCustomEdits too, so they are offered for typing like the others.
            if (auto* edit = dynamic_cast<TCustomEdit*>(child); edit && edit->Reachable() && !edit->ReadOnly)
                out.push_back(edit);
            walk(*child);
        }
    };
    walk(form);
    return out;
}

// What names an edit for the person: the caption of its label, else its hint ("" for neither).
std::string edit_label(TForm& form, TCustomEdit& edit) {
    const std::string name = tied_label_caption(form, edit);
    return name.empty() ? edit.Hint : name;
}

// The edit's label, else its component name.
std::string edit_name(TForm& form, TCustomEdit& edit) {
    const std::string label = edit_label(form, edit);
    return label.empty() ? edit.Name : label;
}

void print_texts(TForm& form, std::ostream& out) {
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            // The order of the tests matters: a TMemo is also a TCustomEdit, and taken first it
            // prints line by line, read-only or not. A label with a FocusControl is left out
            // because it belongs to another control. An edit that can be typed in is left to the
            // numbered list in run_modal.
            if (auto* memo = dynamic_cast<TMemo*>(child); memo && memo->Reachable())
                for (const auto& line : memo->Lines.lines()) out << "  " << line << "\n";
            else if (auto* label = dynamic_cast<TLabel*>(child); label && label->Reachable() &&
                                                                 !label->Caption.empty() && !label->FocusControl)
                out << "  " << label->Caption << "\n";
            else if (auto* shown = dynamic_cast<TCustomEdit*>(child);
                     shown && shown->Reachable() && shown->ReadOnly && !shown->Text().empty())
                out << "  " << (edit_label(form, *shown).empty() ? "" : edit_label(form, *shown) + ": ")
                    << shown->Text() << "\n";
            walk(*child);
        }
    };
    walk(form);
}

}  // namespace

TerminalInteraction::TerminalInteraction(std::istream& in, std::ostream& out, bool yes_to_all)
    : in_(in), out_(out), yes_to_all_(yes_to_all) {}

// Returns false when nothing more can be read; a blank line gives true with an empty text, so
// callers can tell it from the end of input. A last line without a line end is still returned.
bool TerminalInteraction::read_line(std::string& line) {
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    return true;
}

TModalResult TerminalInteraction::message_dialog(const DialogRequest& request) {
    std::string caption = request.caption.empty() ? dialog_caption(request.type) : request.caption;
    out_ << "[" << caption << "] " << request.text << "\n";
    auto buttons = request.buttons.list();
    // No buttons, or OK alone, leaves nothing to decide, so no line is read and the next answer in
    // the input is kept for the next question. A single button other than OK is still asked about.
    if (buttons.size() <= 1 && (buttons.empty() || buttons.front() == mbOK)) {
        out_.flush();
        return mrOk;  // nothing to choose
    }
    if (yes_to_all_) {
        TModalResult answer = positive_answer(request.buttons);
        for (TMsgDlgBtn b : buttons)
            if (result_of(b) == answer) out_ << "  -> " << plain(button_caption(b)) << " (automático)\n";
        return answer;
    }
    for (;;) {
        out_ << "  ";
        for (size_t i = 0; i < buttons.size(); ++i)
            out_ << (i ? " / " : "") << plain(button_caption(buttons[i]));
        out_ << "? ";
        out_.flush();
        std::string line;
        // Once the input has ended, asking again would loop forever.
        if (!read_line(line)) return closing_answer(request.buttons);
        for (TMsgDlgBtn b : buttons) {
            std::string name = plain(button_caption(b));
            // The whole caption or its first letter will do, in upper or lower case. When two
            // captions begin alike, the letter picks the one earlier in the list. A blank line
            // matches none, and the question is repeated.
            if (!line.empty() && (SameText(line, name) || SameText(line, name.substr(0, 1))))
                return result_of(b);
        }
        out_ << "  (responda com uma das opções)\n";
    }
}

void TerminalInteraction::run_modal(TForm& form) {
    out_ << "== " << form.Caption << " ==\n";
    print_texts(form, out_);
    auto buttons = clickable(form);
    // With automatic answers, or with no button to press, nothing is read: default buttons are
    // clicked in turn until one sets a result, and failing that the form is closed.
    if (yes_to_all_ || buttons.empty()) {
        for (TControl* c : buttons)
            if (auto* b = dynamic_cast<TButton*>(c); b && b->Default) {
                b->Click();
                if (form.ModalResult() != mrNone) return;
            }
        form.Close();
        // Close may leave the result at mrNone; mrCancel is put there so that the caller still
        // gets an answer.
        if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
        return;
    }
    // The numbers shown are positions in these lists plus one. A refused answer goes back to the
    // top without collecting again, so the numbers already on the screen keep their meaning.
    auto edits = typeable(form);
    auto lists = grids_of(form);
    auto choices = choosable(form);
    auto menus = menu_items(form);
    while (form.ModalResult() == mrNone) {
        for (size_t i = 0; i < buttons.size(); ++i)
            out_ << "  " << (i + 1) << ") " << button_name(*buttons[i]) << "\n";
        for (size_t i = 0; i < edits.size(); ++i)
            out_ << "  e" << (i + 1) << ") " << edit_name(form, *edits[i]) << " [" << edits[i]->Text() << "]\n";
        for (size_t i = 0; i < choices.size(); ++i) {
            const std::string name = tied_label_caption(form, *choices[i]);
            out_ << "  c" << (i + 1) << ") " << (name.empty() ? choices[i]->Name : name) << " ["
                 << choice_text(*choices[i]) << "]\n";
        }
        for (size_t i = 0; i < lists.size(); ++i)
            out_ << "  g" << (i + 1) << ") " << grid_summary(form, *lists[i]) << "\n";
        for (size_t i = 0; i < menus.size(); ++i)
            out_ << "  m" << (i + 1) << ") " << plain(menus[i]->Caption)
                 << (menus[i]->ShortCut ? " (" + ShortCutToText(menus[i]->ShortCut) + ")" : "") << "\n";
        if (!choices.empty()) out_ << "  (c1 mostra os itens da escolha 1; c1 2 escolhe o item 2)\n";
        if (!lists.empty()) {
            out_ << "  (g1 mostra as linhas da lista 1; g1 1,3-4 escolhe as linhas 1, 3 e 4";
            bool marks = false;
            for (TWinControl* g : lists) marks = marks || grid_has_ticks(*g);
            out_ << (marks ? "; g1 x 1,3 marca ou desmarca as linhas 1 e 3)\n" : ")\n");
        }
        out_ << "  0) fechar\n  escolha? ";
        out_.flush();
        std::string line;
        int choice = 0;
        if (!read_line(line)) {
            // Nothing more can be read, so the form has to end here, with mrCancel if closing it
            // gave no result.
            form.Close();
            if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
            return;
        }
        // The kinds of answer are tried in order: Name=text, then e, g, c or m with a number, then
        // a button's name, then a bare number. The letters need a number after them, so "Editar"
        // or "Cancelar" falls through to the button names. The first two kinds only pick the edit
        // here; the typing is done further down, in one place for both.
        TCustomEdit* edit = nullptr;
        std::string typed;
        bool typed_given = false;
        if (const auto eq = line.find('='); eq != std::string::npos) {
            // "Name=text": the edit of that name, and its text at once.
            const std::string name = Trim(line.substr(0, eq));
            // The search does not stop at a match: of two edits with the same name, the later one
            // takes the text.
            for (TCustomEdit* e : edits)
                if (SameText(edit_name(form, *e), name)) edit = e;
            if (!edit) {
                out_ << "  (nenhum campo se chama " << name << ")\n";
                continue;
            }
            // Only the first = splits the line, so "Nome=a=b" gives the text "a=b" to Nome.
            typed = Trim(line.substr(eq + 1));
            typed_given = true;
        } else if (line.size() > 1 && (line[0] == 'e' || line[0] == 'E') && TryStrToInt(line.substr(1), choice)) {
            if (choice < 1 || choice > static_cast<int>(edits.size())) {
                out_ << "  (responda com o número de um campo, como e1)\n";
                continue;
            }
            edit = edits[static_cast<size_t>(choice - 1)];
        } else if (line.size() > 1 && (line[0] == 'g' || line[0] == 'G') && std::isdigit(static_cast<unsigned char>(line[1]))) {
            // "g1" lists the rows of grid 1; "g1 1,3-4" chooses rows of it.
            const size_t digits = line.find_first_not_of("0123456789", 1);
            // For "g12 1,3" digits is 3, the place of the blank: the number is "12" and rows
            // becomes "1,3". For "g1" it is npos and rows stays empty, which just prints the grid.
            const std::string number = line.substr(1, digits == std::string::npos ? std::string::npos : digits - 1);
            const std::string rows = digits == std::string::npos ? std::string() : Trim(line.substr(digits));
            if (!TryStrToInt(number, choice) || choice < 1 || choice > static_cast<int>(lists.size())) {
                out_ << "  (responda com o número de uma lista, como g1)\n";
                continue;
            }
            TWinControl& grid = *lists[static_cast<size_t>(choice - 1)];
            if (rows.size() > 1 && (rows[0] == 'x' || rows[0] == 'X') && rows[1] == ' ') {
                // "g1 x 1,3": the ticks of rows 1 and 3 turned, as a click on each check box.
                std::vector<int> chosen;
                std::string why;
                // The row list is read in full before a tick is turned, so a list that cannot be
                // read changes nothing; why carries the reason of whichever step refused.
                if (!read_rows(Trim(rows.substr(2)), grid_row_count(grid), chosen, why) ||
                    !tick_grid_rows(form, grid, chosen, why)) {
                    out_ << "  (" << why << ")\n";
                    continue;
                }
            } else if (!rows.empty()) {
                std::vector<int> chosen;
                std::string why;
                if (!read_rows(rows, grid_row_count(grid), chosen, why) || !choose_grid_rows(form, grid, chosen, why)) {
                    out_ << "  (" << why << ")\n";
                    continue;
                }
            }
            // Reached after a choice or a tick as well, so the person sees the grid as it now
            // stands.
            print_grid(grid, out_);
        } else if (line.size() > 1 && (line[0] == 'c' || line[0] == 'C') && std::isdigit(static_cast<unsigned char>(line[1]))) {
            // "c1" lists the items of choice 1; "c1 2" chooses its item 2.
            const size_t digits = line.find_first_not_of("0123456789", 1);
            const std::string number = line.substr(1, digits == std::string::npos ? std::string::npos : digits - 1);
            const std::string item = digits == std::string::npos ? std::string() : Trim(line.substr(digits));
            if (!TryStrToInt(number, choice) || choice < 1 || choice > static_cast<int>(choices.size())) {
                out_ << "  (responda com o número de uma escolha, como c1)\n";
                continue;
            }
            TWinControl& list = *choices[static_cast<size_t>(choice - 1)];
            const std::vector<std::string> items = choice_items(list);
            int index = 0;
            if (item.empty()) {
                if (items.empty()) out_ << "  (a escolha não tem itens)\n";
                for (size_t i = 0; i < items.size(); ++i)
                    out_ << "  " << (items[i] == choice_text(list) ? '>' : ' ') << (i + 1) << ") " << items[i] << "\n";
                continue;
            }
            if (!TryStrToInt(item, index) || index < 1 || index > static_cast<int>(items.size())) {
                out_ << "  (a escolha tem " << items.size() << (items.size() == 1 ? " item" : " itens") << ")\n";
                continue;
            }
            choose_item(form, list, items[static_cast<size_t>(index - 1)]);
        } else if (line.size() > 1 && (line[0] == 'm' || line[0] == 'M') && TryStrToInt(line.substr(1), choice)) {
            if (choice < 1 || choice > static_cast<int>(menus.size())) {
                out_ << "  (responda com o número de um item do menu, como m1)\n";
                continue;
            }
            menus[static_cast<size_t>(choice - 1)]->Click();
        } else if (auto named = std::find_if(buttons.begin(), buttons.end(),
                                             [&](TControl* b) { return SameText(button_name(*b), line); });
                   named != buttons.end()) {
            (*named)->Click();
        } else if (!TryStrToInt(line, choice) || choice < 0 || choice > static_cast<int>(buttons.size())) {
            // A blank line ends up here too, since buttons without a name are not in the list.
            out_ << "  (responda com um número)\n";
            continue;
        } else if (choice == 0) {
            form.Close();
            if (form.ModalResult() == mrNone) return;  // the form stayed open: asked again
            continue;
        } else {
            // Names were compared before numbers, so a button captioned "7" is what the answer 7
            // clicks, whatever its position.
            buttons[static_cast<size_t>(choice - 1)]->Click();
        }
        if (edit) {
            if (!typed_given) {
                out_ << "  " << edit_name(form, *edit) << " [" << edit->Text() << "]: ";
                out_.flush();
                // At end of input nothing is typed: the choices are printed once more, and the
                // read at the top then fails and closes the form.
                if (!read_line(typed)) continue;
            }
            // As a person does it: into the edit, the line arriving at once over what it shows
            // (its paste rule, then its key rules and maximum length decide what it takes), and
            // Tab to the next control, so that the edit's exit runs (and may refuse what was typed).
            ui::dispatch(&form, [&] {
                if (edit->CanFocus()) edit->SetFocus();
                if (form.ActiveControl() != edit) return;  // the control left kept the focus
                // A blank answer, or "Nome=" with nothing after it, leaves the text as it was; the
                // edit is still entered and Tab still pressed.
                if (!typed.empty()) {
                    edit->SelectAll();
                    paste_text(form, typed);
                }
                press_key(form, VK_TAB);
            });
        }
        if (form.ModalResult() == mrNone) print_texts(form, out_);
        // A click or an exit can show, hide or disable controls, so the lists are rebuilt before
        // the next question. A new kind of answer that changes the form must reach this point and
        // not use continue, or the next numbers would refer to the old state.
        buttons = clickable(form);
        edits = typeable(form);
        lists = grids_of(form);
        choices = choosable(form);
        menus = menu_items(form);
    }
}

void TerminalInteraction::form_shown(TForm& form) { out_ << "== " << form.Caption << " (aberta) ==\n"; }

bool TerminalInteraction::file_dialog(FileDialogRequest& request) {
    std::string proposed = request.file_name;
    // A bare name is put in the starting folder: "/tmp" and "a.txt" propose "/tmp/a.txt". A name
    // that contains a / carries its own folder and stays as it is.
    if (!request.initial_dir.empty() && !proposed.empty() && proposed.find('/') == std::string::npos)
        proposed = IncludeTrailingPathDelimiter(request.initial_dir) + proposed;
    out_ << "[" << (request.title.empty() ? (request.save ? "Salvar" : "Abrir") : request.title)
         << "] arquivo [" << proposed << "]: ";
    out_.flush();
    std::string line;
    if (yes_to_all_) {
        out_ << "\n";
        if (proposed.empty()) return false;
        request.file_name = proposed;
        return true;
    }
    if (!read_line(line)) return false;
    // A blank line takes the proposed name. A typed one is used as it stands, not joined to
    // initial_dir. If the result is still empty, the dialog counts as cancelled.
    request.file_name = line.empty() ? proposed : line;
    return !request.file_name.empty();
}

bool TerminalInteraction::input_box(InputRequest& request) {
    out_ << "[" << request.caption << "] " << request.prompt << " [" << request.value << "]: ";
    out_.flush();
    if (yes_to_all_) {
        out_ << "\n";
        return true;
    }
    std::string line;
    if (!read_line(line)) return false;
    // A blank line keeps the value shown in brackets, so a proposed value cannot be emptied from
    // here.
    if (!line.empty()) request.value = line;
    return true;
}

void TerminalInteraction::report_preview(const PreviewRequest& request) {
    out_ << "== " << request.title << " (visualização) ==\n";
    // Pages are printed when both callbacks are set; if either is missing they are left out. They
    // are numbered from 1, up to a count asked once before the loop.
    if (request.page_count && request.page_text) {
        int pages = request.page_count();
        for (int p = 1; p <= pages; ++p) out_ << request.page_text(p) << "\n";
    }
    // Runs when the callback is set, even if no page was printed, and shows what it returns.
    if (request.save_file) out_ << "Arquivo da visualização: " << request.save_file() << "\n";
    out_.flush();
}

void TerminalInteraction::beep() { out_ << '\a'; out_.flush(); }

TerminalInteraction& terminal_interaction() {
    // Built on the first call and kept until the program ends, so callers share one terminal over
    // the standard streams.
    static TerminalInteraction terminal(std::cin, std::cout);
    return terminal;
}

}  // namespace ui
