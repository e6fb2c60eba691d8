#pragma once
// Codes and the editor's warnings that several modality tests share.

#include <string>

namespace modality_test {

// An Itaú slip's 44-digit bar code, its check digits right.
inline const std::string kItau = "34196882300155170635253027827246632049452471";

inline const std::string kCodigoIncorreto =
    "Atenção! Código de Barra Incorreto!\r\nDígito verificador do Código de Barras não confere!";

inline constexpr const char* kEmailMessage = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";

}  // namespace modality_test
