/*
 * Implements the value handling of the grid-suite editors. Everything goes through the virtual
 * EditValue and SetEditValue, so the same code serves an editor that holds its own value and one
 * bound to a field. Dates, numbers, ticks and the chosen radio item are derived from that value on
 * each call and not stored beside it.
 */
#include "platform/ui/cxEdits.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

void TcxCustomEdit::SetEditValue(const Variant& value) {
    // A read-only editor drops the value silently and fires no change event.
    if (Properties.ReadOnly) return;
    value_ = value;
    Changed();
}

void TcxCustomEdit::Changed() {
    if (OnChange) OnChange(this);
    if (OnEditValueChanged) OnEditValueChanged(this);
}

TDateTime TcxCustomDateEdit::Date() const {
    Variant v = EditValue();
    return v.IsNullOrEmpty() ? 0 : v.AsDateTime();
}

double TcxCustomCalcEdit::Value() const {
    Variant v = EditValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

double TcxCustomSpinEdit::Value() const {
    Variant v = EditValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

bool TcxCustomCheckBox::Checked() const {
    Variant v = EditValue();
    // An empty value is unchecked, whatever text ValueChecked has.
    return !v.IsNullOrEmpty() && v.AsString() == Properties.ValueChecked.AsString();
}

void TcxCustomCheckBox::DoClick() {
    // The tick changes before the base click handling, which also runs for a read-only box.
    if (!Properties.ReadOnly) SetChecked(!Checked());
    TcxCustomEdit::DoClick();
}

void TcxCustomCheckBox::DefaultKeyPress(char ch) {
    if (ch == ' ' && !Properties.ReadOnly) SetChecked(!Checked());
}

int TcxCustomRadioGroup::ItemIndex() const {
    Variant v = EditValue();
    if (v.IsNullOrEmpty()) return -1;
    // Values are compared as text, and of two items with equal values the first is reported.
    for (size_t i = 0; i < Properties.Items.size(); ++i)
        if (Properties.Items[i].Value.AsString() == v.AsString()) return static_cast<int>(i);
    return -1;
}

void TcxCustomRadioGroup::CheckButton(int index) const {
    if (index < 0 || index >= static_cast<int>(Properties.Items.size()))
        throw EListError("List index out of bounds (" + IntToStr(index) + ") in '" + Name + "'");
}

bool TcxCustomRadioGroup::ButtonEnabled(int index) const {
    CheckButton(index);
    // The list may be shorter than Items, or empty; a button beyond its end is enabled.
    return static_cast<size_t>(index) >= disabled_.size() || !disabled_[static_cast<size_t>(index)];
}

void TcxCustomRadioGroup::SetButtonEnabled(int index, bool enabled) {
    CheckButton(index);
    if (disabled_.size() < Properties.Items.size()) disabled_.resize(Properties.Items.size(), false);
    disabled_[static_cast<size_t>(index)] = !enabled;
}

void TcxCustomRadioGroup::ClickButton(int index) {
    if (!Reachable() || !ButtonEnabled(index) || Properties.ReadOnly)
        throw EInvalidOperation("'" + Name + "': the button " + IntToStr(index) + " cannot be clicked");
    // A person's click clicks once, also on the item already chosen.
    ui::dispatch(this, [&] {
        // The result is ignored on purpose, since OnClick runs here even when the choice stays the
        // same.
        Choose(index);
        if (OnClick) OnClick(this);
    });
}

void TcxCustomRadioGroup::SetItemIndex(int index) {
    if (Choose(index) && OnClick) OnClick(this);
}

bool TcxCustomRadioGroup::Choose(int index) {
    if (index < -1 || index >= static_cast<int>(Properties.Items.size()))
        throw EListError("List index out of bounds (" + IntToStr(index) + ") in '" + Name + "'");
    const int before = ItemIndex();
    SetEditValue(index < 0 ? Variant::Null() : Properties.Items[static_cast<size_t>(index)].Value);
    // The index is read back instead of compared with the argument, so a write dropped by a
    // read-only group counts as no change and SetItemIndex fires no OnClick.
    return ItemIndex() != before;
}
