/*
 * Creates the editor's controls in code: the form owns and frees each one, while the parent only
 * decides where it appears. The helpers make the control first and then set its column, items or
 * style. Data-aware controls get only their column name, so the data source is left to the caller.
 * No helper looks for an existing control of the same name; callers that may meet one check first,
 * as field_exits.cpp does.
 */
#pragma once
// Small builders of the modality editor's controls: each named, owned by the form and placed
// on its parent, as the form's design lays them out.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

namespace modality {

// Holds just a reference to the form, so it is cheap to make where needed but must not outlive the
// form.
class Builder {
public:
    explicit Builder(TForm& form) : form_(form) {}

    // T needs a constructor taking its owner, plus Name, Caption and SetParent. The returned
    // pointer is for further setup; the caller must not delete it.
    template <class T>
    T* add(TWinControl& parent, const std::string& name, const std::string& caption = "") {
        T* control = new T(&form_);
        control->Name = name;
        control->Caption = caption;
        control->SetParent(&parent);
        return control;
    }
    TPanel* panel(TWinControl& parent, const std::string& name) { return add<TPanel>(parent, name); }
    TLabel* label(TWinControl& parent, const std::string& name, const std::string& caption) {
        return add<TLabel>(parent, name, caption);
    }
    TPageControl* page_control(TWinControl& parent, const std::string& name) {
        return add<TPageControl>(parent, name);
    }
    // Doesn't go through add: a tab sheet joins its page control by SetPageControl, not by
    // SetParent.
    TTabSheet* page(TPageControl& control, const std::string& name, const std::string& caption) {
        auto* sheet = new TTabSheet(&form_);
        sheet->Name = name;
        sheet->Caption = caption;
        sheet->SetPageControl(&control);
        return sheet;
    }
    TDBEdit* db_edit(TWinControl& parent, const std::string& name, const std::string& field) {
        auto* edit = add<TDBEdit>(parent, name);
        edit->DataField = field;
        return edit;
    }
    TDBComboBox* db_combo(TWinControl& parent, const std::string& name, const std::string& field,
                          std::initializer_list<const char*> items, TComboBoxStyle style) {
        auto* combo = add<TDBComboBox>(parent, name);
        combo->DataField = field;
        combo->Style = style;
        for (const char* item : items) combo->Items.Add(item);
        return combo;
    }
    TDBCheckBox* db_check(TWinControl& parent, const std::string& name, const std::string& field,
                          const std::string& caption) {
        auto* check = add<TDBCheckBox>(parent, name, caption);
        check->DataField = field;
        // The column holds "1" or "0" as text; any other content matches neither state.
        check->ValueChecked = "1";
        check->ValueUnchecked = "0";
        return check;
    }
    // Values are kept as text, so "01" and "1" are different choices. The list may be empty, as
    // when field_exits.cpp makes the group first and fills it afterwards.
    TcxDBRadioGroup* db_radio(TWinControl& parent, const std::string& name, const std::string& field,
                              std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* group = add<TcxDBRadioGroup>(parent, name);
        group->DataBinding.DataField = field;
        for (const auto& [caption, value] : items) group->Properties.Items.push_back({caption, Variant(value)});
        return group;
    }
    // A radio group of the slip's entry form: bar code (first) or typeable line.
    TcxRadioGroup* layout_radio(TWinControl& parent, const std::string& name) {
        // Not bound to a column. Code reads the position, so the item order matters: in
        // collection_entry.cpp index 0 selects layout "B", and the block exits work only at index
        // 1.
        auto* group = add<TcxRadioGroup>(parent, name);
        group->Properties.Items = {{"Código de Barra", Variant(0)}, {"Linha Digitável", Variant(1)}};
        group->SetItemIndex(0);
        return group;
    }

private:
    TForm& form_;
};

}  // namespace modality
