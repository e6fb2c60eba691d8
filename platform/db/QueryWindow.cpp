// A cursor's rows from a row far into its result, and its count of rows, without the rows before
// being read: the query runs again under SQLite's own LIMIT / OFFSET (or COUNT), which passes
// over rows without working out their columns (the per-title subqueries and stored functions
// of a list). A grid's page at row 50,000 of a list reads its 100 rows, not 50,100. The
// statement runs on the cursor's own connection while the cursor's statement is still open, so
// it reads the same snapshot of the database.
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseErrors.h"

namespace db {

namespace {

// A statement of its own over the cursor's SQLite text, finalized when it goes. Given `first`,
// the text tried first, and `sql` only when that one does not prepare.
class Beside {
public:
    Beside(Connection::Impl& impl, sqlite3* handle, const std::string& sql, const std::string& line,
           const std::string& first = std::string())
        : impl_(impl), handle_(handle), line_(line) {
        if (!first.empty() &&
            sqlite3_prepare_v3(handle, first.c_str(), static_cast<int>(first.size()), 0, &stmt_, nullptr) == SQLITE_OK &&
            stmt_ != nullptr) {
            ++impl.prepares;
            impl.function_error.clear();
            return;
        }
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        const int rc = sqlite3_prepare_v3(handle, sql.c_str(), static_cast<int>(sql.size()), 0, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(handle);
            const std::string msg = sqlite3_errmsg(handle);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            raise_engine_error(code, msg, impl.error_text(rc, msg) + " in statement: " + line);
        }
        ++impl.prepares;
        impl.function_error.clear();
    }
    ~Beside() { sqlite3_finalize(stmt_); }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    // The step's error as the cursor raises it: a stored function's own message unchanged.
    [[noreturn]] void fail(int rc) const {
        if (!impl_.function_error.empty()) throw EDatabaseError(impl_.function_error);
        const std::string msg = sqlite3_errmsg(handle_);
        raise_engine_error(sqlite3_extended_errcode(handle_), msg, impl_.error_text(rc, msg) + " in statement: " + line_);
    }

private:
    Connection::Impl& impl_;
    sqlite3* handle_;
    const std::string& line_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The statement's text without the end that closes it, so that more can follow.
std::string query_text(sqlite3_stmt* stmt) {
    std::string text = sqlite3_sql(stmt);
    while (!text.empty() && (text.back() == ';' || static_cast<unsigned char>(text.back()) <= ' ')) text.pop_back();
    return text;
}

bool word_at(const std::string& text, size_t i, std::string_view word) {
    const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; };
    if (i > 0 && part(text[i - 1])) return false;
    if (text.size() - i < word.size() || (i + word.size() < text.size() && part(text[i + word.size()]))) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
    return true;
}

// The text without the ORDER BY that ends it at its top level: a count needs no order, and
// SQLite works out every column of a subquery that keeps one. Kept when a LIMIT follows it (the
// order then chooses the rows).
std::string without_order(const std::string& text) {
    int depth = 0;
    size_t order = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = text.find(close, i + 1);
            if (end == std::string::npos) return text;
            i = end;
        } else if (c == '-' && next == '-') {
            const size_t end = text.find('\n', i);
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '/' && next == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return text;
            i = end + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && word_at(text, i, "ORDER")) {
            size_t k = i + 5;
            while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])) != 0) ++k;
            if (word_at(text, k, "BY")) order = i;
        } else if (depth == 0 && order != std::string::npos && word_at(text, i, "LIMIT")) {
            return text;
        }
    }
    return order == std::string::npos ? text : text.substr(0, order);
}

}  // namespace

bool Cursor::read_from(const std::vector<Variant>& params, size_t skip, size_t count,
                       std::vector<PackedRow>& rows) const {
    if (done_ || stmt_ == nullptr || impl_ == nullptr) return false;
    if (count == 0) return true;
    // The query's parameters keep their numbers (?N is params[N - 1]); the window's two follow.
    // The limit is put after the query's own text, where SQLite surely passes over the rows
    // before without their columns; a query that ends in a limit of its own is wrapped whole.
    const size_t n = params.size();
    const std::string limit = "\nLIMIT ?" + std::to_string(n + 1) + " OFFSET ?" + std::to_string(n + 2);
    const std::string text = query_text(stmt_);
    const std::string line = line_ ? *line_ : std::string();
    Beside window(*impl_, sqlite3_db_handle(stmt_), "SELECT * FROM (" + text + "\n)" + limit, line, text + limit);
    std::vector<Variant> bound = params;
    bound.push_back(Variant::FromInt64(static_cast<int64_t>(count)));
    bound.push_back(Variant::FromInt64(static_cast<int64_t>(skip)));
    bind_all(window.get(), bound, line);
    const size_t columns = columns_.size();
    if (static_cast<size_t>(sqlite3_column_count(window.get())) != columns) return false;
    PackedRowBuilder packer;
    packer.start(columns);
    MemoScope answers(*impl_, memo());
    // ROWNUM columns are numbered as the cursor numbers them: from the result's first row.
    int64_t number = static_cast<int64_t>(skip);
    int rc;
    while ((rc = sqlite3_step(window.get())) == SQLITE_ROW) {
        ++number;
        PackedRowWriter row(packer);
        for (size_t c = 0; c < columns; ++c) {
            if (numbered_[c])
                row.add_int64(number);
            else
                pack_value(row, sqlite3_column_value(window.get(), static_cast<int>(c)));
        }
        rows.push_back(row.finish());
    }
    if (rc != SQLITE_DONE) window.fail(rc);
    return true;
}

bool Cursor::count_all(const std::vector<Variant>& params, size_t& count) {
    if (done_ || stmt_ == nullptr || impl_ == nullptr) return false;
    if (all_) {
        count = *all_;
        return true;
    }
    // The rows are counted as "1"s: with no column of theirs asked for, SQLite leaves out the
    // outer joins that cannot change how many rows there are (a list's supplier, bank, payee),
    // which it keeps when a count is run straight over the joins. The limit keeps the query of
    // "1"s apart from the count, so that it is not merged into it.
    const std::string line = line_ ? *line_ : std::string();
    Beside counted(*impl_, sqlite3_db_handle(stmt_),
                   "SELECT COUNT(*) FROM (SELECT 1 FROM (" + without_order(query_text(stmt_)) + "\n) LIMIT -1)", line);
    bind_all(counted.get(), params, line);
    MemoScope answers(*impl_, memo());
    const int rc = sqlite3_step(counted.get());
    if (rc != SQLITE_ROW) counted.fail(rc);
    all_ = static_cast<size_t>(sqlite3_column_int64(counted.get(), 0));
    count = *all_;
    return true;
}

}  // namespace db
