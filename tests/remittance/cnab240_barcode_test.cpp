// The bar code of segment J, rebuilt from the modality's parts.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "remittance/layouts/cnab240_barcode.h"

namespace cnab240_barcode_test {

using remittance::segment_j_bar_code;
using remittance::SlipParts;

TEST(SegmentJBarCode, WithADocumentValueTheStoredPartsAreSent) {
    const SlipParts slip{.CODIGO_BANCO_FORNECEDOR = "237",
                         .DIGITO_CODIGO_BARRA = "5x",
                         .FATOR_VENCIMENTO = "812",
                         .CAMPO_LIVRE = "abc ção",
                         .VALOR_DOCUMENTO = Currency::FromString("150"),
                         .VALOR_BRUTO = Currency::FromString("1")};  // not used when the slip has its value
    EXPECT_EQ(segment_j_bar_code(slip), "2379" "5" "0812" "0000015000" "ABC CAO" + std::string(18, ' '));
}

TEST(SegmentJBarCode, WithoutOneTheFactorAndCheckDigitAreComputed) {
    struct Case { int y, m, d; const char* gross; const char* free_field; const char* code; };
    const Case cases[] = {
        {2020, 1, 2, "150", "1234567890123456789012345", "23799812200000150001234567890123456789012345"},
        // From 22/02/2025 the factor restarts at 1000: still 44 characters.
        {2025, 2, 22, "99.90", "0000000000000000000000001", "23797100000000099900000000000000000000000001"},
    };
    for (const Case& c : cases) {
        SlipParts slip;
        slip.CODIGO_BANCO_FORNECEDOR = "237";
        slip.DIGITO_CODIGO_BARRA = "3";  // a stored digit is replaced
        slip.CAMPO_LIVRE = c.free_field;
        slip.VALOR_BRUTO = Currency::FromString(c.gross);
        slip.DATA_VENCIMENTO_ORIGINAL = EncodeDate(c.y, c.m, c.d);
        EXPECT_EQ(segment_j_bar_code(slip), c.code) << c.d << "/" << c.m << "/" << c.y;
    }
}

}  // namespace cnab240_barcode_test
