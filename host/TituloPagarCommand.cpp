// veska titulo-pagar [--modal] [--db FILE]: opens the plug-in's list of payable titles on the
// terminal, modal (the person works in it until it closes) or not (it is shown and the
// session ends).
#include "host/ScreenCommand.h"

namespace host {

int command_titulo_pagar(const CommandArgs& args, std::ostream&) {
    return open_screen(args, "brevant", "ex_titulo_pagar");
}

}  // namespace host
