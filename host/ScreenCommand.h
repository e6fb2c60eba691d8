#pragma once
// What the commands that open one screen of a plug-in share: `[--modal] [--db FILE]` read,
// the database opened (made when `Database::MayCreate`, else refused when it does not exist),
// the session written, the screen's export called (modal: the person works in it until it
// closes; else it is shown and the session ends).
#include <ostream>

#include "host/Cli.h"

namespace host {

enum class Database { MayCreate, MustExist };

int open_screen(const CommandArgs& args, const char* library, const char* export_name, Database database);

}  // namespace host
