#pragma once
// The desktop's opener (xdg-open) run on one address or file, as one argument and never
// through a shell. It runs on its own; veska does not wait for the browser.
#include <string>

namespace host {

// False (with the reason in `error`) when the opener could not be started.
bool open_with_desktop(const std::string& target, std::string& error);

}  // namespace host
