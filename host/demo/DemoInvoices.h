#pragma once
// The demo's incoming invoices and compensations, for the title detail's invoice tab and its
// sales-order panel: the paid title "NF-7001" pays a due date of invoice 7001 (two purchase
// orders delivered), "NF-7003" is a form of payment of a cattle settlement with one invoice,
// and "NF-7002" was partly compensated in a receivable settlement of its supplier, who is also
// a customer.
#include "platform/core/DateTime.h"

namespace db {
class Connection;
}

namespace host::demo {

// Inside the demo's transaction, once its paid titles are written; `today` is the demo's day.
void add_demo_invoices(db::Connection& connection, TDateTime today);

}  // namespace host::demo
