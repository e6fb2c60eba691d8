#pragma once
// Choice controls: check boxes, radio buttons, group boxes and radio groups, combo boxes and
// list boxes. A radio group is one control holding its items (no child buttons).
#include <string>

#include "platform/core/Classes.h"
#include "platform/ui/Controls.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TWinControl {
public:
    explicit TCustomCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}
    bool Checked() const { return State() == cbChecked; }
    // Changing the state fires OnClick, as a person's click does.
    virtual void SetChecked(bool value);
    virtual TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState state);
    bool AllowGrayed = false;
    // Space toggles the box.
    void DefaultKeyPress(char ch) override;

protected:
    // A click toggles the box (OnClick then runs through the state change).
    void DoClick() override;
    virtual void Toggle();

private:
    TCheckBoxState state_ = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
public:
    using TCustomCheckBox::TCustomCheckBox;
};

// Checking a radio button unchecks the other radio buttons of its parent.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool value);

protected:
    void DoClick() override;

private:
    bool checked_ = false;
};

class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner) : TWinControl(AOwner) { TabStop = false; }
};

class TGroupBox : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// The chosen item is ItemIndex (-1: none); choosing another one fires OnClick.
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    TStrings Items;
    int Columns = 1;
    int ItemIndex() const { return item_index_; }
    // EListError outside -1..Items.Count()-1.
    void SetItemIndex(int index);

private:
    int item_index_ = -1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    TStrings Items;
    TComboBoxStyle Style = csDropDown;
    int DropDownCount = 8;
    bool ReadOnly = false;
    TNotifyEvent OnChange;

    virtual int ItemIndex() const { return item_index_; }
    // Chooses an item (its text becomes the text); -1 clears. EListError outside the items.
    virtual void SetItemIndex(int index);
    virtual std::string Text() const { return text_; }
    // A drop-down list takes only the text of one of its items (case-insensitive); other
    // styles take any text. The item of that text becomes ItemIndex (-1 when none).
    virtual void SetText(const std::string& text);
    // Typing: an editable combo appends, a drop-down list chooses the next item starting
    // with the character.
    void DefaultKeyPress(char ch) override;

protected:
    virtual void Change();

private:
    int item_index_ = -1;
    std::string text_;
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
};

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    TStringList Items;
    bool MultiSelect = false;
    bool Sorted() const { return Items.Sorted(); }
    void SetSorted(bool sorted) { Items.SetSorted(sorted); }
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);  // EListError outside -1..Items.Count()-1
    // Selection of several items (MultiSelect); without it, the selected item is ItemIndex.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;

private:
    int item_index_ = -1;
    std::vector<bool> selected_;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
};
