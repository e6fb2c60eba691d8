/*
 * Checks the functions that rewrite the text of a search statement, with no database and no
 * window. title_ordering returns a new statement for a click on a column title. The others edit a
 * list of lines in place and build on each other: write_wrapped lays down the outer SELECT, then
 * the condition and ordering lines are put in or replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/search_statement.h"

namespace {

struct OrderingCase {
    const char* sql;
    const char* field;
    const char* expected;
};

TEST(TitleOrdering, KeepsTheConditionAndReplacesOnlyTheStatementsOwnOrdering) {
    // The direction is read from the statement itself: a click on the column already ordered ASC
    // gives DESC, and a click on another column starts at ASC. A quote inside a name is doubled,
    // so A"B becomes "A""B".
    const std::vector<OrderingCase> cases = {
        {"SELECT A FROM T\r\n", "A", "SELECT A FROM T order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT A FROM T WHERE A > 1\r\nORDER BY B\r\n", "A",
         "SELECT A FROM T where A > 1 order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT A FROM T where A > 1 order by \"A\" ASC /* ORDER ASC */", "A",
         "SELECT A FROM T where A > 1 order by \"A\" DESC /* ORDER DESC */"},
        {"SELECT A FROM T order by \"A\" DESC /* ORDER DESC */", "A", "SELECT A FROM T order by \"A\" ASC /* ORDER ASC */"},
        {"SELECT A FROM T order by \"A\" ASC /* ORDER ASC */", "B", "SELECT A FROM T order by \"B\" ASC /* ORDER ASC */"},
        // words inside a subquery, a name or a text are not the statement's clauses
        {"SELECT NOWHERE, (SELECT MAX(X) FROM U WHERE U.K = T.K ORDER BY 1) M FROM T WHERE C = 'order by'", "M",
         "SELECT NOWHERE, (SELECT MAX(X) FROM U WHERE U.K = T.K ORDER BY 1) M FROM T where C = 'order by' "
         "order by \"M\" ASC /* ORDER ASC */"},
        {"SELECT \"A\"\"B\" FROM T", "A\"B", "SELECT \"A\"\"B\" FROM T order by \"A\"\"B\" ASC /* ORDER ASC */"},
    };
    for (const OrderingCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(forms::search::title_ordering(c.sql, c.field), c.expected);
    }
}

TEST(SearchStatement, ConditionAndOrderingLinesReplaceTheirPredecessors) {
    TStrings sql;
    forms::search::write_wrapped(sql, "SELECT * FROM T", "ORDER BY \"A\"");
    forms::search::replace_condition(sql, "WHERE \"A\" = :ValorPesquisa");
    // The second condition must take the place of the first, under a single marker. With both
    // kept, the statement would have two WHERE lines.
    forms::search::replace_condition(sql, "WHERE \"B\" LIKE :ValorPesquisa");
    forms::search::replace_ordering(sql, "ORDER BY \"C\"");
    EXPECT_EQ(sql.lines(), (std::vector<std::string>{"SELECT * FROM (", "SELECT * FROM T", ")",
                                                     "/* Clausula WHERE */", "WHERE \"B\" LIKE :ValorPesquisa",
                                                     "/* Clausula ORDER BY */", "ORDER BY \"C\""}));
}

}  // namespace
