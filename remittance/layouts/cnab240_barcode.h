#pragma once
// The bar code that segment J sends for a bank slip, from the parts the payment modality keeps.
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace remittance {

struct SlipParts {
    std::string CODIGO_BANCO_FORNECEDOR;
    std::string DIGITO_CODIGO_BARRA;
    std::string FATOR_VENCIMENTO;
    std::string CAMPO_LIVRE;
    Currency VALOR_DOCUMENTO;
    Currency VALOR_BRUTO;
    TDateTime DATA_VENCIMENTO_ORIGINAL = 0;
};

// With a document value, the stored parts as they are: bank, "9", the stored check digit, the
// stored factor, the value in cents (10 digits) and the free field (no accents, upper case,
// blanks up to 25). Without one (a slip entered with no value), the factor comes from the
// original due date, the value from VALOR_BRUTO, and position 5 gets the general check digit
// of the 44 characters. Nothing is cut: a part longer than its place shows in the record.
// EConvertError for a due date before the first factor day.
std::string segment_j_bar_code(const SlipParts& slip);

}  // namespace remittance
