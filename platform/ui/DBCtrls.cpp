/*
 * Writes what a person types or picks in memo, check box, combo and lookup controls into the bound
 * field, and reads it back from there. Reads go to the field each time, except while a memo holds
 * typed text or a lookup combo is unbound and keeps its own key. A memo moves from StartTyping
 * through its link to UpdateRecord or Drop. Writes to a field pass through ui::editable_field,
 * which throws when the field cannot be written.
 */
#include "platform/ui/DBCtrls.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"

std::string TDBMemo::Text() const {
    return pending_ ? TCustomMemo::Text() : ui::bound_text(DataSource, DataField);
}

void TDBMemo::StartTyping() {
    if (pending_) return;
    std::string current = ui::bound_text(DataSource, DataField);
    // Called for its check and for starting the edit: if it throws, the lines and pending_ are
    // still untouched.
    ui::editable_field(DataSource, DataField, *this);
    // The handler is set aside so that loading the field's text does not count as a change by the
    // person.
    auto on_change = std::move(Lines.OnChange);
    Lines.OnChange = nullptr;
    Lines.SetText(current);
    Lines.OnChange = std::move(on_change);
    pending_ = true;
    link_.start(DataSource, [this] { UpdateRecord(); }, [this] { Drop(); });
}

void TDBMemo::Drop() {
    pending_ = false;
    link_.stop();
}

void TDBMemo::SetText(const std::string& text) {
    if (Focused()) {
        StartTyping();
        TCustomMemo::SetText(text);
        return;
    }
    if (text == Text()) return;
    ui::editable_field(DataSource, DataField, *this).SetAsString(text);
    Change();
}

void TDBMemo::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    StartTyping();
    TCustomMemo::DefaultKeyPress(ch);
}

void TDBMemo::UpdateRecord() {
    if (!pending_) return;
    // Drop comes after the write, so a rejected value leaves the text pending.
    ui::editable_field(DataSource, DataField, *this).SetAsString(TCustomMemo::Text());
    Drop();
}

void TDBMemo::DoExit() {
    UpdateRecord();
    TCustomMemo::DoExit();
}

TCheckBoxState TDBCheckBox::State() const {
    TField* field = Field();
    // With AllowGrayed off, null reads as cbUnchecked, so SetState(cbUnchecked) then finds no
    // difference and the field stays null.
    if (!field || field->IsNull()) return AllowGrayed ? cbGrayed : cbUnchecked;
    return SameText(field->AsString(), ValueChecked) ? cbChecked : cbUnchecked;
}

void TDBCheckBox::SetState(TCheckBoxState state) {
    if (state == State()) return;
    TField& field = ui::editable_field(DataSource, DataField, *this);
    if (state == cbGrayed)
        field.Clear();
    else
        field.SetAsString(state == cbChecked ? ValueChecked : ValueUnchecked);
    TWinControl::DoClick();
}

void TDBCheckBox::Toggle() {
    if (ReadOnly) return;
    TCustomCheckBox::Toggle();
}

void TDBComboBox::SetText(const std::string& text) {
    if (ReadOnly || text == Text()) return;
    // A drop-down list takes only texts among its items, plus the empty text that SetItemIndex(-1)
    // passes.
    if (Style == csDropDownList && !text.empty() && Items.IndexOf(text) < 0) return;
    ui::editable_field(DataSource, DataField, *this).SetAsString(text);
    Change();
}

void TDBComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ") in '" + Name + "'");
    SetText(index < 0 ? std::string() : Items[index]);
}

Variant TDBLookupComboBox::KeyValue() const {
    if (unbound()) return key_;
    TField* field = Field();
    return field ? field->Value() : Variant::Null();
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    if (unbound()) {
        key_ = key;
        TDataSet* list = ui::bound_dataset(ListSource);
        // The key is kept even when the list is closed or lacks it; Text then gives "".
        if (!key.IsNullOrEmpty() && list && list->Active()) list->Locate(KeyField, key);
        return;
    }
    TField& field = ui::editable_field(DataSource, DataField, *this);
    field.SetValue(key);
}

std::string TDBLookupComboBox::Text() const {
    Variant key = KeyValue();
    TDataSet* list = ui::bound_dataset(ListSource);
    if (key.IsNullOrEmpty() || !list || !list->Active()) return "";
    // Reading the text moves the list's cursor to the key's row.
    if (!list->Locate(KeyField, key)) return "";
    return list->FieldByName(ListField)->AsString();
}

void TDBLookupComboBox::SelectText(const std::string& text) {
    if (ReadOnly) return;
    TDataSet* list = ui::bound_dataset(ListSource);
    if (!list || !list->Active() || !list->Locate(ListField, Variant(text)))
        throw EDatabaseError("'" + Name + "': the list holds no '" + text + "'");
    // Locate has left the list on the chosen row, so KeyField is read from that row.
    SetKeyValue(list->FieldByName(KeyField)->Value());
    // The person's choice: an error of the handler goes to the application's handler.
    ui::dispatch(this, [this] {
        if (OnCloseUp) OnCloseUp(this);
    });
}
