/*
 * Builds controls and cached tables for a form, and filters typed keys in place. Each builder
 * hands the form to the constructor as owner and returns raw pointers for further wiring, so
 * callers must not delete them; the parent only decides where a control sits.
 */
#include "banking/screen_parts.h"

namespace banking {

TLabel* add_label(TForm& form, TWinControl& parent, const std::string& name, const std::string& caption,
                  TWinControl* focus) {
    auto* label = new TLabel(&form);
    label->Name = name;
    label->Caption = caption;
    label->FocusControl = focus;
    label->SetParent(&parent);
    return label;
}

TDBEdit* add_db_edit(TForm& form, TWinControl& parent, const std::string& name, const std::string& field,
                     const std::string& caption, int tab_order) {
    auto* edit = new TDBEdit(&form);
    edit->Name = name;
    edit->DataField = field;
    edit->TabOrder = tab_order;
    edit->SetParent(&parent);
    // The edit has to exist first, since the label takes it as its focus control; an edit "X" gets
    // the label "L_X".
    if (!caption.empty()) add_label(form, parent, "L_" + name, caption, edit);
    return edit;
}

TSpeedButton* add_speed_button(TForm& form, TWinControl& parent, const std::string& name, const std::string& caption) {
    auto* button = new TSpeedButton(&form);
    button->Name = name;
    button->Caption = caption;
    button->SetParent(&parent);
    return button;
}

TDBGrid* add_grid(TForm& form, TWinControl& parent, const std::string& name, TDataSource& source,
                  std::initializer_list<std::pair<const char*, const char*>> columns) {
    auto* grid = new TDBGrid(&form);
    grid->Name = name;
    grid->SetParent(&parent);
    grid->DataSource = &source;
    grid->ReadOnly = true;
    for (const auto& [caption, field] : columns) {
        TColumn* column = grid->Columns.Add();
        column->Title.Caption = caption;
        column->FieldName = field;
    }
    return grid;
}

CachedTable add_cached_table(TForm& form, const std::string& query_name, const std::string& update_name,
                             const std::string& source_name, const std::string& sql) {
    // Query and update object point at each other, so both are made before the wiring; the query
    // is left for the caller to open.
    CachedTable t{new TQuery(&form), new TUpdateSQL(&form), new TDataSource(&form)};
    t.query->Name = query_name;
    t.query->DatabaseName = "Data_Base";
    t.query->SQL.SetText(sql);
    t.query->CachedUpdates = true;
    t.query->UpdateObject = t.update;
    t.update->Name = update_name;
    t.update->DataSet = t.query;
    t.source->Name = source_name;
    t.source->SetDataSet(t.query);
    return t;
}

void lower_case_key(char& Key) {
    if (Key >= 'A' && Key <= 'Z') Key = static_cast<char>(Key - 'A' + 'a');
}

void upper_case_key(char& Key) {
    if (Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
}

void digit_key(char& Key) {
    // Key 0 drops the keystroke. Control keys such as backspace (8) lie below the blank and pass;
    // without the cast, bytes from 128 up would be negative where char is signed and pass as well.
    if (static_cast<unsigned char>(Key) >= ' ' && (Key < '0' || Key > '9')) Key = 0;
}

// A null table counts as not editing.
bool editing(const TDataSet* table) { return table && (table->State() == dsEdit || table->State() == dsInsert); }

}  // namespace banking
