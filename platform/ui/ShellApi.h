#pragma once
// The desktop's "open" action on a file: its opener (xdg-open, found on PATH) runs with the
// path as its one argument, never through a shell, on its own; what it then does with the file
// (no application for it, say) is not followed.
#include <string>

namespace ui {

// The file opened for the person through the current interaction (the desktop's opener, or
// in the browser's display a download offered to the page). EInOutError when it cannot be.
void ShellOpen(const std::string& path);

// The desktop's opener run on the file. EInOutError when no opener can be found or started.
void desktop_open(const std::string& path);

}  // namespace ui
