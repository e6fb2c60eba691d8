#pragma once
// The person's actions on the display, checked whole before one of them runs: the request's
// shape, the form (shown, and not under a modal form or a dialog), the control (on that form,
// visible and enabled up to the form) and what that kind of control takes. Then the action
// runs through the platform's own calls, as a test's scripted person makes them, so that
// events run through the application's dispatch and an error of a handler reaches the
// error dialog.
#include <nlohmann/json.hpp>

namespace ui::display {

class Display;

class ActionDispatcher {
public:
    explicit ActionDispatcher(Display& display) : display_(display) {}
    // DisplayError when refused; nothing changed then.
    void apply(const nlohmann::json& action);

private:
    void apply_to_dialog(const nlohmann::json& action);
    Display& display_;
};

}  // namespace ui::display
