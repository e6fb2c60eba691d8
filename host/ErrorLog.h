#pragma once
// veska's log of database errors: the technical text of each (the engine's message and the
// statement), which the person's message leaves out. VESKA_LOG names the file; else
// veska.log in the user's state folder ($XDG_STATE_HOME/veska, or ~/.local/state/veska, 0700).
#include <string>

namespace host {

// The log file of this run ("" when there is no home to keep it in).
std::string error_log_path();
// Hands every database error's technical text to the log file from now on.
void keep_error_log();

}  // namespace host
