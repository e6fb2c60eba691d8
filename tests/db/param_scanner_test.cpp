// The parameter scanner: names, "::", quoted text, comments, positions, repeated names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/ParamScanner.h"

namespace {

struct ScanCase {
    const char* text;
    const char* sql;
    std::vector<std::string> names;
};

TEST(ParamScanner, RecognisesParametersOnlyOutsideQuotesAndComments) {
    const ScanCase cases[] = {
        {"select * from t where a = :empresa", "select * from t where a = ?1", {"empresa"}},
        {"select :1, :2 from dual", "select ?1, ?2 from dual", {"1", "2"}},
        {"x = :A and y = :b and z = :a", "x = ?1 and y = ?2 and z = ?1", {"A", "b"}},
        {"select '::' || ':x' || 'it''s :y' from dual", "select '::' || ':x' || 'it''s :y' from dual", {}},
        {"select \"a:b\" from t where c = :c", "select \"a:b\" from t where c = ?1", {"c"}},
        {"a = 1 /*C1(R) and q = ::Q C1(R)*/ and p = :P", "a = 1 /*C1(R) and q = ::Q C1(R)*/ and p = ?1", {"P"}},
        {"select 1 -- at :hh\nfrom dual where d = :d", "select 1 -- at :hh\nfrom dual where d = ?1", {"d"}},
        {"select to_char(sysdate, 'hh24::mi') x, 10::20 from dual", "select to_char(sysdate, 'hh24::mi') x, 10:20 from dual", {}},
        {"BEGIN :r := f(:a); END;", "BEGIN ?1 := f(?2); END;", {"r", "a"}},
        {"a : b, c :", "a : b, c :", {}},
        {"where NOME like :WordSearch||'%'", "where NOME like ?1||'%'", {"WordSearch"}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.text);
        const db::ScannedSql s = db::scan_params(c.text);
        EXPECT_EQ(s.sql, c.sql);
        EXPECT_EQ(s.names, c.names);
        EXPECT_EQ(s.text, c.text);
    }
}

TEST(ParamScanner, KeepsThePositionOfEveryOccurrence) {
    const std::string text = "select :a, 'x:y', :bb, :A from dual";
    const db::ScannedSql s = db::scan_params(text);
    ASSERT_EQ(s.occurrences.size(), 3u);
    EXPECT_EQ(s.occurrences[0].param, 0);
    EXPECT_EQ(s.occurrences[1].param, 1);
    EXPECT_EQ(s.occurrences[2].param, 0);
    for (const db::ParamOccurrence& o : s.occurrences) {
        EXPECT_EQ(text[o.position], ':');
    }
    EXPECT_EQ(text.substr(s.occurrences[1].position, s.occurrences[1].length), ":bb");
    EXPECT_EQ(text.substr(s.occurrences[2].position, s.occurrences[2].length), ":A");
}

}  // namespace
