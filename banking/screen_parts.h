#pragma once
// Small builders of the bank registry's controls: named, placed on a parent, with a label
// before them, and the two key filters of its edits.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace banking {

TLabel* add_label(TForm& form, TWinControl& parent, const std::string& name, const std::string& caption,
                  TWinControl* focus = nullptr);
// A data-aware edit of `field` with a label of `caption` before it (no label when empty).
TDBEdit* add_db_edit(TForm& form, TWinControl& parent, const std::string& name, const std::string& field,
                     const std::string& caption, int tab_order);
TSpeedButton* add_speed_button(TForm& form, TWinControl& parent, const std::string& name, const std::string& caption);
// A read-only grid over `source` with the columns {caption, field}.
TDBGrid* add_grid(TForm& form, TWinControl& parent, const std::string& name, TDataSource& source,
                  std::initializer_list<std::pair<const char*, const char*>> columns);
// A query on "Data_Base" with cached updates through a new update object, and its data source.
struct CachedTable {
    TQuery* query;
    TUpdateSQL* update;
    TDataSource* source;
};
CachedTable add_cached_table(TForm& form, const std::string& query_name, const std::string& update_name,
                             const std::string& source_name, const std::string& sql);

// Key filters: typed capitals become small letters; capitals stay capitals (ASCII letters).
void lower_case_key(char& Key);
void upper_case_key(char& Key);
// A spin edit's keys: digits are taken, other printable characters are not.
void digit_key(char& Key);

// Whether the dataset's row is being edited or inserted.
bool editing(const TDataSet* table);

}  // namespace banking
