#pragma once
// How the display names a control of a form: the names of its owners from the form down
// ("Frame1.E_Nome"), "#N" standing for an owned component without a name (its place in its
// owner's list). A control whose owners do not lead to its form is named by its place among
// its parents' children instead ("^2.0").
#include <string>

class TComponent;
class TControl;
class TForm;

namespace ui::display {

std::string control_path(const TForm& form, const TComponent& component);
// The component of the form at that path, or nullptr.
TComponent* find_by_path(const TForm& form, const std::string& path);

}  // namespace ui::display
