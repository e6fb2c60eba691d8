/*
 * Keeps the process-wide interaction in one atomic pointer, where null stands for the terminal
 * one, and supplies the base class's fallback print dialog and file opening.
 */
#include "platform/ui/Interaction.h"

#include <atomic>

#include "platform/ui/ShellApi.h"
#include "platform/ui/TerminalInteraction.h"

namespace ui {

namespace {
std::atomic<Interaction*> g_current{nullptr};
}

Interaction& interaction() {
    Interaction* current = g_current.load();
    return current ? *current : terminal_interaction();
}

// The swap returns the previous pointer in the same atomic step; InteractionScope reinstalls it
// later.
Interaction* set_interaction(Interaction* value) { return g_current.exchange(value); }

bool Interaction::print_dialog(PrintDialogRequest& /*request*/) {
    DialogRequest question;
    question.text = "Imprimir?";
    question.caption = "Imprimir";
    question.type = mtConfirmation;
    question.buttons = {mbOK, mbCancel};
    return message_dialog(question) == mrOk;
}

void Interaction::open_file(const std::string& path) { desktop_open(path); }

}  // namespace ui
