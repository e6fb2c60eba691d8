#pragma once
// Cuts a script into statements at ';' outside quotes and comments. A PL/SQL block (BEGIN or
// DECLARE ... END;) is one statement, its inner ';' included. Blank pieces are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace db {

std::vector<std::string> split_script(std::string_view script);

}  // namespace db
