#pragma once
// The parameter scanner of a statement text: ":name" (letters, digits, '_', '$', '#'; a name
// may be all digits, ":1") is a parameter; "::" is one literal ':'; ":=" and a lone ':' stay
// as they are; nothing inside quotes ('text', "name") or comments (-- line, /* block */) is a
// parameter. Names compare without regard to case; the same name twice is one parameter.
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ParamOccurrence {
    int param = 0;        // index into ScannedSql::names
    size_t position = 0;  // offset of the ':' in the original text
    size_t length = 0;    // ':' plus the name
};

struct ScannedSql {
    std::string text;                  // the statement as written
    std::string sql;                   // the same with each parameter as ?N (N = index + 1)
    std::vector<std::string> names;    // distinct names, in order of first appearance
    std::vector<ParamOccurrence> occurrences;  // every parameter written, in text order
};

ScannedSql scan_params(std::string_view text);

}  // namespace db
