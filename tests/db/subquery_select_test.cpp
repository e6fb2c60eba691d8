// A query that only selects every column of one subquery runs as the subquery alone: the same
// rows and the same columns (names, declared types, field types) as the query as written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/db/oracle/Dialect.h"

namespace {

using db::oracle::translate;

class SubquerySelect : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        connection->execute("CREATE TABLE VESKA_FIN.PAGO (SEQUENCIAL NUMBER(10), VALOR NUMBER(15,2), "
                            "NOME VARCHAR2(40), DATA DATE)");
        connection->execute("INSERT INTO VESKA_FIN.PAGO VALUES (7, 12.5, 'Sete', TO_DATE('03/04/2026'))");
    }

    db::ResultSet run(const std::string& sql) {
        std::vector<Variant> none;
        return connection->run(db::scan_params(sql), none, db::Connection::RowForm::Packed);
    }
};

// The two arms declare different types for the same columns: SQLite describes the subquery's
// columns by its last arm, the first arm alone by its own.
constexpr const char* kArms =
    "SELECT SEQUENCIAL, NUMERO NOME, REPLACE(NUMERO, '-') LIMPO FROM VESKA_FIN.TITULO "
    "UNION ALL SELECT VALOR, NOME, NOME FROM VESKA_FIN.PAGO";

TEST_F(SubquerySelect, TheSubqueryAloneGivesTheColumnsAndRowsOfTheQueryAsWritten) {
    const std::vector<std::string> queries = {
        std::string("SELECT /* all */ V.* FROM (") + kArms + ") V",
        std::string("SELECT * FROM (") + kArms + ")",
        std::string("WITH S AS (SELECT COUNT(*) N FROM VESKA_FIN.PAGO) SELECT V.* FROM (SELECT T.SEQUENCIAL, "
                    "(SELECT N FROM S) N, T.DATA FROM VESKA_FIN.PAGO T UNION ALL SELECT SEQUENCIAL, 0, NULL "
                    "FROM VESKA_FIN.TITULO) V"),
    };
    for (const std::string& q : queries) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(!translate(q, {}).statements.at(0).described_by.empty()) << "not run as its subquery";
        // One more column keeps the query as written (SQLite's subquery) for the comparison.
        std::string written = q;
        written.replace(written.find(" FROM ("), 7, ", 1 UM FROM (");
        ASSERT_TRUE(translate(written, {}).statements.at(0).described_by.empty());
        const db::ResultSet got = run(q), want = run(written);
        ASSERT_EQ(got.columns.size() + 1, want.columns.size());
        ASSERT_EQ(got.packed.size(), want.packed.size());
        ASSERT_FALSE(got.packed.empty());
        for (size_t c = 0; c < got.columns.size(); ++c) {
            SCOPED_TRACE(want.columns[c].name);
            EXPECT_EQ(got.columns[c].name, want.columns[c].name);
            EXPECT_EQ(got.columns[c].declared_type, want.columns[c].declared_type);
            EXPECT_EQ(got.columns[c].observed, want.columns[c].observed);
            for (size_t r = 0; r < got.packed.size(); ++r) {
                const Variant a = got.packed[r].get(c), b = want.packed[r].get(c);
                EXPECT_TRUE(a.Type() == b.Type() && a == b) << "row " << r << ": " << a.AsString() << " / " << b.AsString();
            }
        }
    }
    // As written, the columns are the last arm's (the first arm alone would say NUMBER(10)).
    EXPECT_EQ(run(queries[0]).columns[0].declared_type, "NUMBER(15, 2)");
}

TEST_F(SubquerySelect, AQueryOfAnyOtherShapeRunsAsWritten) {
    for (const char* q : {
             "SELECT V.* FROM (SELECT * FROM VESKA_FIN.PAGO) V WHERE V.SEQUENCIAL = 7",
             "SELECT V.* FROM (SELECT * FROM VESKA_FIN.PAGO) V ORDER BY 1",
             "SELECT V.*, 1 FROM (SELECT * FROM VESKA_FIN.PAGO) V",
             "SELECT DISTINCT * FROM (SELECT * FROM VESKA_FIN.PAGO) V",
             "SELECT V.* FROM (SELECT * FROM VESKA_FIN.PAGO) W",
             "SELECT V.* FROM (SELECT * FROM VESKA_FIN.PAGO) V, VESKA_FIN.TITULO T",
             "SELECT V.* FROM (SELECT ROWNUM R, NOME FROM VESKA_FIN.PAGO) V",
             "WITH S AS (SELECT 1 N FROM DUAL) SELECT * FROM (WITH T AS (SELECT 2 M FROM DUAL) SELECT * FROM T)",
         }) {
        SCOPED_TRACE(q);
        EXPECT_TRUE(translate(q, {}).statements.at(0).described_by.empty());
    }
    // A TQuery on the shape that is simplified: fields typed as the query as written types them.
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.Add(std::string("SELECT V.* FROM (") + kArms + ") V");
    q->Open();
    EXPECT_EQ(q->FieldByName("SEQUENCIAL")->DataType(), ftFloat);
    EXPECT_EQ(q->FieldByName("NOME")->Size(), 40);  // not the first arm's VARCHAR2(10)
    EXPECT_EQ(q->RecordCount(), 4);
}

// The table under the subquery is made again with one more column between runs of the same
// (cached) query text: the columns are the new table's, named as the query names them.
TEST_F(SubquerySelect, ATableMadeAgainGivesItsNewColumnsByName) {
    const std::string q = "SELECT V.* FROM (SELECT * FROM VESKA_FIN.PAGO) V";
    ASSERT_EQ(run(q).columns.size(), 4u);
    connection->execute("DROP TABLE VESKA_FIN.PAGO");
    connection->execute("CREATE TABLE VESKA_FIN.PAGO (SEQUENCIAL NUMBER(10), VALOR NUMBER(15,2), "
                        "NOME VARCHAR2(40), DATA DATE, EXTRA VARCHAR2(5))");
    connection->execute("INSERT INTO VESKA_FIN.PAGO VALUES (8, 1, 'Oito', NULL, 'x')");
    run(q);
    const db::ResultSet rows = run(q);
    ASSERT_EQ(rows.columns.size(), 5u);
    EXPECT_EQ(rows.columns[4].name, "EXTRA");
    EXPECT_EQ(rows.columns[4].declared_type, "VARCHAR2(5)");
    ASSERT_EQ(rows.packed.size(), 1u);
    EXPECT_EQ(rows.packed[0].get(4).AsString(), "x");
}

}  // namespace
