#include "platform/db/TextWidths.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Lexer.h"

namespace db {

namespace {

// Registered on the system's connection only: its TEMP triggers call it for a value too long.
constexpr const char* kMessageFunction = "ORACLE_TEXT_TOO_LONG";

bool starts_with_word(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return s.size() == word.size() || !std::isalnum(static_cast<unsigned char>(s[word.size()]));
}

std::string quoted_text(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

struct Width {
    std::string name;     // the column's name in the table
    std::string label;    // "BANCO.NOME"
    int width;
};

std::vector<Width> widths_of(sqlite3* handle, const std::string& table) {
    std::vector<Width> out;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT name, type FROM main.pragma_table_info(?1)", -1, &info, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot read the columns of ") + table + ": " + sqlite3_errmsg(handle));
    sqlite3_bind_text(info, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    const size_t dot = table.find('.');
    const std::string bare = dot == std::string::npos ? table : table.substr(dot + 1);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        if (const int w = declared_width(type ? type : ""); w > 0 && name) out.push_back({name, bare + "." + name, w});
    }
    sqlite3_finalize(info);
    return out;
}

void run_width_sql(sqlite3* handle, const std::string& sql) { oracle::run_plain(handle, sql, "Cannot keep the widths of the columns"); }

// The two triggers (insert, update of the text columns) of one table; in the file they raise
// with SQLite's RAISE, on the connection through the message function.
void create_triggers(sqlite3* handle, const std::string& table, const std::vector<Width>& widths, bool temp) {
    const std::string on_insert = oracle::quote_ident(table + (temp ? "#width_insert_message" : "#width_insert"));
    const std::string on_update = oracle::quote_ident(table + (temp ? "#width_update_message" : "#width_update"));
    const std::string where = temp ? "temp." : "main.";
    run_width_sql(handle, "DROP TRIGGER IF EXISTS " + where + on_insert + "; DROP TRIGGER IF EXISTS " + where + on_update);
    if (widths.empty()) return;
    std::string any_long, raises, columns;
    for (const Width& w : widths) {
        const std::string column = oracle::quote_ident(w.name);
        const std::string too_long = "length(NEW." + column + ") > " + std::to_string(w.width);
        any_long += std::string(any_long.empty() ? "" : " OR ") + too_long;
        const std::string raise =
            temp ? std::string(kMessageFunction) + "(" + quoted_text(w.label) + ", length(NEW." + column + "), " +
                       std::to_string(w.width) + ")"
                 : "RAISE(ABORT, " +
                       quoted_text("valor muito grande para a coluna " + w.label + " (máximo " +
                                   std::to_string(w.width) + ")") +
                       ")";
        raises += "SELECT " + raise + " WHERE " + too_long + "; ";
        columns += std::string(columns.empty() ? "" : ", ") + column;
    }
    const std::string create = temp ? "CREATE TEMP TRIGGER " : "CREATE TRIGGER ";
    const std::string target = (temp ? "main." : "") + oracle::quote_ident(table);
    const std::string body = " FOR EACH ROW WHEN " + any_long + " BEGIN " + raises + "END";
    run_width_sql(handle, create + on_insert + " BEFORE INSERT ON " + target + body);
    run_width_sql(handle, create + on_update + " BEFORE UPDATE OF " + columns + " ON " + target + body);
}

void too_long(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* impl = static_cast<Connection::Impl*>(sqlite3_user_data(ctx));
    const auto* column = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string message = text_too_long_message(column ? column : "", sqlite3_value_int64(argv[1]),
                                                 sqlite3_value_int(argv[2]));
    // Raised unchanged by the connection, as a stored function's message is.
    impl->function_error = message;
    sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

}  // namespace

int declared_width(std::string_view declared_type) {
    size_t i = 0;
    while (i < declared_type.size() && std::isspace(static_cast<unsigned char>(declared_type[i]))) ++i;
    const std::string_view d = declared_type.substr(i);
    bool text = false;
    for (std::string_view word : {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR", "CHARACTER"})
        text = text || starts_with_word(d, word);
    if (!text) return 0;
    const size_t open = d.find('(');
    if (open == std::string_view::npos) return 0;
    const int width = std::atoi(std::string(d.substr(open + 1)).c_str());
    return width > 0 ? width : 0;
}

std::string text_too_long_message(const std::string& column, long long length, int width) {
    return "valor muito grande para a coluna " + column + " (tamanho " + std::to_string(length) + ", máximo " +
           std::to_string(width) + ")";
}

void install_text_widths(Connection::Impl& impl) {
    if (sqlite3_create_function_v2(impl.handle, kMessageFunction, 3, SQLITE_UTF8, &impl, too_long, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot register the function ") + kMessageFunction + ": " +
                             sqlite3_errmsg(impl.handle));
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(impl.handle, "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND instr(name, '.') > 0",
                           -1, &list, nullptr) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot read the tables: ") + sqlite3_errmsg(impl.handle));
    while (sqlite3_step(list) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string& table : tables) create_triggers(impl.handle, table, widths_of(impl.handle, table), true);
}

void refresh_text_widths(Connection::Impl& impl, const std::string& table) {
    const std::vector<Width> widths = widths_of(impl.handle, table);
    create_triggers(impl.handle, table, widths, false);
    create_triggers(impl.handle, table, widths, true);
}

}  // namespace db
