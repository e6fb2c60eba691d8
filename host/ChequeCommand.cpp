// veska cheque [--modal] [--db FILE]: opens the plug-in's cheque printing screen on the
// terminal, modal (the person works in it until it closes) or not (it is shown and the
// session ends).
#include "host/ScreenCommand.h"

namespace host {

int command_cheque(const CommandArgs& args, std::ostream&) {
    return open_screen(args, "brevant", "ex_impressao_cheque_dravine", Database::MayCreate);
}

}  // namespace host
