#pragma once
// The columns of VESKA_FIN.BANCO that the bank registry writes, and the statements of the
// bank list's update object built from them.
#include <span>
#include <string>

namespace banking {

// Edited on the bank screens, then written back as they stand, in the order the list reads them.
std::span<const char* const> edited_bank_columns();
std::span<const char* const> kept_bank_columns();
// Read by the list and never written by it (other screens of the host keep them).
std::span<const char* const> read_only_bank_columns();

// The list's select: every column above with the number and name of the bank's account.
std::string bank_list_sql();
// Insert and modify write the edited and kept columns (the first remittance number as at least
// 1 when null); modify and delete address the row by the old code.
std::string bank_insert_sql();
std::string bank_modify_sql();
std::string bank_delete_sql();

}  // namespace banking
