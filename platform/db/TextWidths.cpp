#include "platform/db/TextWidths.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseErrors.h"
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

// From the table's columns as SQLite holds them in memory: a statement over it, prepared and never
// run, reads nothing of the file, so a transaction that has read nothing yet still takes the
// file's newest state at its first write rather than the state of this look.
std::vector<Width> widths_of(sqlite3* handle, const std::string& table) {
    std::vector<Width> out;
    sqlite3_stmt* columns = nullptr;
    const std::string sql = "SELECT * FROM main." + oracle::quote_ident(table);
    if (sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &columns, nullptr) != SQLITE_OK) {
        // No such table (one renamed away): no columns to keep.
        sqlite3_finalize(columns);
        return out;
    }
    const size_t dot = table.find('.');
    const std::string bare = dot == std::string::npos ? table : table.substr(dot + 1);
    for (int c = 0; c < sqlite3_column_count(columns); ++c) {
        const char* name = sqlite3_column_name(columns, c);
        const char* type = sqlite3_column_decltype(columns, c);
        if (const int w = declared_width(type ? type : ""); w > 0 && name) out.push_back({name, bare + "." + name, w});
    }
    sqlite3_finalize(columns);
    return out;
}

void run_width_sql(sqlite3* handle, const std::string& sql) { oracle::run_plain(handle, sql, "Cannot keep the widths of the columns"); }

// The two triggers (insert, update of the text columns) of one table; in the file they raise
// with SQLite's RAISE, on the connection through the message function. Each is one CASE over
// the table's text columns, the first too long raising: every handle that opens the file parses
// the stored ones, so they are kept as short as the rule allows.
void create_triggers(sqlite3* handle, const std::string& table, const std::vector<Width>& widths, bool temp) {
    const std::string on_insert = oracle::quote_ident(table + (temp ? "#width_insert_message" : "#width_insert"));
    const std::string on_update = oracle::quote_ident(table + (temp ? "#width_update_message" : "#width_update"));
    const std::string where = temp ? "temp." : "main.";
    run_width_sql(handle, "DROP TRIGGER IF EXISTS " + where + on_insert + "; DROP TRIGGER IF EXISTS " + where + on_update);
    if (widths.empty()) return;
    std::string cases, columns;
    for (const Width& w : widths) {
        const std::string column = oracle::quote_ident(w.name);
        const std::string too_long = "length(NEW." + column + ")>" + std::to_string(w.width);
        const std::string raise =
            temp ? std::string(kMessageFunction) + "(" + quoted_text(w.label) + ",length(NEW." + column + ")," +
                       std::to_string(w.width) + ")"
                 : "RAISE(ABORT," +
                       quoted_text("valor muito grande para a coluna " + w.label + " (máximo " +
                                   std::to_string(w.width) + ")") +
                       ")";
        cases += " WHEN " + too_long + " THEN " + raise;
        columns += std::string(columns.empty() ? "" : ",") + column;
    }
    const std::string create = temp ? "CREATE TEMP TRIGGER " : "CREATE TRIGGER ";
    const std::string target = (temp ? "main." : "") + oracle::quote_ident(table);
    const std::string body = " FOR EACH ROW BEGIN SELECT CASE" + cases + " END; END";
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

namespace {

// Called by SQLite for every name a statement being prepared on the system's connection uses:
// a table it inserts into or updates is noted, to get the connection's triggers before it runs.
int note_written_table(void* data, int action, const char* table, const char*, const char* database, const char*) {
    if (action != SQLITE_INSERT && action != SQLITE_UPDATE) return SQLITE_OK;
    if (table == nullptr || std::strchr(table, '.') == nullptr) return SQLITE_OK;
    if (database != nullptr && std::strcmp(database, "main") != 0) return SQLITE_OK;
    auto* impl = static_cast<Connection::Impl*>(data);
    if (impl->widths_done.count(table) > 0) return SQLITE_OK;
    for (const std::string& t : impl->widths_wanted)
        if (t == table) return SQLITE_OK;
    impl->widths_wanted.emplace_back(table);
    return SQLITE_OK;
}

}  // namespace

void install_text_widths(Connection::Impl& impl) {
    if (sqlite3_create_function_v2(impl.handle, kMessageFunction, 3, SQLITE_UTF8, &impl, too_long, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw logged_error("o banco de dados não pôde preparar a verificação do tamanho dos textos",
                           std::string("sqlite3_create_function_v2(") + kMessageFunction + "): " + sqlite3_errmsg(impl.handle));
    sqlite3_set_authorizer(impl.handle, note_written_table, &impl);
    impl.watch_widths = true;
}

bool add_wanted_text_widths(Connection::Impl& impl) {
    if (impl.widths_wanted.empty()) return false;
    const std::vector<std::string> wanted = std::move(impl.widths_wanted);
    impl.widths_wanted.clear();
    for (const std::string& table : wanted) {
        if (impl.widths_done.count(table) > 0) continue;
        const std::vector<Width> widths = widths_of(impl.handle, table);
        create_triggers(impl.handle, table, widths, true);
        impl.widths_done[table] = !widths.empty();
    }
    // Creating them noted nothing worth keeping (a trigger's own statements).
    impl.widths_wanted.clear();
    return true;
}

void recheck_text_widths(Connection::Impl& impl) {
    if (impl.widths_done.empty()) return;
    std::unordered_set<std::string> kept;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(impl.handle,
                           "SELECT tbl_name FROM temp.sqlite_schema WHERE type = 'trigger' AND name LIKE '%#width_insert_message'",
                           -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW)
            kept.emplace(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    }
    sqlite3_finalize(list);
    std::erase_if(impl.widths_done, [&](const auto& done) { return done.second && kept.count(done.first) == 0; });
}

void refresh_text_widths(Connection::Impl& impl, const std::string& table) {
    const std::vector<Width> widths = widths_of(impl.handle, table);
    create_triggers(impl.handle, table, widths, false);
    create_triggers(impl.handle, table, widths, true);
    if (impl.watch_widths) impl.widths_done[table] = !widths.empty();
}

}  // namespace db
