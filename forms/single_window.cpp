/*
 * Handles the application's pending messages, or does nothing when there is no application.
 */
#include "forms/single_window.h"

#include "platform/ui/Application.h"

namespace forms {

void single_window_created() {
    if (TApplication* app = Application()) app->ProcessMessages();
}

}  // namespace forms
