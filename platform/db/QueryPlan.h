#pragma once
// How the engine would run a query, for the tests that keep every list's and search's query on
// its indexes: one step per line of its plan, nested by `parent` (0 at the top), as SQLite's
// EXPLAIN QUERY PLAN gives them ("SCAN T", "SEARCH T USING INDEX ...", "CORRELATED SCALAR
// SUBQUERY 3"). Nothing is run; parameters stay unbound.
#include <string>
#include <vector>

namespace db {

class Connection;

struct PlanStep {
    int id = 0;
    int parent = 0;
    std::string detail;
};

// The plan of an Oracle query as the connection translates it; EDatabaseError when it does not
// prepare.
std::vector<PlanStep> query_plan(Connection& connection, const std::string& oracle_sql);

}  // namespace db
