#pragma once
// The bank registry a Brazilian ERP ships with: the banks of the clearing house whose slips a
// company pays (their names and, where known, their ISPB codes), each with the bar-code type of
// the slip layout common to every bank (bank, currency, check digit, due-date factor, amount, free
// field), its default, so that a slip of any of them is read on a new database.
#include <string>

namespace db {
class Connection;
}

namespace host {

struct SeedReport {
    int banks = 0;  // banks registered now
    int types = 0;  // bar-code types given to banks that had none
};

// Registers the banks the registry lacks and gives every bank listed that has no bar-code type
// the common one; rows already there are kept as they are.
SeedReport seed_bank_registry(db::Connection& connection);

}  // namespace host
