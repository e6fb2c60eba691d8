// The library's one operation: the cancellation screen, modal or not as the host asks.
#include "frame/Export.h"
#include "frame/ShowPluginForm.h"
#include "pagfor_cancel/U_CancelamentoTituloPagfor.h"

BREVANT_EXPORT void Ex_F_CancelamentoTituloPagfor(void*, bool Modal) {
    frame::run_export([&] {
        frame::application()->CreateForm(F_CancelamentoTituloPagfor);
        ShowPluginForm(F_CancelamentoTituloPagfor, Modal);
    });
}
