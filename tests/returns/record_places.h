#pragma once
// A return reader reads each record where its bank's remittance writes it, so a file the system
// sent comes back as sent. remittance/ and returns/ share no table: their positions are tied in
// the tests, at compile time.
#include <string_view>

#include "bankfile/field.h"

namespace returns_test {

// Fields are compared by value, not through pointers: under the sanitizers a comparison of
// addresses is no constant expression.
struct Place {
    bool found = false;
    int start = 0, length = 0;
};
consteval Place place(const bankfile::RecordDef& r, std::string_view name) {
    for (const bankfile::Field& f : r.fields)
        if (!f.name.empty() && f.name == name) return {true, f.start, f.length};
    return {};
}
// Whether field `name` of the return record lies exactly where field `rem_name` of the
// remittance record lies.
consteval bool tied(const bankfile::RecordDef& r, std::string_view name, const bankfile::RecordDef& m,
                    std::string_view rem_name) {
    const Place a = place(r, name);
    const Place b = place(m, rem_name);
    return a.found && b.found && a.start == b.start && a.length == b.length;
}
consteval bool tied(const bankfile::RecordDef& r, const bankfile::RecordDef& m, std::string_view name) {
    return tied(r, name, m, name);
}

}  // namespace returns_test
