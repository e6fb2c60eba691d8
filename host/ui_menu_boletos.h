#pragma once
// The menu's boletos: the current company's open receivable titles, each with a check box, the
// slip form chosen, and the button that prints the boletos of the titles checked, as `veska
// boletos` does; the page then says where the pages went. The titles follow the company chosen.
#include <cstdint>
#include <functional>

class TForm;
class TWinControl;

namespace db {
class Connection;
}

namespace host {

// Adds the group; `company` tells the session's company when the titles are read or printed.
// Returns what reads the titles again (for another company).
std::function<void()> add_boletos_group(TForm& menu, TWinControl& parent, db::Connection& connection,
                                        std::function<int64_t()> company);

}  // namespace host
