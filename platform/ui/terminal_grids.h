#pragma once
// The grids of a modal form at the terminal: listed with their column titles and their rows as
// the grid draws them (display formats and drawing handlers applied), and rows chosen as a
// person chooses them: in a grid that keeps several rows (MultiSelect) the rows named become
// the choice, as a click on the first and Ctrl+Space on the others would; in any other grid the
// one row named becomes the current row. Both kinds of grid: TDBGrid and the grid suite's.
#include <iosfwd>
#include <string>
#include <vector>

class TControl;
class TForm;
class TWinControl;

namespace ui {

// The caption, without its "&", of the label that names the control (its FocusControl) on the
// form; "" when no label names it. The terminal names edits and grids so.
std::string tied_label_caption(TForm& form, const TControl& control);

// The grids a person can see on the form, in creation order.
std::vector<TWinControl*> grids_of(TForm& form);

// The rows the grid shows (0 when its dataset is closed).
int grid_row_count(TWinControl& grid);

// One line naming a grid in the form's list: its label (or hint), its column titles and how
// many rows it has: "Documento | Nominal | Valor (2 linhas)".
std::string grid_summary(TForm& form, TWinControl& grid);

// The grid's titles and rows, numbered from 1; the current row is marked ">", the chosen rows "*".
void print_grid(TWinControl& grid, std::ostream& out);

// Reads a list of rows such as "1,3-4" (blanks allowed) among `count` rows, in the order given,
// each once. False with the reason in Portuguese when a part is not a row of the grid.
bool read_rows(const std::string& text, int count, std::vector<int>& rows, std::string& why);

// Chooses the rows (1-based) as a person does: the grid takes the focus (the exit of the
// control left runs; when it refuses, nothing is chosen and false is returned), then the rows.
// False with the reason when the grid keeps one row only and several were named.
bool choose_grid_rows(TForm& form, TWinControl& grid, const std::vector<int>& rows, std::string& why);

// Whether the grid has a check-box column a person can tick (the grid suite's, editable).
bool grid_has_ticks(TWinControl& grid);

// Turns the ticks of the rows (1-based) in that column as a person's clicks on each check box
// do: the grid takes the focus first (the exit of the control left runs). False with the
// reason when the grid has no such column or the focus stayed behind.
bool tick_grid_rows(TForm& form, TWinControl& grid, const std::vector<int>& rows, std::string& why);

}  // namespace ui
