#pragma once
// The desktop's "open" action on a file: its opener (xdg-open, found on PATH) runs with the
// path as its one argument, never through a shell, on its own; what it then does with the file
// (no application for it, say) is not followed.
#include <string>

namespace ui {

// EInOutError when no opener can be found or started.
void ShellOpen(const std::string& path);

}  // namespace ui
