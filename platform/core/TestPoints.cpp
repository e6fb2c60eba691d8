#include "platform/core/TestPoints.h"

#include <utility>

namespace core::test_points {

namespace {

std::function<void(std::string_view)>& handler() {
    static std::function<void(std::string_view)> h;
    return h;
}

}  // namespace

void reach(std::string_view point) {
    // A copy: the handler may replace itself.
    if (const auto h = handler()) h(point);
}

void set_handler(std::function<void(std::string_view point)> h) { handler() = std::move(h); }

}  // namespace core::test_points
