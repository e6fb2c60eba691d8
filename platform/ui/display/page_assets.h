#pragma once
// The display's page: its HTML (with the token put in), its style and its script. The script
// is ours and small: it draws the state with DOM calls (every text through textContent, never
// as markup), keeps each control's element from one state to the next (so the focus and what
// is being typed stay), sends the person's actions and waits for the next state.
//
// The style and the script are files of their own, page.css and page.js beside this header,
// compiled into the library at build time (cmake/embed.cmake): they are read, diffed and
// checked as what they are.
#include <string>

namespace ui::display {

std::string page_html(const std::string& token);
const char* page_style();
const char* page_script();

}  // namespace ui::display
