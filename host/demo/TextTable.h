#pragma once
// A table for the terminal: a header line and one line per row, each column as wide as its
// widest cell (counted in characters, not bytes), numbers aligned to the right.
#include <iosfwd>
#include <string>
#include <vector>

namespace host::demo {

class TextTable {
public:
    // A column whose header ends in ">" is aligned to the right (the ">" is not shown).
    explicit TextTable(std::vector<std::string> headers);

    // Exception when the row has another number of cells than the table has columns.
    void add(std::vector<std::string> cells);
    size_t rows() const { return rows_.size(); }

    // Each line starts with `indent`; trailing blanks are left out.
    void print(std::ostream& out, const std::string& indent = "  ") const;

private:
    std::vector<std::string> headers_;
    std::vector<bool> right_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace host::demo
