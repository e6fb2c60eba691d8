#pragma once
// The JSON of a form's control tree, as the page draws it: each control by its kind with its
// caption, value and enabled, visible, read-only and focused states; children in their order
// (by their place where the form gives one); a page control with its tabs and only its active
// page; grids a page of rows at a time, never the whole dataset. Rows are read as a grid
// draws them (TDataSet::ReadRow): the cursor stays and no scroll event fires.
#include <nlohmann/json.hpp>

class TForm;

namespace ui::display {

class Display;

nlohmann::json form_state(Display& display, TForm& form);

// "#rrggbb" of a colour, system colours as the usual desktop shows them.
std::string css_color(int color);

}  // namespace ui::display
