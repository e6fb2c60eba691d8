#pragma once
// The demo's second company, so that a person choosing the company in `veska ui` meets another
// one's own data: its account at bank 237 with the account's electronic-payment parameters, two
// suppliers with a title each (paid by a credit to their accounts, fallen due two days ago, so
// that the title list's first view, the open titles not yet due, stays the first company's), their
// payment batch waiting to be sent, and a settled title with its payment, whose receipt the
// list prints. The company works in another city than the first one.
#include <string>

#include "platform/core/DateTime.h"

namespace db {
class Connection;
}

namespace host::demo {

// The second company's code.
constexpr int kSegundaEmpresa = 2;

// Writes the rows inside the caller's transaction, after the banks, the species, the currency
// and the payment kinds of the first company's data. `folder` becomes the account's remittance
// and return directory.
void add_second_company(db::Connection& connection, const std::string& folder, TDateTime today);

}  // namespace host::demo
