#include "platform/db/oracle/Scale.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Lexer.h"

namespace db::oracle {

namespace {

void run_scale_sql(sqlite3* handle, const std::string& sql) { run_plain(handle, sql, "Cannot keep the scale of the columns"); }

bool starts_with_word(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return s.size() == word.size() || !std::isalnum(static_cast<unsigned char>(s[word.size()]));
}

// SQL that rounds the REAL v to s decimals, half away from zero on its first 15 significant
// digits. round() of SQLite alone misreads halves past 13 digits and returns doubles off the
// nearest one, so the rounding is done on whole numbers: the fraction (v minus its integer part,
// an exact difference) times 10^s is first cut to the digits left of 15, then rounded to a whole
// number; the whole is divided by 10^s once, which gives the double nearest to the decimal.
std::string rounded_sql(const std::string& v, int s) {
    std::string ten = "1";
    ten.append(static_cast<size_t>(s), '0');
    const std::string whole = "CAST(" + v + " AS INTEGER)";
    const std::string digits = "CASE WHEN " + whole + " = 0 THEN 0 ELSE length(CAST(abs(" + whole + ") AS TEXT)) END";
    return "((" + whole + " * " + ten + " + CAST(round(round((" + v + " - " + whole + ") * " + ten + ", max(" +
           std::to_string(15 - s) + " - " + digits + ", 0))) AS INTEGER)) / " + ten + ".0)";
}

// Whether v is a value the rounding applies to: a REAL with room for s decimals in 15 digits
// (so the whole number stays far inside 64 bits).
std::string roundable_sql(const std::string& v, int s) {
    return "typeof(" + v + ") = 'real' AND abs(" + v + ") < 1e" + std::to_string(std::max(15 - s, 0));
}

}  // namespace

int declared_scale(std::string_view declared_type) {
    size_t i = 0;
    while (i < declared_type.size() && std::isspace(static_cast<unsigned char>(declared_type[i]))) ++i;
    const std::string_view d = declared_type.substr(i);
    if (!starts_with_word(d, "NUMBER") && !starts_with_word(d, "NUMERIC") && !starts_with_word(d, "DECIMAL")) return 0;
    const size_t open = d.find('(');
    const size_t comma = d.find(',', open == std::string_view::npos ? d.size() : open);
    if (open == std::string_view::npos || comma == std::string_view::npos) return 0;
    const int scale = std::atoi(std::string(d.substr(comma + 1)).c_str());
    return scale > 0 ? scale : 0;
}

void refresh_scale_triggers(sqlite3* handle, const std::string& table) {
    std::vector<std::pair<std::string, int>> scaled;
    {
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT name, type FROM pragma_table_info(?1)", -1, &info, nullptr) != SQLITE_OK)
            throw logged_error("não foi possível ler as colunas de " + table_in_words(table) + ": " +
                                   user_text(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle)),
                               std::string("Cannot read the columns of ") + table + ": " + sqlite3_errmsg(handle));
        sqlite3_bind_text(info, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            if (const int s = declared_scale(type ? type : ""); s > 0 && name) scaled.emplace_back(name, s);
        }
        sqlite3_finalize(info);
    }
    const std::string quoted = quote_ident(table);
    for (auto& [name, scale] : scaled) scale = std::min(scale, 18);
    const std::string on_insert = quote_ident(table + "#scale_insert");
    const std::string on_update = quote_ident(table + "#scale_update");
    run_scale_sql(handle, "DROP TRIGGER IF EXISTS " + on_insert + "; DROP TRIGGER IF EXISTS " + on_update);
    if (scaled.empty()) return;
    // Only a row holding a value off its scale is written again, so a row at scale costs one test:
    // SQLite's round() gives back a value at scale as it is (the double nearest to its decimal),
    // so it tells one off scale, in few words, for every handle that parses the file's schema;
    // the exact rounding is left to the write.
    std::string off_scale, assignments, columns;
    for (const auto& [name, scale] : scaled) {
        const std::string column = quote_ident(name);
        const std::string written = "NEW." + column;
        off_scale += std::string(off_scale.empty() ? "" : " OR ") + "(typeof(" + written + ")='real' AND " + written +
                     "<>round(" + written + "," + std::to_string(scale) + "))";
        assignments += std::string(assignments.empty() ? "" : ", ") + column + " = CASE WHEN " +
                       roundable_sql(column, scale) + " THEN " + rounded_sql(column, scale) + " ELSE " + column + " END";
        columns += std::string(columns.empty() ? "" : ", ") + column;
    }
    const std::string body = " FOR EACH ROW WHEN " + off_scale + " BEGIN UPDATE " + quoted + " SET " + assignments +
                             " WHERE rowid = NEW.rowid; END";
    run_scale_sql(handle, "CREATE TRIGGER " + on_insert + " AFTER INSERT ON " + quoted + body);
    run_scale_sql(handle, "CREATE TRIGGER " + on_update + " AFTER UPDATE OF " + columns + " ON " + quoted + body);
}

}  // namespace db::oracle
