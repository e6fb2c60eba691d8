#include "platform/ui/display/action_dispatcher.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <cstdint>
#include <functional>
#include <set>

#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/display/control_path.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_error.h"
#include "platform/ui/display/page_dialogs.h"

using nlohmann::json;

namespace ui::display {

namespace {

// A whole number that fits the platform's int: a larger one is refused, never wrapped into range.
bool whole_number(const json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT_MAX);
    if (!value.is_number_integer()) return false;
    const auto n = value.get<int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

// The fields each action takes ("action" aside); the first ones listed are required.
struct Shape {
    const char* name;
    std::vector<std::string> required;
    std::vector<std::string> optional;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {"click", {"form", "control"}, {}},
        {"dblclick", {"form", "control"}, {}},
        {"text", {"form", "control", "text"}, {}},
        {"input", {"form", "control"}, {"text", "key", "start", "length"}},
        {"key", {"form", "key"}, {"control"}},
        {"focus", {"form", "control"}, {}},
        {"row", {"form", "control", "row"}, {}},
        {"cell", {"form", "control", "row", "column"}, {}},
        {"title", {"form", "control", "column"}, {}},
        {"tab", {"form", "control", "tab"}, {}},
        {"check", {"form", "control"}, {"row", "column"}},
        {"link", {"form", "control", "row", "column"}, {}},
        {"item", {"form", "control"}, {"index", "text"}},
        {"menu", {"form", "path"}, {"control"}},
        {"page", {"form", "control", "first"}, {}},
        {"close", {"form"}, {}},
        {"answer", {"dialog", "result"}, {"value", "name", "copies", "from", "to"}},
        {"browse", {"dialog"}, {"root", "folder", "filter"}},
        {"print", {"dialog"}, {}},
    };
    return table;
}

const std::set<std::string> kTextFields = {"form", "control", "text", "key", "value", "name", "folder"};

const Shape& check_shape(const json& action) {
    if (!action.is_object()) refuse("An action is a JSON object");
    auto name = action.find("action");
    if (name == action.end() || !name->is_string()) refuse("An action names its kind in \"action\"");
    const std::string kind = name->get<std::string>();
    const Shape* shape = nullptr;
    for (const Shape& s : shapes())
        if (kind == s.name) shape = &s;
    if (!shape) refuse("Unknown action \"" + kind + "\"");
    auto known = [&](const std::string& key) {
        return key == "action" || std::find(shape->required.begin(), shape->required.end(), key) != shape->required.end() ||
               std::find(shape->optional.begin(), shape->optional.end(), key) != shape->optional.end();
    };
    for (auto it = action.begin(); it != action.end(); ++it)
        if (!known(it.key())) refuse("The action \"" + kind + "\" takes no \"" + it.key() + "\"");
    for (const std::string& key : shape->required)
        if (!action.contains(key)) refuse("The action \"" + kind + "\" needs \"" + key + "\"");
    for (auto it = action.begin(); it != action.end(); ++it) {
        const std::string& key = it.key();
        if (key == "action") continue;
        if (key == "path") {
            if (!it->is_array() || it->empty()) refuse("\"path\" of the action \"" + kind + "\" is a list of item numbers");
            for (const json& n : *it)
                if (!whole_number(n)) refuse("\"path\" of the action \"" + kind + "\" is a list of item numbers");
        } else if (kTextFields.count(key)) {
            if (!it->is_string()) refuse("\"" + key + "\" of the action \"" + kind + "\" is a text");
        } else if (!whole_number(*it)) {
            refuse("\"" + key + "\" of the action \"" + kind + "\" is a whole number");
        }
    }
    return *shape;
}

int number(const json& action, const char* key) { return action.at(key).get<int>(); }
std::string text(const json& action, const char* key) { return action.at(key).get<std::string>(); }

std::string label(const TForm& form, const TComponent& c) {
    return "'" + (c.Name.empty() ? c.ClassName() : c.Name) + "' of '" + (form.Name.empty() ? form.ClassName() : form.Name) + "'";
}

[[noreturn]] void cannot(const TForm& form, const TComponent& c, const std::string& what) {
    refuse(label(form, c) + " (" + c.ClassName() + ") " + what);
}

// `rows`: the grid's rows read up to the one named (it has more when that one is there).
void check_row(const TForm& form, const TComponent& grid, int row, int rows) {
    if (row < 0 || row >= rows)
        refuse(label(form, grid) + " has no row " + IntToStr(row) + " (it has " + IntToStr(rows) + ")");
}

// The grid-suite cell an action names by "row" and "column", of a column of that kind.
struct CxCell {
    TcxGridDBTableView& view;
    int row;
    TcxGridDBColumn& column;
};
CxCell cx_cell(const TForm& form, TControl& c, const json& action, TcxColumnKind kind, const char* what) {
    auto* g = dynamic_cast<TcxGrid*>(&c);
    if (!g || !g->ActiveView) cannot(form, c, std::string("has no ") + what + " cells");
    TcxGridDBTableView& view = *g->ActiveView;
    const int row = number(action, "row");
    const int column = number(action, "column");
    check_row(form, c, row, view.RowsUpTo(row + 1));
    if (column < 0 || column >= view.ColumnCount()) refuse(label(form, c) + " has no column " + IntToStr(column));
    TcxGridDBColumn& col = *view.Columns(column);
    if (col.Properties.Kind != kind)
        refuse("The column '" + col.Caption + "' of " + label(form, c) + " is not a " + (kind == ckCheckBox ? "check box" : what));
    return {view, row, col};
}

// A person's mouse on a windowed control gives it the focus first; false when the focus stayed
// where it was (the old control's exit refused it: its error went to the error dialog).
bool take_focus(TForm& form, TControl& c) {
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w || !w->CanFocus() || w->Focused() || dynamic_cast<TTabSheet*>(w) || dynamic_cast<TPanel*>(w))
        return true;
    form.SetActiveControl(w);
    return w->Focused();
}

TDataSet* grid_dataset(TControl& c) {
    if (auto* g = dynamic_cast<TDBGrid*>(&c)) return g->DataSet();
    if (auto* g = dynamic_cast<TcxGrid*>(&c)) return g->ActiveView ? g->ActiveView->DataSet() : nullptr;
    return nullptr;
}

// The grid's rows up to `count`, read only as far as that.
int grid_rows(TControl& c, int count) {
    TDataSet* ds = grid_dataset(c);
    return ds && ds->Active() ? ds->RowsUpTo(count) : 0;
}

bool is_grid(const TControl& c) { return dynamic_cast<const TDBGrid*>(&c) || dynamic_cast<const TcxGrid*>(&c); }

bool read_only(TControl& c) {
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) return e->ReadOnly;
    if (auto* e = dynamic_cast<TcxCustomEdit*>(&c)) return e->Properties.ReadOnly;
    if (auto* e = dynamic_cast<TCustomComboBox*>(&c)) return e->ReadOnly;
    if (auto* e = dynamic_cast<TDBCheckBox*>(&c)) return e->ReadOnly;
    if (auto* e = dynamic_cast<TDBLookupComboBox*>(&c)) return e->ReadOnly;
    return false;
}

// What a person types into an edit or a memo, as its keys: a line break is the Enter key (in a
// memo that takes it; elsewhere a space, as is a tab, which would otherwise leave the field).
std::string as_keys(const TCustomEdit& edit, const std::string& typed) {
    std::string keys;
    const bool lines = edit.MultiLine() && edit.WantsReturn();
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') keys += lines ? '\r' : ' ';
        else if (c == '\t') keys += ' ';
        else keys += c;
    }
    return keys;
}

void type_into(TForm& form, TControl& c, const std::string& value) {
    if (auto* edit = dynamic_cast<TCustomEdit*>(&c)) {
        // Keys go to the focused control: nothing is typed where the focus did not arrive.
        if (!edit->Focused() || edit->Text() == value) return;
        // Typed over the whole text, key by key, as a person does: the screen's key handlers
        // see every character.
        edit->SelectAll();
        if (value.empty())
            press_key(form, VK_BACK);
        else
            type_text(form, as_keys(*edit, value));
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
        dispatch(&form, [&] { combo->SetText(value); });
    } else if (auto* cx = dynamic_cast<TcxCustomEdit*>(&c)) {
        dispatch(&form, [&] { cx->SetEditValue(value.empty() ? Variant::Null() : Variant(value)); });
    }
}

// Keys typed where the person's caret or selection is: `start` and `length` (in characters)
// when the person placed them, else where the edit's own caret stands after its last keys.
void type_keys(TForm& form, TCustomEdit& edit, const json& action) {
    if (!edit.Focused()) return;
    if (action.contains("start")) {
        const int count = Length(edit.Text());
        const int start = std::clamp(action.at("start").get<int>(), 0, count);
        edit.SetSelStart(start);
        edit.SetSelLength(std::clamp(action.value("length", 0), 0, count - start));
    }
    const std::string key = action.value("key", std::string());
    if (key == "Del" && edit.SelLength() == 0) {
        // The character after the caret goes, as the Backspace takes the one before.
        if (edit.SelStart() >= Length(edit.Text())) return;
        edit.SetSelLength(1);
    }
    if (key == "BkSp" || key == "Del") press_key(form, VK_BACK);
    const std::string typed = as_keys(edit, action.value("text", std::string()));
    if (!typed.empty()) type_text(form, typed);
}

TMenuItem* menu_item(TMenu& menu, const json& path, const TForm& form) {
    TMenuItem* at = &menu.Items();
    std::string where;
    for (const json& n : path) {
        const int index = n.get<int>();
        where += (where.empty() ? "" : ".") + IntToStr(index);
        if (index < 0 || index >= at->Count()) refuse("The menu of '" + form.Name + "' has no item " + where);
        at = at->Items(index);
        if (!at->Visible || !at->Enabled)
            refuse("The menu item '" + StringReplace(at->Caption, "&", "") + "' of '" + form.Name + "' is disabled or hidden");
    }
    return at;
}

}  // namespace

void ActionDispatcher::apply(const json& action) {
    const Shape& shape = check_shape(action);
    const std::string kind = shape.name;

    if (kind == "browse" || kind == "print" || (kind == "answer" && !display_.dialogs_.empty() && display_.dialogs_.back().page)) {
        apply_to_dialog(action);
        return;
    }
    if (kind == "answer") {
        if (display_.dialogs_.empty()) refuse("No dialog is open");
        OpenDialog& top = display_.dialogs_.back();
        if (number(action, "dialog") != top.id) refuse("The dialog " + IntToStr(number(action, "dialog")) + " is not the open one");
        for (auto it = action.begin(); it != action.end(); ++it)
            if (it.key() != "action" && it.key() != "dialog" && it.key() != "result")
                refuse("The message dialog \"" + top.request.text + "\" takes no \"" + it.key() + "\"");
        const auto result = static_cast<TModalResult>(number(action, "result"));
        bool offered = top.request.buttons.empty() && result == mrOk;
        for (TMsgDlgBtn b : top.request.buttons.list()) offered = offered || result_of(b) == result;
        if (!offered) refuse("The dialog \"" + top.request.text + "\" has no button of result " + IntToStr(result));
        top.answer = result;
        return;
    }

    const std::string form_name = text(action, "form");
    TForm* form = display_.find_form(form_name);
    if (!form) refuse("No form \"" + form_name + "\" is shown");
    if (!display_.accepts_actions(*form)) {
        // What a person reads in the page's status line when they click under a window.
        if (!display_.dialogs_.empty()) refuse("Responda antes a mensagem aberta ('" + form_name + "' aguarda)");
        refuse("Feche antes a janela aberta sobre '" + form_name + "'");
    }

    if (kind == "close") {
        form->Close();
        return;
    }

    TControl* control = nullptr;
    if (action.contains("control")) {
        const std::string path = text(action, "control");
        TComponent* found = find_by_path(*form, path);
        control = dynamic_cast<TControl*>(found);
        if (!control) refuse("No control \"" + path + "\" on the form '" + form_name + "'");
        if (!control->Reachable()) cannot(*form, *control, "is disabled or hidden");
    }

    if (kind == "menu") {
        TMenu* menu = control ? static_cast<TMenu*>(control->PopupMenu) : form->Menu ? static_cast<TMenu*>(form->Menu)
                                                                                      : static_cast<TMenu*>(form->PopupMenu);
        if (!menu) refuse(control ? label(*form, *control) + " has no popup menu" : "The form '" + form_name + "' has no menu");
        TMenuItem* item = menu_item(*menu, action.at("path"), *form);
        item->Click();
        return;
    }

    if (kind == "key") {
        const std::string name = text(action, "key");
        const TShortCut sc = TextToShortCut(name);
        if (sc == 0) refuse("Unknown key \"" + name + "\"");
        if (control && !dynamic_cast<TWinControl*>(control)) cannot(*form, *control, "cannot take the focus");
        if (control && !take_focus(*form, *control)) return;
        TShiftState shift = ssNone;
        if (sc & scShift) shift |= ssShift;
        if (sc & scCtrl) shift |= ssCtrl;
        if (sc & scAlt) shift |= ssAlt;
        press_key(*form, static_cast<Word>(sc & 0xFF), shift);
        return;
    }

    TControl& c = *control;
    if (kind == "click") {
        if (!take_focus(*form, c)) return;
        click(c);
    } else if (kind == "dblclick") {
        if (!take_focus(*form, c)) return;
        if (auto* g = dynamic_cast<TcxGrid*>(&c))
            g->DblClick();
        else
            dispatch(&c, [&] {
                if (c.OnDblClick) c.OnDblClick(&c);
            });
    } else if (kind == "focus") {
        auto* w = dynamic_cast<TWinControl*>(&c);
        if (!w || !w->CanFocus()) cannot(*form, c, "cannot take the focus");
        form->SetActiveControl(w);
    } else if (kind == "text") {
        const std::string value = text(action, "text");
        const bool editable = dynamic_cast<TCustomEdit*>(&c) ||
                              (dynamic_cast<TCustomComboBox*>(&c) && dynamic_cast<TCustomComboBox&>(c).Style != csDropDownList) ||
                              (dynamic_cast<TcxCustomEdit*>(&c) && !dynamic_cast<TcxCustomCheckBox*>(&c) &&
                               !dynamic_cast<TcxCustomRadioGroup*>(&c));
        if (!editable) cannot(*form, c, "takes no typed text");
        if (read_only(c)) cannot(*form, c, "is read-only");
        auto* w = dynamic_cast<TWinControl*>(&c);
        if (!w->MultiLine() && value.find_first_of("\r\n") != std::string::npos)
            cannot(*form, c, "takes a single line");
        if (!take_focus(*form, c)) return;
        type_into(*form, c, value);
    } else if (kind == "input") {
        auto* edit = dynamic_cast<TCustomEdit*>(&c);
        if (!edit) cannot(*form, c, "takes no keys");
        if (edit->ReadOnly) cannot(*form, c, "is read-only");
        const std::string key = action.value("key", std::string());
        if (!key.empty() && key != "BkSp" && key != "Del")
            refuse("The action \"input\" takes the key \"BkSp\" or \"Del\", not \"" + key + "\"");
        if (!take_focus(*form, c)) return;
        type_keys(*form, *edit, action);
    } else if (kind == "row" || kind == "cell") {
        if (!is_grid(c)) cannot(*form, c, "has no rows");
        const int row = number(action, "row");
        check_row(*form, c, row, grid_rows(c, row + 1));
        auto* db = dynamic_cast<TDBGrid*>(&c);
        int column = -1;
        if (kind == "cell") {
            if (!db) cannot(*form, c, "chooses rows, not cells");
            column = number(action, "column");
            if (column < 0 || column >= db->ColumnCount()) refuse(label(*form, c) + " has no column " + IntToStr(column));
        }
        if (!take_focus(*form, c)) return;
        dispatch(&c, [&] {
            if (db) {
                if (db->DataSet()->RecNo() != row + 1) db->DataSet()->SetRecNo(row + 1);
                if (column < 0) return;
                db->SetSelectedIndex(column);
                if (!db->OnCellClick) return;
                if (db->Columns.Count() > 0) {
                    db->OnCellClick(db->Columns.Items(column));
                } else {
                    TColumn implied(db);
                    if (TField* f = db->ColumnField(column)) implied.FieldName = f->FieldName;
                    db->OnCellClick(&implied);
                }
            } else {
                dynamic_cast<TcxGrid&>(c).ActiveView->SelectRow(row);
            }
        });
    } else if (kind == "title") {
        auto* db = dynamic_cast<TDBGrid*>(&c);
        if (!db) cannot(*form, c, "has no column titles");
        const int column = number(action, "column");
        if (column < 0 || column >= db->ColumnCount()) refuse(label(*form, c) + " has no column " + IntToStr(column));
        db->TitleClick(column);
    } else if (kind == "tab") {
        auto* pc = dynamic_cast<TPageControl*>(&c);
        if (!pc) cannot(*form, c, "has no tabs");
        const int tab = number(action, "tab");
        if (tab < 0 || tab >= pc->PageCount()) refuse(label(*form, c) + " has no tab " + IntToStr(tab));
        TTabSheet* page = pc->Pages(tab);
        if (!page->TabVisible() || !page->Enabled()) refuse("The tab '" + page->Caption + "' of '" + form_name + "' is disabled or hidden");
        dispatch(pc, [&] { pc->SetActivePage(page); });
    } else if (kind == "check") {
        if (action.contains("row") || action.contains("column")) {
            if (!action.contains("row") || !action.contains("column")) refuse("A check-box cell is named by \"row\" and \"column\"");
            auto [view, row, col] = cx_cell(*form, c, action, ckCheckBox, "check-box");
            if (!view.OptionsData.Editing || !col.Options.Editing || col.Properties.ReadOnly)
                refuse("The column '" + col.Caption + "' of " + label(*form, c) + " is read-only");
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { view.ToggleCheck(row, col); });
            return;
        }
        if (!dynamic_cast<TCustomCheckBox*>(&c) && !dynamic_cast<TRadioButton*>(&c) && !dynamic_cast<TcxCustomCheckBox*>(&c))
            cannot(*form, c, "is not a check box");
        if (read_only(c)) cannot(*form, c, "is read-only");
        if (!take_focus(*form, c)) return;
        click(c);
    } else if (kind == "link") {
        auto [view, row, col] = cx_cell(*form, c, action, ckHyperLink, "link");
        if (!take_focus(*form, c)) return;
        dispatch(&c, [&] { view.StartClick(row, col); });
    } else if (kind == "item") {
        const bool by_index = action.contains("index");
        if (by_index == action.contains("text")) refuse("The action \"item\" names the item by \"index\" or by \"text\"");
        if (read_only(c)) cannot(*form, c, "is read-only");
        if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&c)) {
            if (by_index) refuse(label(*form, c) + " takes the item by its \"text\"");
            const std::string wanted = text(action, "text");
            TDataSet* list = lookup->ListSource ? lookup->ListSource->DataSet() : nullptr;
            TField* shown = list && list->Active() ? list->FindField(lookup->ListField) : nullptr;
            bool found = false;
            for (int r = 1; shown && !found && r <= list->RowsUpTo(r); ++r)
                list->ReadRow(r, [&] { found = shown->AsString() == wanted; });
            if (!found) refuse("The list of " + label(*form, c) + " has no item \"" + wanted + "\"");
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { lookup->SelectText(wanted); });
            return;
        }
        if (!by_index) refuse(label(*form, c) + " takes the item by its \"index\"");
        const int index = number(action, "index");
        auto check_index = [&](int count) {
            if (index < 0 || index >= count) refuse(label(*form, c) + " has no item " + IntToStr(index));
        };
        if (auto* rg = dynamic_cast<TCustomRadioGroup*>(&c)) {
            check_index(rg->Items.Count());
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { rg->SetItemIndex(index); });
        } else if (auto* cxr = dynamic_cast<TcxCustomRadioGroup*>(&c)) {
            check_index(static_cast<int>(cxr->Properties.Items.size()));
            if (!cxr->ButtonEnabled(index)) refuse("The item " + IntToStr(index) + " of " + label(*form, c) + " is disabled");
            if (!take_focus(*form, c)) return;
            cxr->ClickButton(index);
        } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
            check_index(combo->Items.Count());
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { combo->SetItemIndex(index); });
        } else if (auto* lb = dynamic_cast<TCustomListBox*>(&c)) {
            check_index(lb->Items.Count());
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] {
                lb->SetItemIndex(index);
                if (lb->OnClick) lb->OnClick(lb);
            });
        } else {
            cannot(*form, c, "has no items");
        }
    } else if (kind == "page") {
        if (!is_grid(c)) cannot(*form, c, "has no rows");
        int first = number(action, "first");
        // -1: the last page, which reads every row.
        if (first == -1) {
            const int all = grid_rows(c, std::numeric_limits<int>::max());
            first = std::max(0, all - 1) / display_.page_rows() * display_.page_rows();
        }
        const int rows = grid_rows(c, first + 1);
        if (first < 0 || (rows > 0 && first >= rows) || (rows == 0 && first > 0))
            refuse(label(*form, c) + " has no row " + IntToStr(first) + " (it has " + IntToStr(rows) + ")");
        Display::GridPage& page = display_.grid_page(form_name + "/" + control_path(*form, c));
        page.first = first;
        // The page stays where the person scrolled it until the focused row moves.
        if (auto* db = dynamic_cast<TDBGrid*>(&c))
            page.focused = db->DataSet() && db->DataSet()->Active() && !db->DataSet()->IsEmpty() ? db->DataSet()->RecNo() - 1 : -1;
        else
            page.focused = dynamic_cast<TcxGrid&>(c).ActiveView ? dynamic_cast<TcxGrid&>(c).ActiveView->FocusedRowIndex() : -1;
    }
}

// The actions on the seam's dialogs drawn by the page (input, print, file, preview).
void ActionDispatcher::apply_to_dialog(const json& action) {
    const std::string kind = text(action, "action");
    if (display_.dialogs_.empty()) refuse("No dialog is open");
    OpenDialog& top = display_.dialogs_.back();
    if (number(action, "dialog") != top.id) refuse("The dialog " + IntToStr(number(action, "dialog")) + " is not the open one");
    if (!top.page) refuse("The message dialog \"" + top.request.text + "\" takes no action \"" + kind + "\"");
    if (kind == "print") {
        auto* preview = dynamic_cast<PreviewDialog*>(top.page.get());
        if (!preview) refuse("The dialog \"" + top.page->caption() + "\" does not print");
        if (!preview->can_print()) refuse("The preview \"" + top.page->caption() + "\" cannot print");
        // Printing is the report's work: its errors reach the error dialog.
        std::shared_ptr<PageDialog> keep = top.page;
        dispatch(nullptr, [&] { preview->print(); });
        return;
    }
    top.answer = top.page->act(action);
}

void Display::apply(const json& action) {
    try {
        ActionDispatcher(*this).apply(action);
    } catch (const DisplayError&) {
        throw;  // refused: nothing changed
    } catch (...) {
        touch();
        throw;
    }
    touch();
}

}  // namespace ui::display
