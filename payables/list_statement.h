#pragma once
// The statement texts of the payable-title list: the list itself with its condition blocks,
// its update statements and the company list.
#include <string>
#include <vector>

namespace payables {

// The list's statement as designed, every condition block on (BeforeOpen switches them).
std::string titulo_pagar_sql();
// The names of the 23 condition blocks.
const std::vector<std::string>& blocos_titulo_pagar();

std::string titulo_pagar_insert_sql();
std::string titulo_pagar_modify_sql();
std::string titulo_pagar_delete_sql();

// The companies the user may work with, and "<Todas>" (code 0).
std::string empresas_sql();

}  // namespace payables
