#pragma once
// The demo's data, as the ERP would hold it before a payment batch goes to bank 341: a
// company with its account at the bank and the account's electronic-payment parameters, the
// banks of the payees, four suppliers, one payable title each with the payment modality the
// payable-title screens would have saved (a credit to an account at the bank, two transfers
// (TED) to other banks, a bar-code slip of another bank), and the payment batch of the four.
// Dates follow the day of the run: the batch is paid three days ahead (on a weekday), when the
// titles fall due. The titles are of a species granted to the database's user, who sees every
// title, so the payable-title screens of `veska ui` show and save them.
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"

namespace db {
class Connection;
}

namespace host::demo {

struct DemoBatch {
    int64_t sequencial_pagamento = 0;
    TDateTime data_pagamento = 0;
    // The item whose scheduling the simulated bank refuses (a transfer to a closed account).
    int64_t refused_item = 0;
};

// Writes the rows in one transaction into a database made from host/schema that holds none of
// them yet. `folder` (ending in '/') becomes the account's remittance and return directory.
// Raises the database's error (nothing is written then).
DemoBatch install_demo_data(db::Connection& connection, const std::string& folder, TDateTime today);

// The payment date of a batch made on `today`: three days ahead, moved to the Monday from a
// Saturday or a Sunday.
TDateTime demo_payment_date(TDateTime today);

// A bank slip's 44-digit bar code: bank, currency 9, check digit, due-date factor, amount in
// cents (10 digits) and the bank's free field (25 digits). The check digit is the modulo-11
// digit of the other 43 (weights 2 to 9 from the right; 0, 10 and 11 give 1).
std::string slip_bar_code(int bank, int due_factor, int64_t amount_cents, const std::string& free_field);

// The due-date factor of a slip: days since 07/10/1997, restarted at 1000 every 9000 days
// (first on 22/02/2025), so that it always has four digits.
int slip_due_factor(TDateTime due);

}  // namespace host::demo
