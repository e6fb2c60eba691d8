/*
 * Gives names to a form's controls from caption tables, by control name or by the database column
 * a control edits. Controls are looked for through the whole tree of owned components, so those
 * inside frames are found too. A name that is missing or of the wrong type raises EListError,
 * while a column that matches nothing is passed over. New labels are tied to their control through
 * FocusControl, and that same tie is how the column pass knows that a control is already named.
 */
#include "platform/ui/control_labels.h"

#include <functional>
#include <set>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

namespace ui {

namespace {

// A component of that name owned by the form or by any component it owns (its frames).
TComponent* find_named(const TComponent& owner, const std::string& name) {
    // The owner's own components are tried before any nested one, so on a repeated name the outer
    // component wins.
    if (TComponent* found = owner.FindComponent(name)) return found;
    for (const TComponent* c : owner.components())
        if (TComponent* found = find_named(*c, name)) return found;
    return nullptr;
}

template <class T>
T& named(TForm& form, const char* name) {
    auto* found = dynamic_cast<T*>(find_named(form, name));
    // The cast gives null both for a missing component and for one of another type, so both end
    // here.
    if (!found) throw EListError("A tabela de legendas de '" + form.Name + "' nomeia '" + name + "', que não está nela");
    return *found;
}

void add_label(TControl& control, const std::string& caption) {
    // The label shares the control's owner, so it belongs to the same form or frame and lives as
    // long as the other components there.
    auto* label = new TLabel(control.Owner());
    label->Name = "Legenda_" + control.Name;
    label->Caption = caption;
    label->FocusControl = dynamic_cast<TWinControl*>(&control);
    label->Top = control.Top;
    label->Left = control.Left;
    label->SetParent(control.Parent());
}

// The column a data-aware control edits ("" for another control).
std::string column_of(const TComponent& c) {
    if (auto* e = dynamic_cast<const TDBEdit*>(&c)) return e->DataField;
    if (auto* e = dynamic_cast<const TDBDateEdit*>(&c)) return e->DataField;
    if (auto* m = dynamic_cast<const TDBMemo*>(&c)) return m->DataField;
    if (auto* b = dynamic_cast<const TDBComboBox*>(&c)) return b->DataField;
    if (auto* l = dynamic_cast<const TDBLookupComboBox*>(&c)) return l->DataField;
    // The grid suite's editors name their column through their data binding.
    if (auto* r = dynamic_cast<const TcxDBRadioGroup*>(&c)) return r->DataBinding.DataField;
    if (auto* m = dynamic_cast<const TcxDBMemo*>(&c)) return m->DataBinding.DataField;
    if (auto* d = dynamic_cast<const TcxDBDateEdit*>(&c)) return d->DataBinding.DataField;
    if (auto* n = dynamic_cast<const TcxDBCalcEdit*>(&c)) return n->DataBinding.DataField;
    if (auto* n = dynamic_cast<const TcxDBSpinEdit*>(&c)) return n->DataBinding.DataField;
    return "";
}

// Visits a component before the ones it owns. The visitor must not add or remove components, as
// the lists are being walked.
void each_component(const TComponent& owner, const std::function<void(TComponent&)>& visit) {
    for (TComponent* c : owner.components()) {
        visit(*c);
        each_component(*c, visit);
    }
}

}  // namespace

void label_controls(TForm& form, std::initializer_list<ControlCaption> table) {
    for (const ControlCaption& entry : table) {
        auto& control = named<TControl>(form, entry.control);
        // Buttons take the caption as a hint, and ShowHint is set so that it can appear.
        if (dynamic_cast<TButton*>(&control) || dynamic_cast<TSpeedButton*>(&control)) {
            control.Hint = entry.caption;
            control.ShowHint = true;
            continue;
        }
        if (!dynamic_cast<TWinControl*>(&control))
            throw EListError("'" + control.Name + "' de '" + form.Name + "' não recebe legenda");
        add_label(control, entry.caption);
    }
}

void label_columns(TForm& form, std::initializer_list<ControlCaption> table) {
    std::set<const TControl*> named;
    std::vector<TControl*> unnamed;
    // Labels and candidates are gathered in full before any label is made: a label may come after
    // its control in the tree, and adding one during the walk would change the list being walked.
    each_component(form, [&](TComponent& c) {
        if (auto* label = dynamic_cast<TLabel*>(&c); label && label->FocusControl) named.insert(label->FocusControl);
        if (auto* control = dynamic_cast<TControl*>(&c); control && !column_of(c).empty()) unnamed.push_back(control);
    });
    for (TControl* control : unnamed) {
        // A group with a caption of its own is named by it.
        if (named.count(control) || !control->Caption.empty()) continue;
        const std::string column = column_of(*control);
        for (const ControlCaption& entry : table)
            if (SameText(column, entry.control)) {
                // The first matching entry of the table wins, and a column shown by several
                // controls gets a label for each.
                add_label(*control, entry.caption);
                break;
            }
    }
}

void tie_label(TForm& form, const char* label, const char* control) {
    // Both names are looked up with their type, so a label cannot be tied to a control that takes
    // no focus.
    named<TLabel>(form, label).FocusControl = &named<TWinControl>(form, control);
}

}  // namespace ui
