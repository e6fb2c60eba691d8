#include "frame/ShowPluginForm.h"

#include "platform/core/DateTime.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "routines/U_VESKA.h"

namespace {

// Frees a modal form when the routine leaves, also by an exception.
class ModalFormGuard {
public:
    ModalFormGuard(TForm* form, bool modal) : form_(modal ? form : nullptr) {}
    ~ModalFormGuard() {
        if (form_ != nullptr) form_->Free();
    }
    ModalFormGuard(const ModalFormGuard&) = delete;
    ModalFormGuard& operator=(const ModalFormGuard&) = delete;

private:
    TForm* form_;
};

}  // namespace

void ShowPluginForm(TForm* Form, bool Modal) {
    ModalFormGuard guard(Form, Modal);
    // Both clocks are read before the flag is looked at: the server is asked for every opening.
    const double servidor = GetDataHoraServidor();
    const double local = Now();
    if (!Modal) {
        Form->Show();
        return;
    }
    const float D = 0.125f;  // three hours; a difference of exactly that is accepted
    if (servidor - D > local || servidor + D < local) {
        MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK});
    } else {
        Form->ShowModal();
    }
}
