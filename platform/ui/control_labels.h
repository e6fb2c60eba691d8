#pragma once
// A form's caption table: the name a clerk reads beside each field that the form draws no
// label for, and the hint of each button that carries no caption (a search beside its field).
// A field's label is a TLabel whose FocusControl it is (created here, or one of the form's own
// tied to it), so every display draws it with its box and a click on it reaches the box.
#include <initializer_list>
#include <string>

class TComponent;
class TForm;

namespace ui {

struct ControlCaption {
    const char* control;  // the control's name on the form (or in one of its frames)
    const char* caption;  // the label's caption; for a button, its hint
};

// EListError naming the form when a control of the table is not on it (the table is wrong).
void label_controls(TForm& form, std::initializer_list<ControlCaption> table);
// The form's own label `label` names `control` (a click on it goes there).
void tie_label(TForm& form, const char* label, const char* control);
// Every data-aware edit, memo, combo and lookup of the form (and its frames), and every editor
// of the grid suite (radio group, memo, date, calc and spin edit), bound to a column of the table
// and named by no label or caption of its own yet gets a label with the column's caption
// (`control` is the column's name here): one table for the many pages that edit the same columns.
void label_columns(TForm& form, std::initializer_list<ControlCaption> table);

}  // namespace ui
