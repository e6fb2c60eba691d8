#pragma once
// A request of the display that was refused before anything changed: malformed, unknown, or
// aimed at a control the person cannot reach. Never an Exception of the platform, so that no
// handler of a screen takes it.
#include <stdexcept>
#include <string>

namespace ui::display {

class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses the request with `message`.
[[noreturn]] inline void refuse(const std::string& message) { throw DisplayError(message); }

}  // namespace ui::display
