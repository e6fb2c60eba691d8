#pragma once
// A bare SQLite handle with the Oracle dialect installed, and a small runner of translated
// statements, for testing the dialect without the connection layer.
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "platform/db/oracle/Dialect.h"

namespace oracle_test {

struct Result {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // values as SQLite's text; NULL as "<null>"
    std::vector<unsigned> first_row_subtypes;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Translates and runs one Oracle statement (or block); params[N-1] binds ?N, as text.
    Result run(const std::string& oracle_sql, std::vector<std::string> params = {});
    std::string value(const std::string& oracle_sql, std::vector<std::string> params = {});

    // Makes a stored function known (as host/schema would), answering `answer`.
    void add_stored_function(const std::string& qualified_name, int argc, std::string answer);
    std::vector<std::string> calls;  // arguments seen by the stored functions, joined by ","

    sqlite3* handle = nullptr;
    std::set<std::string> stored;
    std::vector<std::string> last_params;

private:
    std::vector<std::pair<Engine*, std::string>*> registrations_;
};

double server_now();  // the fixed server clock: 15/12/2026 10:30:00

}  // namespace oracle_test
