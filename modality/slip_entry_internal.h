#pragma once
// What the bar-code entry handlers of the editor's pages share.
#include <functional>

#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// An exit handler run by hand (not by the focus leaving) while its control has the focus, and
// moving the focus elsewhere, makes that control exit once more; that second run is skipped.
// When the focus leaving runs the exit, the form itself does not run it again.
TNotifyEvent exit_once(std::function<void()> handler);

// Focuses a control that can take the focus; any other is left alone.
void focus(TWinControl* control);

// The warning asking for the supplier's bank, the focus on its edit and the silent abort.
[[noreturn]] void ask_for_supplier_bank(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* supplier_edit);

}  // namespace modality
