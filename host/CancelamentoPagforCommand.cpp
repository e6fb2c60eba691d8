// veska cancelamento-pagfor [--modal] [--db FILE]: opens the second plug-in's screen that takes
// payable titles out of remittances already generated, on the terminal, modal (the person works
// in it until it closes) or not (it is shown and the session ends). The database must exist.
#include "host/ScreenCommand.h"

namespace host {

int command_cancelamento_pagfor(const CommandArgs& args, std::ostream&) {
    return open_screen(args, "brevant_2", "Ex_F_CancelamentoTituloPagfor");
}

}  // namespace host
