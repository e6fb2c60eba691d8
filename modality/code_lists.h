#pragma once
// The built-in lists of the modality editor as statements for the search dialog.
#include <string>

namespace modality {

// The 76 GPS payment codes in ascending order: "Código", "Descrição", "Tipo documento" (the
// digit of the identification the code uses).
std::string sql_tipo_doc_unb();

// Citibank's 11 branches in the bank's order: "Código", "Filial".
std::string sql_filial_citibank();

}  // namespace modality
