/*
 * Keeps the chosen state of check boxes, radio buttons, radio groups, combo boxes and list boxes
 * in step with their items, and decides which changes fire an event. Clicks and typed characters
 * end in the same setters that code calls, so both follow the same event rules. Item lists report
 * their changes through OnChange, where an index past the end falls back to -1.
 */
#include "platform/ui/Choices.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

// -1 passes because it means no choice: with 3 items the accepted range is -1..2. Callers must
// handle -1 before indexing.
void check_index(int index, int count, const std::string& who) {
    if (index < -1 || index >= count)
        throw EListError("List index out of bounds (" + IntToStr(index) + ") in '" + who + "'");
}

}  // namespace

void TCustomCheckBox::SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }

void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    // The qualified call skips this class's own DoClick, which would toggle the box again, and
    // goes straight to firing OnClick.
    TWinControl::DoClick();
}

void TCustomCheckBox::Toggle() {
    switch (State()) {
        case cbUnchecked: SetState(cbChecked); break;
        // With AllowGrayed the cycle is unchecked, checked, grayed, unchecked; without it the
        // grayed step is left out.
        case cbChecked: SetState(AllowGrayed ? cbGrayed : cbUnchecked); break;
        case cbGrayed: SetState(cbUnchecked); break;
    }
}

void TCustomCheckBox::DoClick() { Toggle(); }

void TCustomCheckBox::DefaultKeyPress(char ch) {
    if (ch == ' ') Toggle();
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    // Unchecking ends here: no OnClick, and the siblings keep their state.
    if (!value) return;
    // Siblings are cleared through the field, not SetChecked, and before OnClick runs, so the
    // handler already sees a single checked button.
    if (TWinControl* parent = Parent())
        for (TControl* sibling : parent->controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
                radio->checked_ = false;
    TWinControl::DoClick();
}

// Clicking a button that is already checked changes nothing but still fires OnClick.
void TRadioButton::DoClick() {
    if (!checked_)
        SetChecked(true);
    else
        TWinControl::DoClick();
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner) {
    TabStop = true;
    // Items taken away leave no choice pointing past the end.
    Items.OnChange = [this] {
        if (item_index_ >= Items.Count()) item_index_ = -1;
    };
}

void TCustomRadioGroup::SetItemIndex(int index) {
    check_index(index, Items.Count(), Name);
    if (index == item_index_) return;
    item_index_ = index;
    if (OnClick) OnClick(this);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    Color = clWindow;
    Items.OnChange = [this] {
        if (item_index_ >= Items.Count()) item_index_ = -1;
    };
}

void TCustomComboBox::SetItemIndex(int index) {
    check_index(index, Items.Count(), Name);
    item_index_ = index;
    std::string text = index < 0 ? std::string() : Items[index];
    // The index has already moved, so choosing between two items with equal texts changes
    // ItemIndex without firing OnChange.
    if (text == text_) return;
    text_ = text;
    Change();
}

void TCustomComboBox::SetText(const std::string& text) {
    int index = Items.IndexOf(text);
    if (Style == csDropDownList) {
        // Unknown text leaves the current choice alone. Empty text goes on with index -1 when no
        // item is empty, which clears the choice.
        if (index < 0 && !text.empty()) return;
        SetItemIndex(index);
        return;
    }
    item_index_ = index;
    if (text == text_) return;
    text_ = text;
    Change();
}

void TCustomComboBox::DefaultKeyPress(char ch) {
    if (ReadOnly || static_cast<unsigned char>(ch) < ' ') {
        // Backspace is the only control character acted on; it shortens the text through SetText,
        // so ItemIndex is looked up again.
        if (!ReadOnly && ch == '\b' && Style != csDropDownList && !text_.empty()) {
            std::string t = text_;
            t.pop_back();
            SetText(t);
        }
        return;
    }
    if (Style != csDropDownList) {
        SetText(text_ + ch);
        return;
    }
    int n = Items.Count();
    for (int step = 1; step <= n; ++step) {
        // The search starts after the current item and wraps round. With 3 items, index 2 and step
        // 1 give (2 + 1 + 3) % 3 = 0; adding n keeps the sum from going negative when the index is
        // -1.
        int i = (item_index_ + step + n) % n;
        if (!Items[i].empty() && UpperCase(Items[i].substr(0, 1)) == UpperCase(std::string(1, ch))) {
            SetItemIndex(i);
            return;
        }
    }
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
    Color = clWindow;
    Items.OnChange = [this] {
        // The flags go by position, so a change of the items drops them all and resizes the list
        // to match; indexing by a checked item index relies on that size.
        selected_.assign(static_cast<size_t>(Items.Count()), false);
        if (item_index_ >= Items.Count()) item_index_ = -1;
    };
}

void TCustomListBox::SetItemIndex(int index) {
    check_index(index, Items.Count(), Name);
    item_index_ = index;
    // Single selection keeps at most one flag set; with MultiSelect the flags of other items stay.
    if (!MultiSelect) std::fill(selected_.begin(), selected_.end(), false);
    if (index >= 0) selected_[static_cast<size_t>(index)] = true;
}

bool TCustomListBox::Selected(int index) const {
    check_index(index, Items.Count(), Name);
    if (index < 0) return false;
    return MultiSelect ? selected_[static_cast<size_t>(index)] : index == item_index_;
}

void TCustomListBox::SetSelected(int index, bool selected) {
    check_index(index, Items.Count(), Name);
    if (index < 0) return;
    if (!MultiSelect) {
        if (selected) SetItemIndex(index);
        else if (index == item_index_) item_index_ = -1;
        return;
    }
    selected_[static_cast<size_t>(index)] = selected;
}

int TCustomListBox::SelCount() const {
    if (!MultiSelect) return item_index_ >= 0 ? 1 : 0;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}
