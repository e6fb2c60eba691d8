/*
 * Applies one JSON action to the open forms, as if a person had done it with mouse or keyboard.
 * Display::apply hands the action to an ActionDispatcher, which checks its fields and types
 * against a table, then the open dialog, the form, the control and the ranges, and only then
 * focuses and acts. A refusal is a DisplayError thrown before anything is changed, so new checks
 * belong ahead of take_focus. Actions on dialogs drawn by the page take a separate route, and the
 * dialog on top of the display's stack is the one that can be answered.
 */
#include "platform/ui/display/action_dispatcher.h"

#include <algorithm>
#include <climits>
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
#include "platform/ui/display/page_picture_source.h"

using nlohmann::json;

namespace ui::display {

namespace {

// A whole number that fits the platform's int: a larger one is refused, never wrapped into range.
bool whole_number(const json& value) {
    // Unsigned values are tested first because the JSON library also counts them as integers:
    // 18446744073709551615 read as int64_t would become -1 and pass the range test below. A number
    // with a fraction part, even 1.0, is a float to the library and is refused.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT_MAX);
    if (!value.is_number_integer()) return false;
    const auto n = value.get<int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

// The fields each action takes ("action" aside); the first ones listed are required.
struct Shape {
    // Compared as a whole, case included, with the action's "action" text.
    const char* name;
    std::vector<std::string> required;
    std::vector<std::string> optional;
};

// Built on the first call and kept for the life of the program, so the reference check_shape
// returns into it stays valid. A new action needs an entry here as well as a branch in
// ActionDispatcher::apply; without the entry it is refused as unknown.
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
        {"size", {"form", "control", "width", "height"}, {}},
        {"close", {"form"}, {}},
        {"answer", {"dialog", "result"}, {"value", "name", "copies", "from", "to"}},
        {"browse", {"dialog"}, {"root", "folder", "filter"}},
        {"print", {"dialog"}, {}},
    };
    return table;
}

// The largest box a report's viewer is given (in screen units): its page is drawn to fit it.
constexpr int kMaxViewerSize = 10000;

// The keys whose value must be a JSON string. Apart from "action" and "path", a key not listed
// here must hold a whole number, so a new text field has to be added here or its strings are
// refused.
const std::set<std::string> kTextFields = {"form", "control", "text", "key", "value", "name", "folder"};

// Later code reads fields with number() and text() without testing them, relying on this check:
// the required keys are there, no unknown key is, and each value has its type. Ranges are not
// checked here, since a row, column or index can only be judged against the control it names. The
// result tells apply which branch to take.
const Shape& check_shape(const json& action) {
    if (!action.is_object()) refuse("A ação não é um objeto JSON");
    auto name = action.find("action");
    if (name == action.end() || !name->is_string()) refuse("A ação não diz em \"action\" o que fazer");
    const std::string kind = name->get<std::string>();
    const Shape* shape = nullptr;
    for (const Shape& s : shapes())
        if (kind == s.name) shape = &s;
    if (!shape) refuse("Ação desconhecida: \"" + kind + "\"");
    auto known = [&](const std::string& key) {
        return key == "action" || std::find(shape->required.begin(), shape->required.end(), key) != shape->required.end() ||
               std::find(shape->optional.begin(), shape->optional.end(), key) != shape->optional.end();
    };
    // Unknown keys are refused rather than ignored, so a misspelt optional field such as "lenght"
    // is reported instead of silently losing its effect.
    for (auto it = action.begin(); it != action.end(); ++it)
        if (!known(it.key())) refuse("A ação \"" + kind + "\" não aceita \"" + it.key() + "\"");
    for (const std::string& key : shape->required)
        if (!action.contains(key)) refuse("A ação \"" + kind + "\" precisa de \"" + key + "\"");
    for (auto it = action.begin(); it != action.end(); ++it) {
        const std::string& key = it.key();
        if (key == "action") continue;
        if (key == "path") {
            // An empty path is refused because menu_item would walk no step and return the menu's
            // root, which would then be clicked.
            if (!it->is_array() || it->empty()) refuse("\"path\" da ação \"" + kind + "\" é uma lista de números de item");
            for (const json& n : *it)
                if (!whole_number(n)) refuse("\"path\" da ação \"" + kind + "\" é uma lista de números de item");
        } else if (kTextFields.count(key)) {
            if (!it->is_string()) refuse("\"" + key + "\" da ação \"" + kind + "\" é um texto");
            // A NUL is no character a person types, and a control that reads the text as C does
            // would stop there: "12\u0000ab" would reach a digits-only field as "12".
            if (it->get_ref<const std::string&>().find('\0') != std::string::npos)
                refuse("\"" + key + "\" da ação \"" + kind + "\" traz o caractere nulo (\\u0000), que nenhum campo aceita");
        } else if (!whole_number(*it)) {
            refuse("\"" + key + "\" da ação \"" + kind + "\" é um número inteiro");
        }
    }
    return *shape;
}

// Throws the JSON library's own exception when the key is absent, not a refusal. Call it for a
// required field, or for an optional one after contains().
int number(const json& action, const char* key) { return action.at(key).get<int>(); }
std::string text(const json& action, const char* key) { return action.at(key).get<std::string>(); }

// A form as a person knows it: its caption, else its name, quoted.
std::string form_label(const TForm& form) {
    const std::string name = form.Name.empty() ? form.ClassName() : form.Name;
    const std::string caption = StringReplace(form.Caption, "&", "");
    return "'" + (caption.empty() ? name : caption) + "'";
}

// A control as a person knows it: the caption of the label that names it, else its own caption
// or hint, with its name beside for whoever looks for it in the form.
std::string label(const TForm& form, const TComponent& c) {
    const std::string name = c.Name.empty() ? c.ClassName() : c.Name;
    std::string shown;
    // Searches the components owned by the form, then those they own, at any depth, and stops at
    // the first label with a caption whose FocusControl is this control. A matching label with an
    // empty caption leaves the text empty, so the search goes on.
    std::function<void(const TComponent&)> find_label = [&](const TComponent& owner) {
        for (const TComponent* k : owner.components()) {
            if (!shown.empty()) return;
            if (auto* l = dynamic_cast<const TLabel*>(k); l && l->FocusControl == &c) shown = l->Caption;
            find_label(*k);
        }
    };
    find_label(form);
    if (auto* control = dynamic_cast<const TControl*>(&c); control && shown.empty())
        shown = !control->Caption.empty() ? control->Caption : control->Hint;
    shown = Trim(StringReplace(shown, "&", ""));
    while (!shown.empty() && shown.back() == ':') shown.pop_back();
    // A control edNome with the label "&Nome:" on a form captioned "Clientes" reads 'Nome'
    // (edNome) da tela 'Clientes'. With no text to show, or a text equal to the name, the name
    // stands alone and is not repeated.
    const std::string who = shown.empty() || shown == name ? "'" + name + "'" : "'" + shown + "' (" + name + ")";
    return who + " da tela " + form_label(form);
}

// Being noreturn, it lets the code after a failed cast use the pointer without a second test.
[[noreturn]] void cannot(const TForm& form, const TComponent& c, const std::string& what) {
    refuse(label(form, c) + " " + what);
}

// `rows`: the grid's rows read up to the one named (it has more when that one is there).
void check_row(const TForm& form, const TComponent& grid, int row, int rows) {
    // Callers ask for row + 1 rows. For row 5 a longer grid answers 6 and the row passes; a grid
    // of 3 rows answers 3, which is then its true size and can be quoted in the message.
    if (row < 0 || row >= rows)
        refuse(label(form, grid) + " não tem a linha " + IntToStr(row) + " (tem " + IntToStr(rows) + ")");
}

// The grid-suite cell an action names by "row" and "column", of a column of that kind.
struct CxCell {
    // References into the grid's active view, not copies: use a cell within the action that found
    // it.
    TcxGridDBTableView& view;
    int row;
    TcxGridDBColumn& column;
};
// Checks in order that the control is a grid with an active view, that the row exists, that the
// column exists and that the column is of the wanted kind. `what` is the kind's wording in the
// messages. Whether the cell may be edited is left to the caller, because a link can be followed
// in a column that cannot be edited.
CxCell cx_cell(const TForm& form, TControl& c, const json& action, TcxColumnKind kind, const char* what) {
    auto* g = dynamic_cast<TcxGrid*>(&c);
    if (!g || !g->ActiveView) cannot(form, c, std::string("não tem células de ") + what);
    TcxGridDBTableView& view = *g->ActiveView;
    const int row = number(action, "row");
    const int column = number(action, "column");
    check_row(form, c, row, view.RowsUpTo(row + 1));
    if (column < 0 || column >= view.ColumnCount()) refuse(label(form, c) + " não tem a coluna " + IntToStr(column));
    TcxGridDBColumn& col = *view.Columns(column);
    if (col.Properties.Kind != kind)
        refuse("A coluna '" + col.Caption + "' de " + label(form, c) + " não é de " + what);
    return {view, row, col};
}

// A person's mouse on a windowed control gives it the focus first; false when the focus stayed
// where it was (the old control's exit refused it: its error went to the error dialog).
bool take_focus(TForm& form, TControl& c) {
    // True also means there was no focus to move: the control has no window, cannot take the
    // focus, already has it, or is a tab sheet or a panel, and the action goes on. On false the
    // callers return without a refusal, since the exit handlers have already run and the person
    // has their error to read.
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w || !w->CanFocus() || w->Focused() || dynamic_cast<TTabSheet*>(w) || dynamic_cast<TPanel*>(w))
        return true;
    form.SetActiveControl(w);
    return w->Focused();
}

// Null for a control that is no grid, for a grid without an active view, and whenever the grid
// itself has no dataset. The three counting helpers below turn null or a closed dataset into 0
// rows.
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

// The same count up to first + count for a page of rows from `first`: a page far into a query's
// rows is read alone (TDataSet::RowsFrom).
int grid_rows_from(TControl& c, int first, int count) {
    TDataSet* ds = grid_dataset(c);
    return ds && ds->Active() ? ds->RowsFrom(first, count) : 0;
}

// Every row of the grid, counted without reading a query's rows not read yet.
int grid_count(TControl& c) {
    TDataSet* ds = grid_dataset(c);
    return ds && ds->Active() ? ds->CountRows() : 0;
}

bool is_grid(const TControl& c) { return dynamic_cast<const TDBGrid*>(&c) || dynamic_cast<const TcxGrid*>(&c); }

// A control of a type not listed counts as writable, so a new kind of control with its own
// ReadOnly needs a line here before the text, check and item actions respect it.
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
    // Of a "\r\n" pair only the '\n' counts, so the pair gives one key: "a\r\nb" becomes "a\rb" in
    // a memo that takes Enter and "a b" elsewhere. A lone '\r' or '\n' counts as a break too.
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') keys += lines ? '\r' : ' ';
        else if (c == '\t') keys += ' ';
        else keys += c;
    }
    return keys;
}

// Replaces the whole text of the control. An edit gets real keystrokes, while combo boxes and
// grid-suite edits have their value set in one step inside dispatch. An edit that already holds
// the value is left alone, so its handlers do not run for nothing.
void type_into(TForm& form, TControl& c, const std::string& value) {
    if (auto* edit = dynamic_cast<TCustomEdit*>(&c)) {
        // Keys go to the focused control: nothing is typed where the focus did not arrive.
        if (!edit->Focused() || edit->Text() == value) return;
        // Typed over the whole text, key by key, as a person does: the screen's key handlers
        // see every character.
        edit->SelectAll();
        // With everything selected, typing no characters would leave the old text in place, so an
        // empty value is one Backspace over the selection.
        if (value.empty())
            press_key(form, VK_BACK);
        else
            type_text(form, as_keys(*edit, value));
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
        dispatch(&form, [&] { combo->SetText(value); });
    } else if (auto* cx = dynamic_cast<TcxCustomEdit*>(&c)) {
        // An emptied editor holds Null, not an empty string.
        dispatch(&form, [&] { cx->SetEditValue(value.empty() ? Variant::Null() : Variant(value)); });
    }
}

// Keys typed where the person's caret or selection is: `start` and `length` (in characters)
// when the person placed them, else where the edit's own caret stands after its last keys.
void type_keys(TForm& form, TCustomEdit& edit, const json& action) {
    // Unlike type_into, this keeps the text around the caret. The steps run in a fixed order:
    // place the selection, press the key, then type, so one action can delete and insert.
    if (!edit.Focused()) return;
    if (action.contains("start")) {
        const int count = Length(edit.Text());
        // Positions outside the text are pulled in, not refused, as the text may have changed
        // since the person placed the caret. In a text of 5 characters, start 9 becomes 5 with
        // length 0, and start 3 with length 10 selects the last 2.
        const int start = std::clamp(action.at("start").get<int>(), 0, count);
        edit.SetSelStart(start);
        edit.SetSelLength(std::clamp(action.value("length", 0), 0, count - start));
    }
    const std::string key = action.value("key", std::string());
    if (key == "Del" && edit.SelLength() == 0) {
        // The character after the caret goes, as the Backspace takes the one before.
        if (edit.SelStart() >= Length(edit.Text())) return;
        // Selecting that one character lets the Backspace below remove it. At the end of the text
        // there is nothing to select, and the return above also drops any "text" sent with the
        // key.
        edit.SetSelLength(1);
    }
    if (key == "BkSp" || key == "Del") press_key(form, VK_BACK);
    const std::string typed = as_keys(edit, action.value("text", std::string()));
    // More than one character at once is a paste (or a drop).
    if (Length(typed) > 1) paste_text(form, typed);
    else if (!typed.empty()) type_text(form, typed);
}

// Each number is a 0-based position among the children of the item reached so far: [1, 0] is the
// first entry under the second top item, reported as "1.0" when it is missing. Each level must be
// visible and enabled, so an entry under a hidden or disabled parent cannot be reached.
TMenuItem* menu_item(TMenu& menu, const json& path, const TForm& form) {
    TMenuItem* at = &menu.Items();
    std::string where;
    for (const json& n : path) {
        const int index = n.get<int>();
        where += (where.empty() ? "" : ".") + IntToStr(index);
        if (index < 0 || index >= at->Count()) refuse("O menu da tela " + form_label(form) + " não tem o item " + where);
        at = at->Items(index);
        if (!at->Visible || !at->Enabled)
            refuse("O item '" + StringReplace(at->Caption, "&", "") + "' do menu da tela " + form_label(form) + " está desabilitado ou oculto");
    }
    return at;
}

}  // namespace

// The branches run from the least context to the most: dialogs need no form, "close" needs no
// control, "menu" and "key" can do without one, and the rest require it.
void ActionDispatcher::apply(const json& action) {
    const Shape& shape = check_shape(action);
    const std::string kind = shape.name;

    // "browse" and "print" go there even with no dialog open, and are refused there. An "answer"
    // goes there only when the top dialog is drawn by the page; otherwise it is for a message box
    // and is handled below.
    if (kind == "browse" || kind == "print" || (kind == "answer" && !display_.dialogs_.empty() && display_.dialogs_.back().page)) {
        apply_to_dialog(action);
        return;
    }
    if (kind == "answer") {
        if (display_.dialogs_.empty()) refuse("Nenhuma mensagem está aberta");
        OpenDialog& top = display_.dialogs_.back();
        // The id ties the answer to the dialog the person saw: if another one has opened on top
        // since, the answer is refused instead of landing on the wrong question.
        if (number(action, "dialog") != top.id) refuse("A janela " + IntToStr(number(action, "dialog")) + " não é a que está aberta");
        // The table allows "value", "name", "copies" and the like for page dialogs; a message box
        // takes only its result.
        for (auto it = action.begin(); it != action.end(); ++it)
            if (it.key() != "action" && it.key() != "dialog" && it.key() != "result")
                refuse("A mensagem \"" + top.request.text + "\" não aceita \"" + it.key() + "\"");
        const auto result = static_cast<TModalResult>(number(action, "result"));
        // A message without buttons can still be dismissed, with mrOk. Otherwise the result must
        // belong to one of the buttons it offers.
        bool offered = top.request.buttons.empty() && result == mrOk;
        for (TMsgDlgBtn b : top.request.buttons.list()) offered = offered || result_of(b) == result;
        if (!offered) refuse("A mensagem \"" + top.request.text + "\" não tem botão de resultado " + IntToStr(result));
        top.answer = result;
        return;
    }

    const std::string form_name = text(action, "form");
    TForm* form = display_.find_form(form_name);
    if (!form) refuse("A tela \"" + form_name + "\" não está aberta");
    if (!display_.accepts_actions(*form)) {
        // What a person reads in the page's status line when they click under a window.
        if (!display_.dialogs_.empty()) refuse("Responda antes à mensagem aberta (" + form_label(*form) + " aguarda)");
        refuse("Feche antes a janela aberta sobre " + form_label(*form));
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
        if (!control) refuse("A tela " + form_label(*form) + " não tem o controle \"" + path + "\"");
        // Tested once here for every action that names a control, so the branches below need not
        // ask again whether a person could get to it.
        if (!control->Reachable()) cannot(*form, *control, "está desabilitado ou oculto");
    }

    if (kind == "menu") {
        // With a control named, only its own context menu counts, with no fallback to the form's.
        // Without one, the form's main menu is preferred and its context menu is used only when
        // there is no main menu.
        TMenu* menu = control ? static_cast<TMenu*>(control->PopupMenu) : form->Menu ? static_cast<TMenu*>(form->Menu)
                                                                                      : static_cast<TMenu*>(form->PopupMenu);
        if (!menu) refuse(control ? label(*form, *control) + " não tem menu de contexto" : "A tela " + form_label(*form) + " não tem menu");
        TMenuItem* item = menu_item(*menu, action.at("path"), *form);
        item->Click();
        return;
    }

    if (kind == "key") {
        const std::string name = text(action, "key");
        const TShortCut sc = TextToShortCut(name);
        if (sc == 0) refuse("Tecla desconhecida: \"" + name + "\"");
        if (control && !dynamic_cast<TWinControl*>(control)) cannot(*form, *control, "não pode receber o foco");
        // Without a control the key goes to the form as the focus stands. With one, nothing is
        // pressed unless the focus arrived, or the key would act on the old control.
        if (control && !take_focus(*form, *control)) return;
        TShiftState shift = ssNone;
        if (sc & scShift) shift |= ssShift;
        if (sc & scCtrl) shift |= ssCtrl;
        if (sc & scAlt) shift |= ssAlt;
        // The low byte of the shortcut is the key code; the modifiers sit in the higher bits and
        // have been moved into `shift` above.
        press_key(*form, static_cast<Word>(sc & 0xFF), shift);
        return;
    }

    // Not null here: the kinds that may omit "control" have returned, and the table requires it
    // for the others.
    TControl& c = *control;
    if (kind == "click") {
        if (!take_focus(*form, c)) return;
        click(c);
    } else if (kind == "dblclick") {
        if (!take_focus(*form, c)) return;
        // The grid suite's DblClick does its own dispatch and fires the view's OnDblClick, not the
        // control's.
        if (auto* g = dynamic_cast<TcxGrid*>(&c))
            g->DblClick();
        else
            dispatch(&c, [&] {
                if (c.OnDblClick) c.OnDblClick(&c);
            });
    } else if (kind == "focus") {
        auto* w = dynamic_cast<TWinControl*>(&c);
        if (!w || !w->CanFocus()) cannot(*form, c, "não pode receber o foco");
        form->SetActiveControl(w);
    } else if (kind == "text") {
        const std::string value = text(action, "text");
        // A drop-down list takes only its items, through "item". Check boxes and radio groups of
        // the grid suite derive from the same base as its text edits, so they have to be excluded
        // by name.
        const bool editable = dynamic_cast<TCustomEdit*>(&c) ||
                              (dynamic_cast<TCustomComboBox*>(&c) && dynamic_cast<TCustomComboBox&>(c).Style != csDropDownList) ||
                              (dynamic_cast<TcxCustomEdit*>(&c) && !dynamic_cast<TcxCustomCheckBox*>(&c) &&
                               !dynamic_cast<TcxCustomRadioGroup*>(&c));
        if (!editable) cannot(*form, c, "não recebe texto digitado");
        if (read_only(c)) cannot(*form, c, "é somente leitura");
        auto* w = dynamic_cast<TWinControl*>(&c);
        // A line break is refused here, whereas "input" turns it into a space through as_keys. The
        // test comes before the focus moves.
        if (!w->MultiLine() && value.find_first_of("\r\n") != std::string::npos)
            cannot(*form, c, "aceita uma só linha");
        if (!take_focus(*form, c)) return;
        type_into(*form, c, value);
    } else if (kind == "input") {
        auto* edit = dynamic_cast<TCustomEdit*>(&c);
        if (!edit) cannot(*form, c, "não recebe teclas");
        if (edit->ReadOnly) cannot(*form, c, "é somente leitura");
        const std::string key = action.value("key", std::string());
        if (!key.empty() && key != "BkSp" && key != "Del")
            refuse("A ação \"input\" aceita a tecla \"BkSp\" ou \"Del\", não \"" + key + "\"");
        if (!take_focus(*form, c)) return;
        type_keys(*form, *edit, action);
    } else if (kind == "row" || kind == "cell") {
        if (!is_grid(c)) cannot(*form, c, "não tem linhas");
        const int row = number(action, "row");
        check_row(*form, c, row, grid_rows(c, row + 1));
        auto* db = dynamic_cast<TDBGrid*>(&c);
        int column = -1;
        if (kind == "cell") {
            if (!db) cannot(*form, c, "escolhe linhas, não células");
            column = number(action, "column");
            if (column < 0 || column >= db->ColumnCount()) refuse(label(*form, c) + " não tem a coluna " + IntToStr(column));
        }
        if (!take_focus(*form, c)) return;
        dispatch(&c, [&] {
            if (db) {
                // Rows are 0-based in actions and 1-based in the dataset: row 4 is RecNo 5. The
                // cursor is not set when it is already there, so a click on the current row causes
                // no move.
                if (db->DataSet()->RecNo() != row + 1) db->DataSet()->SetRecNo(row + 1);
                if (column < 0) return;
                db->SetSelectedIndex(column);
                if (!db->OnCellClick) return;
                if (db->Columns.Count() > 0) {
                    db->OnCellClick(db->Columns.Items(column));
                } else {
                    // A grid without defined columns shows its fields directly, so the handler
                    // gets a temporary column carrying the field's name. It is destroyed when the
                    // handler returns.
                    TColumn implied(db);
                    if (TField* f = db->ColumnField(column)) implied.FieldName = f->FieldName;
                    db->OnCellClick(&implied);
                }
            } else {
                // Replaces the selection, since add_to_selection stays false.
                dynamic_cast<TcxGrid&>(c).ActiveView->SelectRow(row);
            }
        });
    } else if (kind == "title") {
        auto* db = dynamic_cast<TDBGrid*>(&c);
        if (!db) cannot(*form, c, "não tem títulos de coluna");
        const int column = number(action, "column");
        if (column < 0 || column >= db->ColumnCount()) refuse(label(*form, c) + " não tem a coluna " + IntToStr(column));
        db->TitleClick(column);
    } else if (kind == "tab") {
        auto* pc = dynamic_cast<TPageControl*>(&c);
        if (!pc) cannot(*form, c, "não tem abas");
        const int tab = number(action, "tab");
        if (tab < 0 || tab >= pc->PageCount()) refuse(label(*form, c) + " não tem a aba " + IntToStr(tab));
        TTabSheet* page = pc->Pages(tab);
        if (!page->TabVisible() || !page->Enabled()) refuse("A aba '" + StringReplace(page->Caption, "&", "") + "' da tela " + form_label(*form) + " está desabilitada ou oculta");
        dispatch(pc, [&] { pc->SetActivePage(page); });
    } else if (kind == "check") {
        if (action.contains("row") || action.contains("column")) {
            // The table lists both as optional, because a plain check box takes neither; that they
            // come as a pair can only be checked here.
            if (!action.contains("row") || !action.contains("column")) refuse("Uma célula de caixa de seleção é indicada por \"row\" e \"column\"");
            const CxCell cell = cx_cell(*form, c, action, ckCheckBox, "caixa de seleção");
            TcxGridDBTableView& view = cell.view;
            TcxGridDBColumn& col = cell.column;
            const int row = cell.row;
            // Any one of the three settings makes the cell read-only: the view's, the column's
            // option or its editor's.
            if (!view.OptionsData.Editing || !col.Options.Editing || col.Properties.ReadOnly)
                refuse("A coluna '" + col.Caption + "' de " + label(*form, c) + " é somente leitura");
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&view, &col, row] { view.ToggleCheck(row, col); });
            return;
        }
        if (!dynamic_cast<TCustomCheckBox*>(&c) && !dynamic_cast<TRadioButton*>(&c) && !dynamic_cast<TcxCustomCheckBox*>(&c))
            cannot(*form, c, "não é uma caixa de seleção");
        if (read_only(c)) cannot(*form, c, "é somente leitura");
        if (!take_focus(*form, c)) return;
        click(c);
    } else if (kind == "link") {
        const CxCell cell = cx_cell(*form, c, action, ckHyperLink, "link");
        TcxGridDBTableView& view = cell.view;
        TcxGridDBColumn& col = cell.column;
        const int row = cell.row;
        if (!take_focus(*form, c)) return;
        dispatch(&c, [&view, &col, row] { view.StartClick(row, col); });
    } else if (kind == "item") {
        const bool by_index = action.contains("index");
        // Equal means both were given or neither was, and exactly one is needed.
        if (by_index == action.contains("text")) refuse("A ação \"item\" indica o item por \"index\" ou por \"text\"");
        if (read_only(c)) cannot(*form, c, "é somente leitura");
        if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&c)) {
            if (by_index) refuse(label(*form, c) + " recebe o item pelo seu texto (\"text\")");
            const std::string wanted = text(action, "text");
            TDataSet* list = lookup->ListSource ? lookup->ListSource->DataSet() : nullptr;
            TField* shown = list && list->Active() ? list->FindField(lookup->ListField) : nullptr;
            bool found = false;
            // Asks for one more row at a time and stops at the first match, so a long list is read
            // no further than needed. With 3 rows, r = 4 gets 3 back and the loop ends. A closed
            // list or an unknown field leaves `shown` null and ends in the refusal below.
            for (int r = 1; shown && !found && r <= list->RowsUpTo(r); ++r)
                list->ReadRow(r, [&] { found = shown->AsString() == wanted; });
            if (!found) refuse("A lista de " + label(*form, c) + " não tem o item \"" + wanted + "\"");
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { lookup->SelectText(wanted); });
            return;
        }
        if (!by_index) refuse(label(*form, c) + " recebe o item pelo seu número (\"index\")");
        const int index = number(action, "index");
        auto check_index = [&](int count) {
            if (index < 0 || index >= count) refuse(label(*form, c) + " não tem o item " + IntToStr(index));
        };
        if (auto* rg = dynamic_cast<TCustomRadioGroup*>(&c)) {
            check_index(rg->Items.Count());
            if (!take_focus(*form, c)) return;
            dispatch(&c, [&] { rg->SetItemIndex(index); });
        } else if (auto* cxr = dynamic_cast<TcxCustomRadioGroup*>(&c)) {
            check_index(static_cast<int>(cxr->Properties.Items.size()));
            if (!cxr->ButtonEnabled(index)) refuse("O item " + IntToStr(index) + " de " + label(*form, c) + " está desabilitado");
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
                // Called after the index is set, so the handler sees the new item.
                if (lb->OnClick) lb->OnClick(lb);
            });
        } else {
            cannot(*form, c, "não tem itens");
        }
    } else if (kind == "size") {
        // The box a report's viewer has in the page: its zoom to fit follows it.
        auto* viewer = dynamic_cast<PagePictureSource*>(&c);
        if (!viewer) cannot(*form, c, "não é um visualizador de relatório");
        const int width = number(action, "width"), height = number(action, "height");
        if (width < 1 || height < 1 || width > kMaxViewerSize || height > kMaxViewerSize)
            refuse("O tamanho do visualizador vai de 1 a " + IntToStr(kMaxViewerSize) + " pontos, não " + IntToStr(width) + " x " +
                   IntToStr(height));
        viewer->set_page_box(width, height);
    } else if (kind == "page") {
        if (!is_grid(c)) cannot(*form, c, "não tem linhas");
        int first = number(action, "first");
        // -1: the last page, found by a count of the rows (a query's not read are not read).
        if (first == -1) {
            const int all = grid_count(c);
            // Rounds the last row down to the start of its page. With 50 rows a page, 120 rows
            // give 119 / 50 * 50 = 100, and exactly 100 rows give 50, not an empty page at 100. No
            // rows give 0.
            first = std::max(0, all - 1) / display_.page_rows() * display_.page_rows();
        }
        // The page itself and one row past it, as its state reads them: one read serves both.
        const int rows = grid_rows_from(c, first, display_.page_rows() + 1);
        // `rows` counts from the grid's start: with 120 rows, first = 100 passes and first = 120
        // is refused. Row 0 is accepted on an empty grid, which still has a first page to show. A
        // negative start other than -1 is refused here too.
        if (first < 0 || (rows > 0 && first >= rows) || (rows == 0 && first > 0))
            refuse(label(*form, c) + " não tem a linha " + IntToStr(first) + " (tem " + IntToStr(rows) + ")");
        Display::GridPage& page = display_.grid_page(form_name + "/" + control_path(*form, c));
        // Only the display's record of the page changes; neither the focus nor the dataset's
        // cursor moves.
        page.first = first;
        // The page stays where the person scrolled it until the focused row moves or the rows
        // are read anew.
        if (auto* db = dynamic_cast<TDBGrid*>(&c))
            page.focused = db->DataSet() && db->DataSet()->Active() && !db->DataSet()->IsEmpty() ? db->DataSet()->RecNo() - 1 : -1;
        else
            page.focused = dynamic_cast<TcxGrid&>(c).ActiveView ? dynamic_cast<TcxGrid&>(c).ActiveView->FocusedRowIndex() : -1;
        if (TDataSet* ds = grid_dataset(c)) page.opening = ds->Opening();
    }
}

// The actions on the seam's dialogs drawn by the page (input, print, file, preview).
void ActionDispatcher::apply_to_dialog(const json& action) {
    const std::string kind = text(action, "action");
    if (display_.dialogs_.empty()) refuse("Nenhuma mensagem está aberta");
    OpenDialog& top = display_.dialogs_.back();
    if (number(action, "dialog") != top.id) refuse("A janela " + IntToStr(number(action, "dialog")) + " não é a que está aberta");
    // Reached by "browse" or "print" while a message box is on top.
    if (!top.page) refuse("A mensagem \"" + top.request.text + "\" não aceita a ação \"" + kind + "\"");
    if (kind == "print") {
        auto* preview = dynamic_cast<PreviewDialog*>(top.page.get());
        if (!preview) refuse("A janela \"" + top.page->caption() + "\" não imprime");
        if (!preview->can_print()) refuse("A visualização \"" + top.page->caption() + "\" não pode imprimir");
        // Printing is the report's work: its errors reach the error dialog.
        std::shared_ptr<PageDialog> keep = top.page;
        // `keep` holds the dialog alive while the print code runs, even if that code removes it
        // from the stack; `preview` points into it. The return below leaves the answer unset, so
        // printing does not close the preview.
        dispatch(nullptr, [&] { preview->print(); });
        return;
    }
    // Both "answer" and "browse" end here: the dialog checks the values itself, and what it
    // returns is stored as its answer.
    top.answer = top.page->act(action);
}

void Display::apply(const json& action) {
    try {
        ActionDispatcher(*this).apply(action);
    } catch (const DisplayError&) {
        throw;  // refused: nothing changed
    } catch (...) {
        // Any other exception may come after part of the action took effect, so the display is
        // touched as after a success before the error goes on to the caller.
        touch();
        throw;
    }
    touch();
}

}  // namespace ui::display
