#pragma once
// What the editor's lookups share: the global search dialog opened over a statement, a column
// of the row written from a lookup, and a control's exit run by hand after a search.
#include <string>

#include "platform/core/Variant.h"

class TDataSet;
class TWinControl;

namespace modality {

// The global search dialog over `sql` (filtered by the typed word through :WordSearch when
// `word_search`): the value of column `result_field` (1-based) of the row chosen, Null when
// the person cancels.
Variant search(const std::string& sql, int result_field, bool word_search);

// The search over the GPS payment codes (code and description, filtered by the typed word):
// the code chosen, Null when the person cancels.
Variant search_inss_code();

// Whether the row is being changed or inserted.
bool editing(const TDataSet& row);

// Writes `value` into `column` of the row, putting the row in edit state first when it is
// browsed; a value whose text is the present one's changes nothing (and starts no edit).
void set_column(TDataSet& row, const char* column, const Variant& value);

// Runs the control's exit handler, when it has one, as leaving it would.
void run_exit(TWinControl* control);

}  // namespace modality
