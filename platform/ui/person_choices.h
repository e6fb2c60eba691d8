#pragma once
// A person's choices on a screen, as a test's script or the display sends them: an item of a
// combo's drop-down list and a page's tab. Like a click, each is refused when a person could not
// make it, and the events it fires run through the application's dispatch, so an error of a
// handler reaches the application's exception handler.
#include <string>

class TCustomComboBox;
class TTabSheet;

namespace ui {

// The click on the combo moves the focus to it (the exit of the control left runs; when that
// exit refuses, the focus and the choice stay where they were and false is returned), then the
// item whose text is `item` (without regard to case) is chosen. EInvalidOperation naming the
// combo when it is hidden, disabled or read-only, or when its list holds no such item.
bool choose(TCustomComboBox& combo, const std::string& item);

// The click on a page's tab. EInvalidOperation naming the page when its tab is hidden or its
// page control cannot be reached.
void choose_tab(TTabSheet& page);

}  // namespace ui
