// A NUMBER(p,s) column keeps what is written into it rounded to its s decimals, half away from
// zero on the decimal digits, as Oracle stores it: a bound value, an expression, an update, a
// column added later; a search by the value shown finds the row.
#include <gtest/gtest.h>

#include <string>

#include "db_fixture.h"

namespace {

using ColumnScaleTest = DbFixture;

double valor(db::Connection& c, int key) {
    return c.query("SELECT VALOR FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :1", {key}).at(0).at(0).AsFloat();
}

TEST_F(ColumnScaleTest, AValueWrittenIsStoredAtTheColumnsScale) {
    struct Case {
        const char* name;
        Variant written;
        double stored;
    };
    const Case cases[] = {
        {"a half rounds away from zero", Variant(100.005), 100.01},
        {"a negative half too", Variant(-2.675), -2.68},
        {"below the half", Variant(0.124999), 0.12},
        {"a binary sum", Variant(0.1 + 0.2), 0.3},
        {"a whole number stays", Variant(42), 42},
        {"a value at scale stays", Variant(7.25), 7.25},
    };
    int key = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->execute("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR) VALUES (:1, 'X', :2)",
                            {++key, c.written});
        EXPECT_EQ(valor(*connection, key), c.stored);
    }
    // An expression and an update are kept at scale alike; NULL stays NULL.
    connection->execute("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR) VALUES (30, 'Y', 10 / 3)");
    EXPECT_EQ(valor(*connection, 30), 3.33);
    connection->execute("UPDATE VESKA_FIN.TITULO SET VALOR = VALOR * 1.005 WHERE SEQUENCIAL = 1");  // 100.5 -> 101.0025
    EXPECT_EQ(valor(*connection, 1), 101);
    connection->execute("UPDATE VESKA_FIN.TITULO SET VALOR = NULL WHERE SEQUENCIAL = 2");
    EXPECT_TRUE(connection->query("SELECT VALOR FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 2").at(0).at(0).IsNull());
    // A search by the value as the screen shows it finds the row.
    EXPECT_EQ(connection->query("SELECT NUMERO FROM VESKA_FIN.TITULO WHERE VALOR = :1", {100.01}).size(), 1u);
}

TEST_F(ColumnScaleTest, ColumnsWithoutAScaleAndColumnsAddedLaterAreKeptAsDeclared) {
    connection->execute("ALTER TABLE VESKA_FIN.TITULO ADD TAXA NUMBER(7,4)");
    connection->execute("ALTER TABLE VESKA_FIN.TITULO ADD FATOR NUMBER");
    connection->execute("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR, TAXA, FATOR, QUANTIDADE)"
                        " VALUES (9, 'Z', 1.999, 0.123456, 0.123456, 5)");
    const auto row = connection->query("SELECT VALOR, TAXA, FATOR, QUANTIDADE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 9");
    EXPECT_EQ(row.at(0).at(0).AsFloat(), 2);
    EXPECT_EQ(row.at(0).at(1).AsFloat(), 0.1235);
    EXPECT_EQ(row.at(0).at(2).AsFloat(), 0.123456);  // NUMBER without a scale keeps what it got
    EXPECT_EQ(row.at(0).at(3).AsInt64(), 5);
    // The statement's own count is the rows it changed, not the rounding's.
    auto q = titles("UPDATE VESKA_FIN.TITULO SET VALOR = 5.555 WHERE SEQUENCIAL IN (1, 9)");
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 2);
    EXPECT_EQ(valor(*connection, 9), 5.56);
}

}  // namespace
