#pragma once
// Named points of a long run where a test can hold it while another run goes on (two sends of
// one batch at once). Nothing happens at a point unless a test set a handler. The host and both
// plug-ins share the one handler, through the platform library.
#include <functional>
#include <string_view>

namespace core::test_points {

// Calls the handler, if any, with the point's name.
void reach(std::string_view point);
// Tests only; an empty handler removes it.
void set_handler(std::function<void(std::string_view point)> handler);

}  // namespace core::test_points
