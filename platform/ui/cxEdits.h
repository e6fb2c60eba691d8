#pragma once
// The editors of the grid-suite family: each keeps its settings in Properties (ReadOnly) and
// its look in Style (Color). The data-aware ones read their field through DataBinding and
// write the edit value to it at once.
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/db/Fields.h"
#include "platform/ui/DataBinding.h"

class TDataSource;
class TField;

struct TcxRadioGroupItem {
    std::string Caption;
    Variant Value;
};

// The settings of the editors; each kind reads its own (a check box its values, a radio group
// its items).
struct TcxEditProperties {
    bool ReadOnly = false;
    Variant ValueChecked = Variant(true);
    Variant ValueUnchecked = Variant(false);
    std::vector<TcxRadioGroupItem> Items;
    int Columns = 1;
};

struct TcxEditStyle {
    TColor Color = clWindow;
};

struct TcxDBEditDataBinding {
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }
};

class TcxCustomEdit : public TWinControl {
public:
    explicit TcxCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {}
    TcxEditProperties Properties;
    TcxEditStyle Style;
    virtual Variant EditValue() const { return value_; }
    // Refused (EDatabaseError for the bound editors) when the editor is read-only.
    virtual void SetEditValue(const Variant& value);
    std::string Text() const { return EditValue().AsString(); }
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;

protected:
    void Changed();

private:
    Variant value_;
};

// A data-aware editor: the edit value is its field's value.
template <class Base>
class TcxDBEditOf : public Base {
public:
    explicit TcxDBEditOf(TComponent* AOwner) : Base(AOwner) {}
    TcxDBEditDataBinding DataBinding;
    Variant EditValue() const override {
        TField* field = DataBinding.Field();
        return field ? field->Value() : Variant::Null();
    }
    void SetEditValue(const Variant& value) override {
        if (this->Properties.ReadOnly) return;
        ui::editable_field(DataBinding.DataSource, DataBinding.DataField, *this).SetValue(value);
        this->Changed();
    }
};

class TcxCustomDateEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    // 0 when empty.
    TDateTime Date() const;
    void SetDate(TDateTime date) { SetEditValue(date == 0 ? Variant::Null() : Variant::FromDate(date)); }
};

class TcxDateEdit : public TcxCustomDateEdit {
public:
    using TcxCustomDateEdit::TcxCustomDateEdit;
};

class TcxDBDateEdit : public TcxDBEditOf<TcxCustomDateEdit> {
public:
    using TcxDBEditOf<TcxCustomDateEdit>::TcxDBEditOf;
};

class TcxCustomCalcEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    double Value() const;
};

class TcxDBCalcEdit : public TcxDBEditOf<TcxCustomCalcEdit> {
public:
    using TcxDBEditOf<TcxCustomCalcEdit>::TcxDBEditOf;
};

class TcxCustomSpinEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    double Value() const;
};

class TcxDBSpinEdit : public TcxDBEditOf<TcxCustomSpinEdit> {
public:
    using TcxDBEditOf<TcxCustomSpinEdit>::TcxDBEditOf;
};

class TcxCustomMemo : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    bool WantsReturn() const override { return true; }
    bool MultiLine() const override { return true; }
};

class TcxDBMemo : public TcxDBEditOf<TcxCustomMemo> {
public:
    using TcxDBEditOf<TcxCustomMemo>::TcxDBEditOf;
};

// Checked when the edit value equals ValueChecked (compared as text).
class TcxCustomCheckBox : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    bool Checked() const;
    void SetChecked(bool value) { SetEditValue(value ? Properties.ValueChecked : Properties.ValueUnchecked); }
    void DefaultKeyPress(char ch) override;

protected:
    void DoClick() override;
};

class TcxCheckBox : public TcxCustomCheckBox {
public:
    using TcxCustomCheckBox::TcxCustomCheckBox;
};

class TcxDBCheckBox : public TcxDBEditOf<TcxCustomCheckBox> {
public:
    using TcxDBEditOf<TcxCustomCheckBox>::TcxDBEditOf;
};

// The chosen item is the one whose Value is the edit value (ItemIndex -1: none).
class TcxCustomRadioGroup : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    int ItemIndex() const;
    // EListError outside -1..Items-1. Choosing another item fires OnClick, as a person's click
    // does, so what follows the choice (a caption, the controls shown) follows it also when a
    // form sets it; choosing the item already chosen does nothing.
    void SetItemIndex(int index);
    // Each item's button can be disabled on its own (EListError outside the items).
    bool ButtonEnabled(int index) const;
    void SetButtonEnabled(int index, bool enabled);
    // A person's click on an item's button: refused (EInvalidOperation) when the group or the
    // button is disabled or the group read-only; otherwise the item is chosen and OnClick runs.
    void ClickButton(int index);

private:
    void CheckButton(int index) const;
    // Makes `index` the chosen item; true when the choice changed.
    bool Choose(int index);
    std::vector<bool> disabled_;
};

class TcxRadioGroup : public TcxCustomRadioGroup {
public:
    using TcxCustomRadioGroup::TcxCustomRadioGroup;
};

class TcxDBRadioGroup : public TcxDBEditOf<TcxCustomRadioGroup> {
public:
    using TcxDBEditOf<TcxCustomRadioGroup>::TcxDBEditOf;
};
