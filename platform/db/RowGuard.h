#pragma once
// The modify statement of a dataset's row, guarded so that a save never undoes what another
// user saved meanwhile: the statement writes only while the stored row still holds, for every
// column it writes, the value the dataset read (null-safe), in the same statement. A row that
// no longer holds them is not written (the update changes no row).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// A plain "UPDATE table SET col = expr, ... [WHERE condition]" cut at its top level (quotes,
// comments and parentheses passed over); nullopt for anything else (a block, another command).
struct UpdateStatement {
    struct Assignment {
        std::string column;  // upper case, without a table's prefix or quotes; "" when not one column
        std::string text;    // "COL = expr" as written
    };
    std::string head;  // "UPDATE table SET " as written
    std::string table;  // the table written, upper case, without its schema ("TITULO_PAGAR")
    std::string target;  // the table as written between UPDATE and SET
    std::vector<Assignment> assignments;
    std::string condition;  // after WHERE, as written; empty without one
};
std::optional<UpdateStatement> split_update(std::string_view text);

// How the guard treats each written column: `compared` gives the expression that reads the
// stored column as the dataset read it ("" for a column the dataset did not read, which goes
// unguarded), `kept` whether the column is written at all (a column whose value did not change
// may be left out, so that two users' changes of different columns both stand). The guard
// names each column's old value as ":OLD_<column>".
struct GuardRules {
    std::function<std::string(const std::string& column)> compared;
    std::function<bool(const std::string& column)> kept;
};

// The statement with the unchanged columns left out and the guard added to its condition;
// nullopt when nothing is left to write.
std::optional<std::string> guarded_update(const UpdateStatement& statement, const GuardRules& rules);

// The fields the condition names, in order (":OLD_X" and ":X" give X): the row's key.
std::vector<std::string> key_names(std::string_view condition);

}  // namespace db
