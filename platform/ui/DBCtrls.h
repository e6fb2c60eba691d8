#pragma once
// Data-aware controls: each shows one field of its data source's current row. An edit with
// the focus keeps what the person types and hands it to its field when the focus leaves it
// (before OnExit); text set on an edit without the focus goes to the field at once. With the
// focus it shows the field's edit text (see field_text.h).
#include <string>

#include "platform/core/Variant.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/field_text.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"

class TDataSource;
class TField;

namespace ui {

// The text behaviour shared by the data-aware edits over an edit class.
template <class Base>
class DBTextEdit : public Base {
public:
    explicit DBTextEdit(TComponent* AOwner) : Base(AOwner) {}
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TField* Field() const { return bound_field(DataSource, DataField); }

    // With the focus, the field's edit text ("1000,50"); without it, its display text.
    std::string Text() const override {
        if (pending_) return Base::Text();
        TField* field = Field();
        if (!field) return std::string();
        return this->Focused() ? field_edit_text(*field) : bound_text(DataSource, DataField);
    }
    void SetText(const std::string& text) override {
        if (this->Focused()) {
            if (!pending_) {
                editable_field(DataSource, DataField, *this);  // starts the edit
                pending_ = true;
                link_.start(DataSource, [this] { UpdateRecord(); }, [this] { Drop(); });
            }
            Base::SetText(text);
            return;
        }
        if (text == Text()) return;
        write_typed_text(editable_field(DataSource, DataField, *this), text, *this);
        this->Change();
    }
    // Only the characters the field accepts are typed (digits and the separators in a number).
    void DefaultKeyPress(char ch) override {
        if (TField* field = Field(); field && !field_takes_char(*field, ch)) return;
        Base::DefaultKeyPress(ch);
    }
    // Typed text not yet in the field.
    bool Modified() const { return pending_; }
    // Hands typed text to the field (an error keeps it typed).
    void UpdateRecord() {
        if (!pending_) return;
        write_typed_text(editable_field(DataSource, DataField, *this), Base::Text(), *this);
        Drop();
    }
    void DoExit() override {
        UpdateRecord();
        Base::DoExit();
    }

private:
    void Drop() {
        pending_ = false;
        link_.stop();
    }
    bool pending_ = false;
    TypedTextLink link_;
};

}  // namespace ui

class TDBEdit : public ui::DBTextEdit<TCustomMaskEdit> {
public:
    using ui::DBTextEdit<TCustomMaskEdit>::DBTextEdit;
};

class TDBDateEdit : public ui::DBTextEdit<TCustomDateEdit> {
public:
    using ui::DBTextEdit<TCustomDateEdit>::DBTextEdit;
};

// A label that shows its field's text in the data source's current row; empty
// without a field.
class TDBText : public TGraphicControl {
public:
    explicit TDBText(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }
    std::string Text() const { return ui::bound_text(DataSource, DataField); }
};

// The memo's lines follow the field until the person types in it.
class TDBMemo : public TCustomMemo {
public:
    explicit TDBMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void DefaultKeyPress(char ch) override;
    void DoExit() override;
    bool Modified() const { return pending_; }
    void UpdateRecord();

private:
    void StartTyping();
    void Drop();
    bool pending_ = false;
    ui::TypedTextLink link_;
};

// Checked when the field's text is ValueChecked (without regard to case); a null field is
// grayed when AllowGrayed, else unchecked. Toggling writes ValueChecked or ValueUnchecked.
class TDBCheckBox : public TCustomCheckBox {
public:
    explicit TDBCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    TDataSource* DataSource = nullptr;
    std::string DataField;
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    bool ReadOnly = false;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }

    TCheckBoxState State() const override;
    void SetState(TCheckBoxState state) override;

protected:
    void Toggle() override;
};

// The field's text is the combo's text; choosing an item writes it.
class TDBComboBox : public TCustomComboBox {
public:
    explicit TDBComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }

    std::string Text() const override { return ui::bound_text(DataSource, DataField); }
    void SetText(const std::string& text) override;
    int ItemIndex() const override { return Items.IndexOf(Text()); }
    void SetItemIndex(int index) override;
};

// Shows, for the key in its field, ListField of the row of ListSource whose KeyField holds it;
// choosing a row of the list writes its key into the field. A combo without a data source keeps
// the key itself, and setting it moves the list to that key's row.
class TDBLookupComboBox : public TWinControl {
public:
    explicit TDBLookupComboBox(TComponent* AOwner) : TWinControl(AOwner) { Color = clWindow; }
    TDataSource* DataSource = nullptr;
    std::string DataField;
    TDataSource* ListSource = nullptr;
    std::string KeyField;
    std::string ListField;
    bool ReadOnly = false;
    TField* Field() const { return ui::bound_field(DataSource, DataField); }

    Variant KeyValue() const;
    // Writes the key (Null clears the field).
    void SetKeyValue(const Variant& key);
    // The list text of the current key ("" when the list holds no such key).
    std::string Text() const;
    // Chooses the list row whose ListField is the text (EDatabaseError when there is none), then
    // OnCloseUp through the application's dispatch, as a person's choice.
    void SelectText(const std::string& text);
    TNotifyEvent OnCloseUp;

private:
    bool unbound() const { return DataSource == nullptr && DataField.empty(); }
    Variant key_;  // the key of an unbound combo
};
