// veska cheque [--modal] [--db FILE]: opens the plug-in's cheque printing screen on the
// terminal, modal (the person works in it until it closes) or not (it is shown and the
// session ends). The cheques are in the database already: a file that does not exist is
// refused, never created empty.
#include "host/ScreenCommand.h"

namespace host {

int command_cheque(const CommandArgs& args, std::ostream&) {
    return open_screen(args, "brevant", "ex_impressao_cheque_dravine");
}

}  // namespace host
