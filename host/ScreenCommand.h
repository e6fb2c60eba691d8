#pragma once
// What the commands that open one screen of a plug-in share: `[--modal] [--db FILE]` read,
// the database opened (refused when it does not exist, as every command but init refuses it),
// the session written, the screen's export called (modal: the person works in it until it
// closes; else it is shown and the session ends).
#include <ostream>

#include "host/Cli.h"

namespace host {

int open_screen(const CommandArgs& args, const char* library, const char* export_name);

}  // namespace host
