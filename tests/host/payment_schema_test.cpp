/*
 * Checks that installing the schema over an existing one leaves its data alone. The test leaves
 * two marks in the database, a log row and a number drawn from a sequence, then runs
 * install_schema again and looks for both.
 */
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "platform/core/Variant.h"

namespace {

using host_test::count_rows;

// The tables of the payment batches, the titles they pay and the accounts that pay them.
const char* const kPaymentTables[] = {
    "VESKA_FIN.BANCO",          "VESKA_FIN.AGENCIA",
    "VESKA_FIN.CONTA_CORRENTE", "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
    "VESKA_FIN.TITULO_PAGAR",   "VESKA_FIN.TITULO_PAGAR_MODALIDADE",
    "VESKA_FIN.PAGAMENTO_ELETRONICO", "VESKA_FIN.V_PAGAMENTO_ELETRONICO",
    "VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO", "VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA",
    "VESKA_FIN.LOG_REMESSA_PAGFOR", "VESKA_MAT.FORNECEDOR",
    "VESKA_RH.PARAMETRO_PAGAMENTO_INSS",
};

TEST(PaymentSchema, InstallsTwiceKeepingBatchesAndTheItemSequence) {
    auto c = host_test::schema_database();
    // Counted before the insert below, which would leave LOG_REMESSA_PAGFOR with one row.
    for (const char* table : kPaymentTables) EXPECT_EQ(count_rows(*c, table), 0) << table;
    c->execute("INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, OBSERVACAO) "
               "VALUES (1, 'x')");
    // Reading NEXTVAL uses the number up, so this draw is itself the mark to compare with.
    long long first = c->query("SELECT VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL FROM DUAL")
                          .at(0).at(0).AsInt64();

    host::SchemaReport again = host::install_schema(*c);
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(count_rows(*c, "VESKA_FIN.LOG_REMESSA_PAGFOR"), 1);
    long long next = c->query("SELECT VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL FROM DUAL")
                         .at(0).at(0).AsInt64();
    // If the first draw gave 1, this one must give 2; a sequence created anew would start over.
    EXPECT_EQ(next, first + 1);
}

}  // namespace
