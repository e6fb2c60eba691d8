#pragma once
// How a data-aware edit shows and takes its field's value, as a person meets it: with the
// focus it shows the edit text (a number without its thousands separators, "1000,50"), and
// the display text otherwise; it takes only the characters its field accepts; a number typed
// with its thousands separators ("1.234,56") is taken; a date is typed in its dd/mm/yyyy mask;
// a text that does not convert is refused in Portuguese, naming the field by its label.
#include <string>

class TControl;
class TCustomEdit;
class TField;

namespace ui {

// The text an edit with the focus shows for the field.
std::string field_edit_text(const TField& field);
// Whether a typed character may go into the field (control characters always may).
bool field_takes_char(const TField& field, char ch);
// A date field's edit types in the dd/mm/yyyy mask.
bool date_field(const TField& field);
// The typed text written to the field. EConvertError in Portuguese naming `control` by its
// label when the text is not a value of the field.
void write_typed_text(TField& field, const std::string& text, const TControl& control);
// What a person calls the control: its label's caption (a label whose FocusControl it is),
// else its field's display label, else its name.
std::string control_label(const TControl& control, const TField* field);

// A character typed into an edit with the dd/mm/yyyy mask: digits fill the day, the month and
// the year with their separators put in by themselves; other characters are not taken. False
// when the character is not the mask's to handle (a backspace, a control character).
bool date_mask_key(TCustomEdit& edit, char ch);

}  // namespace ui
