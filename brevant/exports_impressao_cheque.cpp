// The cheque printing operation: the screen of the cheques to print, modal or not as the host
// asks (the first argument is not used).
#include "banking/U_Impressao_Cheque_Dravine.h"
#include "frame/Export.h"
#include "frame/ShowPluginForm.h"

BREVANT_EXPORT void ex_impressao_cheque_dravine(void*, bool Modal) {
    frame::run_export([&] {
        frame::application()->CreateForm(F_Impressao_Cheque_Dravine);
        ShowPluginForm(F_Impressao_Cheque_Dravine, Modal);
    });
}
