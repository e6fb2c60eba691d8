// The title number a credit of document type 01 or 03 must carry: its first ten characters read
// as a number once their first "-" and first "/" are gone.
#include <gtest/gtest.h>

#include "remittance/cnab240_rows.h"

namespace cnab240_rows_test {

namespace {

TEST(NumeroTituloNumerico, TakesTheFirstTenCharactersLessOneDashAndOneSlash) {
    const struct {
        const char* numero;
        bool numerico;
    } cases[] = {
        {"2025/1001", true},
        {"12-34/56", true},
        {"1-2-3", false},          // only the first "-" goes
        {"NF-1001", false},
        {"12345678901X", true},    // past the tenth character nothing counts
        {"123456789X1", false},
        {"", false},
    };
    for (const auto& k : cases) EXPECT_EQ(remittance::numero_titulo_numerico(k.numero), k.numerico) << k.numero;
}

}  // namespace

}  // namespace cnab240_rows_test
