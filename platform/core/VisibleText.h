#pragma once
// Values quoted in messages: a control byte (a NUL, a line end, a tab...) is written as \xNN,
// so a message shows the whole value and is never cut or broken by what the value holds.
#include <string>
#include <string_view>

namespace core {

std::string visible_text(std::string_view value);
// 'value', with its control bytes made visible.
std::string quoted_value(std::string_view value);

}  // namespace core
