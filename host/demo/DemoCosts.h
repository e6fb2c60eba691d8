#pragma once
// The demo's cost distribution and attachment: a commitment of expenses with the cost object the
// database's user may charge, the user allowed to change cost rows, and the title "NF 1041"
// charged whole to them with a text file attached.
namespace db {
class Connection;
}

namespace host::demo {

// Inside the demo's transaction, once its titles are written.
void add_demo_costs_and_attachment(db::Connection& connection);

}  // namespace host::demo
