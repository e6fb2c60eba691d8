/*
 * Joins a slip's parts into its bar code, either as stored or, when the slip has no document
 * value, computed with a fresh check digit.
 */
#include "remittance/layouts/cnab240_barcode.h"

#include "platform/core/SysUtils.h"
#include "remittance/barcode/due_factor.h"
#include "bankfile/format.h"
#include "routines/Rotinas.h"
#include "routines/U_VESKA.h"

namespace remittance {

std::string segment_j_bar_code(const SlipParts& slip) {
    std::string bank = CompletaZerosEsquerda(slip.CODIGO_BANCO_FORNECEDOR, 3);
    std::string free_field = CompletaEspacosDireita(UpperCase(RemoveAcentos(slip.CAMPO_LIVRE)), 25);
    if (slip.VALOR_DOCUMENTO != Currency()) {
        return bank + "9" + CompletaZerosEsquerda(Copy(slip.DIGITO_CODIGO_BARRA, 1, 1), 1) +
               CompletaZerosEsquerda(slip.FATOR_VENCIMENTO, 4) +
               bankfile::cents_text(slip.VALOR_DOCUMENTO, 10) + free_field;
    }
    // The factor restarts at 1000 after 9999, so it always takes its four digits.
    std::string factor = std::to_string(due_date_factor(slip.DATA_VENCIMENTO_ORIGINAL));
    // The "0" holds position 5 until the digit is known, so the widths already add up: 3 + 1 + 1 +
    // 4 + 10 + 25 = 44.
    std::string code = bank + "9" + "0" + CompletaZerosEsquerda(factor, 4) +
                       bankfile::cents_text(slip.VALOR_BRUTO, 10) + free_field;
    if (Length(code) >= 5) {
        std::string digit = std::to_string(DigitoCodigoBarras(code));
        // Copy counts from 1: this keeps 1-4, drops the placeholder at 5 and resumes at 6.
        code = Copy(code, 1, 4) + digit + Copy(code, 6, Length(code));
    }
    return code;
}

}  // namespace remittance
