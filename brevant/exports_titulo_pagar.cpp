// The payable titles' operation: the list of payable titles, modal or not as the host asks.
#include "frame/Export.h"
#include "frame/ShowPluginForm.h"
#include "payables/U_Titulo_Pagar.h"

BREVANT_EXPORT void ex_titulo_pagar(void*, bool Modal) {
    frame::run_export([&] {
        frame::application()->CreateForm(F_Titulo_Pagar);
        ShowPluginForm(F_Titulo_Pagar, Modal);
    });
}
