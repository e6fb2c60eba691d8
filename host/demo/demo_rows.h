#pragma once
// How the demo data writes its rows: a row as its columns and values, inserted with every value
// bound; keys from their sequences; amounts in cents. The species and currency every demo title
// is entered with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host::demo {

using Row = std::vector<std::pair<const char*, Variant>>;  // column, value

inline void insert(db::Connection& c, const std::string& table, const Row& row) {
    std::string columns, values;
    std::vector<Variant> params;
    for (const auto& [column, value] : row) {
        columns += std::string(columns.empty() ? "" : ", ") + column;
        values += std::string(values.empty() ? ":" : ", :") + std::to_string(params.size() + 1);
        params.push_back(value);
    }
    c.execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")", params);
}

inline int64_t next_value(db::Connection& c, const std::string& sequence) {
    return c.query("SELECT " + sequence + ".NEXTVAL FROM DUAL").at(0).at(0).AsInt64();
}

inline Variant money(int64_t cents) { return Variant(static_cast<double>(cents) / 100.0); }

constexpr int64_t kEspecie = 1;  // granted to the demo's user
constexpr int kIndice = 1;       // the titles' currency

}  // namespace host::demo
