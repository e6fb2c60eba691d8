// Nested REPLACE calls that each remove one character run as one pass over the text, with the
// results (and types, and NULLs) of the calls one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle_harness.h"

namespace {

using db::oracle::translate;

// One test fills a table and runs the same nested calls twice, with literal searches that the
// translation joins and with bound ones it leaves nested, and compares the rows. The other needs
// no database: it counts function names in the translated text to see which calls were joined.
// Both take the SQL of the first translated statement through this helper.
std::string translated(const std::string& oracle) { return translate(oracle, {}).statements.at(0).sql; }

TEST(ReplaceChain, GivesWhatTheCallsOneByOneGive) {
    oracle_test::Engine db;
    db.run("CREATE TABLE VESKA_FIN.DOC (K NUMBER(3), V VARCHAR2(40), N NUMBER(15,2), D DATE)");
    // Element i is stored under K = i + 1, so K = 1 is "123.456.789-01" and K = 3 is "---", which
    // the checks after the loop rely on. Row 0 has a null text and is the one row with a number
    // and a date.
    const std::vector<std::string> texts = {"123.456.789-01", "12.345.678/0001-90", "---", ".",  "a-b.c/d",
                                            "São-Paulo/SP",   "sem nada",           "-/.x", "x"};
    db.run("INSERT INTO VESKA_FIN.DOC (K, V, N, D) VALUES (0, NULL, -12.5, TO_DATE('03/04/2026'))");
    for (size_t i = 0; i < texts.size(); ++i) {
        db.run("INSERT INTO VESKA_FIN.DOC (K, V) VALUES (" + std::to_string(i + 1) + ", ?1)", {texts[i]});
    }
    // The searches bound as parameters are not literals: those calls run one by one.
    for (const char* column : {"V", "N", "D"}) {
        SCOPED_TRACE(column);
        const std::string c = column;
        const std::string chain = "REPLACE(REPLACE(REPLACE(" + c + ", '-'), '.'), '/')";
        const std::string calls = "REPLACE(REPLACE(REPLACE(" + c + ", ?1), ?2), ?3)";
        // Without this check the comparison below could pass with both queries running plain
        // nested calls.
        ASSERT_NE(translated("SELECT " + chain + " FROM VESKA_FIN.DOC").find("ORACLE_REMOVE_CHARS"), std::string::npos);
        // TYPEOF tells apart values that read alike, such as a number and its text.
        const auto got = db.run("SELECT K, " + chain + " X, TYPEOF(" + chain + ") FROM VESKA_FIN.DOC ORDER BY K");
        const auto want =
            db.run("SELECT K, " + calls + " X, TYPEOF(" + calls + ") FROM VESKA_FIN.DOC ORDER BY K", {"-", ".", "/"});
        EXPECT_EQ(got.rows, want.rows);
    }
    EXPECT_EQ(db.value("SELECT REPLACE(REPLACE(V, '-'), '.') FROM VESKA_FIN.DOC WHERE K = 1"), "12345678901");
    // Every character of "---" is removed, and the result is null because Oracle has no empty
    // string.
    EXPECT_EQ(db.value("SELECT REPLACE(REPLACE(V, '-'), '.') FROM VESKA_FIN.DOC WHERE K = 3"), "<null>");
    // Unnamed, the column keeps the name Oracle gives the expression as written.
    EXPECT_EQ(db.run("SELECT REPLACE(REPLACE(V, '-'), '.') FROM VESKA_FIN.DOC").columns.at(0),
              "REPLACE(REPLACE(V,'-'),'.')");
}

TEST(ReplaceChain, OnlyCallsThatRemoveOneCharacterEachAreJoined) {
    struct Case {
        const char* oracle;
        int remove_calls;  // ORACLE_REMOVE_CHARS in the translation
        int replace_calls;
    };
    // A replacement text, a longer search, a quote as the search or a concatenation in between
    // keeps the calls apart. In the last case the three inner calls become one, while the outer
    // call works on the text joined with W and stays a REPLACE.
    const Case cases[] = {
        {"SELECT REPLACE(REPLACE(V, '-'), '.') X FROM T", 1, 0},
        {"SELECT REPLACE(V, '-') X FROM T", 0, 1},
        {"SELECT REPLACE(REPLACE(V, '-', '+'), '.') X FROM T", 0, 2},
        {"SELECT REPLACE(REPLACE(V, '-'), '.', '+') X FROM T", 0, 2},
        {"SELECT REPLACE(REPLACE(V, 'ab'), '.') X FROM T", 0, 2},
        {"SELECT REPLACE(REPLACE(V, '-') || 'y', '.') X FROM T", 0, 2},
        {"SELECT REPLACE(REPLACE(V, ''''), '.') X FROM T", 0, 2},
        {"SELECT SUBSTR(REPLACE(REPLACE(V, '-'), '.'), 1, LENGTH(REPLACE(REPLACE(V, '/'), ' '))) X FROM T", 2, 0},
        {"SELECT REPLACE(REPLACE(REPLACE(REPLACE(V, '-'), '.'), '/') || W, '.') X FROM T", 1, 1},
    };
    const auto count = [](const std::string& s, const std::string& what) {
        int n = 0;
        // "REPLACE(" does not occur inside "ORACLE_REMOVE_CHARS(", so the two counts do not mix.
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        const std::string sql = translated(c.oracle);
        EXPECT_EQ(count(sql, "ORACLE_REMOVE_CHARS("), c.remove_calls) << sql;
        EXPECT_EQ(count(sql, "REPLACE("), c.replace_calls) << sql;
    }
}

}  // namespace
