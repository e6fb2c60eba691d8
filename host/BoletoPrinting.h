#pragma once
// The host's side of a boleto run: the dataset of the chosen receivable titles, read from its
// database in the order given, with the first boleto number; and the boleto operations by form.
#include <string>
#include <vector>

#include "host/api/ReceivableTitles.h"

namespace db {
class Connection;
}

namespace host {

// Fills `titles` (closed first) with the titles of `keys`, in that order. Exception naming a
// key that is not a receivable title.
void load_receivable_titles(db::Connection& connection, const std::vector<long long>& keys,
                            long long first_boleto_number, ReceivableTitles& titles);

// The export of a slip form ("banco_do_brasil", "bradesco", "credinosp", "real", "grenholt");
// UsageError for another name.
std::string boleto_operation(const std::string& form);

}  // namespace host
