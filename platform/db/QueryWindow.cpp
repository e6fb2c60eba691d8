// A cursor's rows from a row far into its result, and its count of rows, without the rows before
// being read: the query runs again under SQLite's own LIMIT / OFFSET (or COUNT), which passes
// over rows without working out their columns (the per-title subqueries and stored functions
// of a list). A grid's page at row 50,000 of a list reads its 100 rows, not 50,100. The
// statement runs on the cursor's own connection while the cursor's statement is still open, so
// it reads the same snapshot of the database.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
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

// Where the ORDER BY that ends the text at its top level starts; npos without one, or when a
// LIMIT follows it (the order then chooses the rows).
size_t order_at(const std::string& text) {
    int depth = 0;
    size_t order = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = text.find(close, i + 1);
            if (end == std::string::npos) return std::string::npos;
            i = end;
        } else if (c == '-' && next == '-') {
            const size_t end = text.find('\n', i);
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '/' && next == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return std::string::npos;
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
            return std::string::npos;
        }
    }
    return order;
}

// The text without that ORDER BY: a count needs no order, and SQLite works out every column of
// a subquery that keeps one.
std::string without_order(const std::string& text) {
    const size_t order = order_at(text);
    return order == std::string::npos ? text : text.substr(0, order);
}

// Whether the text reads every column of a subquery: "SELECT * FROM (".
bool over_a_subquery(const std::string& text) {
    size_t i = 0;
    const auto next = [&](std::string_view word) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
        if (!word_at(text, i, word) && !(word.size() == 1 && i < text.size() && text[i] == word[0])) return false;
        i += word.size();
        return true;
    };
    return next("SELECT") && next("*") && next("FROM") && next("(");
}

// Whether the query's own order is a sort of all its rows (no index gives it): its first row
// then costs every row's columns.
bool sorts_every_row(sqlite3* handle, const std::string& text) {
    const std::string plan = "EXPLAIN QUERY PLAN " + text;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, plan.c_str(), static_cast<int>(plan.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    bool sorts = false;
    while (!sorts && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* detail = sqlite3_column_text(stmt, 3);
        sorts = sqlite3_column_int(stmt, 1) == 0 && detail != nullptr &&
                std::string_view(reinterpret_cast<const char*>(detail)).find("TEMP B-TREE FOR") != std::string_view::npos &&
                std::string_view(reinterpret_cast<const char*>(detail)).find("ORDER BY") != std::string_view::npos;
    }
    sqlite3_finalize(stmt);
    return sorts;
}

// The columns of the query's rows whose key is among the keys `values` ("(?N), ...").
std::string by_keys(const std::string& columns, const std::string& body, const std::string& key,
                    const std::string& values) {
    return "SELECT " + columns + " FROM (VALUES " + values + ") K CROSS JOIN (" + body + "\n) X WHERE X." + key +
           " = K.column1";
}

// The keys' pass stepped into `keys`; false where a key is no whole number or repeats, or the
// pass fails.
bool read_keys(sqlite3_stmt* pass, std::vector<int64_t>& keys) {
    std::unordered_set<int64_t> seen;
    int rc;
    while ((rc = sqlite3_step(pass)) == SQLITE_ROW) {
        sqlite3_value* v = sqlite3_column_value(pass, 0);
        if (sqlite3_value_type(v) != SQLITE_INTEGER) return false;
        const int64_t k = sqlite3_value_int64(v);
        if (!seen.insert(k).second) return false;
        keys.push_back(k);
    }
    return rc == SQLITE_DONE;
}

std::string quoted_name(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool Cursor::read_from(const std::vector<Variant>& params, size_t skip, size_t count,
                       std::vector<PackedRow>& rows) {
    if (done_ || stmt_ == nullptr || impl_ == nullptr) return false;
    if (count == 0) return true;
    if (keys_ || take_keys_in_order(params)) {
        if (skip < keys_->keys.size()) {
            PackedRowBuilder packer;
            rows_by_key(skip, std::min(count, keys_->keys.size() - skip), packer, rows, nullptr);
        }
        return true;
    }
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
        pack_row(row, window.get(), numbered_, number, nullptr);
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
    if (keys_ || take_keys_in_order(params)) {
        all_ = keys_->keys.size();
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

bool Cursor::open_keyed(const std::vector<Variant>& params) {
    sqlite3* handle = sqlite3_db_handle(stmt_);
    const bool in_transaction = sqlite3_get_autocommit(handle) == 0;
    // Outside a transaction the snapshot is one of a read handle's own.
    if (!in_transaction && impl_->owner == nullptr) return false;
    const std::string text = query_text(stmt_);
    // A grid's ordering ("SELECT * FROM (...) X ORDER BY ..."), where every row's columns are a
    // list's; a lookup's own order is read as written, a pass and a page more costing it more.
    if (!over_a_subquery(text)) return false;
    const size_t order = order_at(text);
    if (order == std::string::npos) return false;
    if (prepared_->sorts_every_row < 0) prepared_->sorts_every_row = sorts_every_row(handle, text) ? 1 : 0;
    if (prepared_->sorts_every_row == 0) return false;
    const int key = key_column();
    if (key < 0) return false;
    auto keys = std::make_unique<Keys>();
    keys->column = key;
    keys->params = params;
    if (!prepare_rows_by_key(*keys, text.substr(0, order))) return false;
    if (!in_transaction) {
        if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        keys->began = true;
    }
    struct Undo {
        sqlite3* handle;
        bool began;
        bool done = false;
        ~Undo() {
            if (!done && began) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } undo{handle, keys->began};
    // The pass over the keys in the query's order: no other column of the rows is worked out.
    const std::string line = line_ ? *line_ : std::string();
    Beside pass(*impl_, handle, "SELECT " + keys->key_name + " FROM (" + keys->body + "\n) " + text.substr(order), line);
    bind_all(pass.get(), params, line);
    MemoScope answers(*impl_, memo());
    // Failing, the query read as written says its own error.
    if (!read_keys(pass.get(), keys->keys)) return false;
    undo.done = true;
    keys_ = std::move(keys);
    return true;
}

int Cursor::key_column() const {
    sqlite3* handle = sqlite3_db_handle(stmt_);
    for (size_t c = 0; c < columns_.size(); ++c) {
        const int i = static_cast<int>(c);
        const char* name = sqlite3_column_name(stmt_, i);
        const char* table = sqlite3_column_table_name(stmt_, i);
        const char* column = sqlite3_column_origin_name(stmt_, i);
        int primary = 0;
        if (table == nullptr || column == nullptr ||
            sqlite3_table_column_metadata(handle, sqlite3_column_database_name(stmt_, i), table, column, nullptr, nullptr,
                                          nullptr, &primary, nullptr) != SQLITE_OK ||
            primary == 0)
            continue;
        for (int d = 0; d < i; ++d)
            if (name == nullptr || SameText(sqlite3_column_name(stmt_, d), name)) return -1;
        return name != nullptr ? i : -1;
    }
    return -1;
}

bool Cursor::prepare_rows_by_key(Keys& keys, const std::string& body) const {
    keys.body = body;
    // Named as SQLite names the column, which the query's rows are read by.
    keys.key_name = quoted_name(sqlite3_column_name(stmt_, keys.column));
    // The page's keys drive the query (CROSS JOIN keeps them outermost), each row found by its
    // key rather than by the query's own conditions' index.
    keys.in.clear();
    for (size_t i = 1; i <= Keys::kPerRead; ++i) keys.in += (i > 1 ? ", (?" : "(?") + std::to_string(keys.params.size() + i) + ")";
    if (sqlite3_prepare_v3(sqlite3_db_handle(stmt_), by_keys("X.*", body, keys.key_name, keys.in).c_str(), -1,
                           SQLITE_PREPARE_PERSISTENT, &keys.rows, nullptr) != SQLITE_OK ||
        keys.rows == nullptr || static_cast<size_t>(sqlite3_column_count(keys.rows)) != columns_.size())
        return false;
    ++impl_->prepares;
    return true;
}

bool Cursor::take_keys_in_order(const std::vector<Variant>& params) {
    if (tried_keys_) return false;
    tried_keys_ = true;
    try {
        return keys_in_order(params);
    } catch (const EDatabaseError&) {
        // The query is read as before, where its own error (of a row's) shows.
        return false;
    }
}

bool Cursor::keys_in_order(const std::vector<Variant>& params) {
    const std::string text = query_text(stmt_);
    const size_t order = order_at(text);
    const int key = key_column();
    if (key < 0 || numbered_any_) return false;
    auto keys = std::make_unique<Keys>();
    keys->column = key;
    keys->params = params;
    keys->steps = false;
    const std::string body = order == std::string::npos ? text : text.substr(0, order);
    if (!prepare_rows_by_key(*keys, body)) return false;
    const std::string line = line_ ? *line_ : std::string();
    // The query whole, its order kept: the check below says whether the pass keeps it.
    Beside pass(*impl_, sqlite3_db_handle(stmt_), "SELECT " + keys->key_name + " FROM (" + text + "\n)", line);
    bind_all(pass.get(), params, line);
    MemoScope answers(*impl_, memo());
    if (!read_keys(pass.get(), keys->keys)) return false;
    // The pass and the statement give the rows in one order: the last row the statement gave,
    // still to be handed out (the next one read now if none is, handed out as it would have
    // been), is the one the pass has there.
    if (waiting() == 0 && !step(1)) return false;
    const auto last = static_cast<size_t>(number_);
    if (waiting() == 0 || last == 0 || last > keys->keys.size()) return false;
    const Variant got = buffered_.back().get(static_cast<size_t>(key));
    if (got.IsNullOrEmpty() || got.AsInt64() != keys->keys[last - 1]) return false;
    keys_ = std::move(keys);
    return true;
}

bool Cursor::step_keyed(size_t count) {
    Keys& k = *keys_;
    const size_t n = std::min(count, k.keys.size() - k.next);
    stepping_ = true;
    try {
        rows_by_key(k.next, n, packer_, buffered_, observing_ ? &seen_ : nullptr);
    } catch (...) {
        stepping_ = false;
        error_ = std::current_exception();
        release();
        return false;
    }
    stepping_ = false;
    k.next += n;
    number_ += static_cast<int64_t>(n);
    if (count_) count_->rows += n;
    if (k.next < k.keys.size()) return true;
    release();
    return false;
}

void Cursor::rows_by_key(size_t from, size_t n, PackedRowBuilder& packer, std::vector<PackedRow>& rows,
                         std::vector<ValueKind>* seen) const {
    const Keys& k = *keys_;
    const size_t columns = columns_.size();
    const std::string line = line_ ? *line_ : std::string();
    sqlite3_stmt* const s = k.rows;
    MemoScope answers(*impl_, memo());
    std::vector<Variant> bound = k.params;
    bound.resize(k.params.size() + Keys::kPerRead);
    std::unordered_map<int64_t, size_t> at;
    std::vector<PackedRow> got;
    std::vector<unsigned char> has;
    for (size_t start = from; start < from + n; start += Keys::kPerRead) {
        const size_t m = std::min(Keys::kPerRead, from + n - start);
        at.clear();
        for (size_t i = 0; i < Keys::kPerRead; ++i) {
            bound[k.params.size() + i] = i < m ? Variant::FromInt64(k.keys[start + i]) : Variant::Null();
            if (i < m) at.emplace(k.keys[start + i], i);
        }
        sqlite3_reset(s);
        bind_all(s, bound, line);
        impl_->function_error.clear();
        got.clear();
        got.resize(m);
        has.assign(m, 0);
        packer.start(columns);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto found = at.find(sqlite3_column_int64(s, k.column));
            if (found == at.end()) continue;
            PackedRowWriter row(packer);
            pack_row(row, s, numbered_, static_cast<int64_t>(start + found->second + 1), seen);
            got[found->second] = row.finish();
            has[found->second] = 1;
        }
        if (rc != SQLITE_DONE) {
            const std::string error = impl_->function_error;
            const std::string msg = sqlite3_errmsg(impl_->handle);
            const int code = sqlite3_extended_errcode(impl_->handle);
            sqlite3_reset(s);
            if (!error.empty()) throw EDatabaseError(error);
            raise_engine_error(code, msg, impl_->error_text(rc, msg) + " in statement: " + line);
        }
        sqlite3_reset(s);
        for (size_t i = 0; i < m; ++i)
            if (has[i]) rows.push_back(std::move(got[i]));
    }
}

void Cursor::observe_keyed_kinds(size_t up_to) {
    const Keys& k = *keys_;
    const size_t from = k.next, to = std::min(up_to, k.keys.size());
    std::vector<size_t> wanted;
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].declared_type.empty() || seen_[c] != ValueKind::None || numbered_[c]) continue;
        bool first_of_name = true;
        for (size_t d = 0; d < c && first_of_name; ++d)
            first_of_name = !SameText(sqlite3_column_name(stmt_, static_cast<int>(d)), sqlite3_column_name(stmt_, static_cast<int>(c)));
        if (!first_of_name) continue;
        wanted.push_back(c);
    }
    if (wanted.empty() || from >= to) return;
    sqlite3* handle = sqlite3_db_handle(stmt_);
    sqlite3_stmt* s = nullptr;
    std::string columns;
    for (size_t c : wanted) columns += (columns.empty() ? "X." : ", X.") + quoted_name(sqlite3_column_name(stmt_, static_cast<int>(c)));
    const std::string sql = by_keys(columns, k.body, k.key_name, k.in);
    if (sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK || s == nullptr) {
        sqlite3_finalize(s);
        return;
    }
    ++impl_->prepares;
    MemoScope answers(*impl_, memo());
    std::vector<Variant> bound = k.params;
    bound.resize(k.params.size() + Keys::kPerRead);
    const std::string line = line_ ? *line_ : std::string();
    try {
        for (size_t start = from; start < to; start += Keys::kPerRead) {
            for (size_t i = 0; i < Keys::kPerRead; ++i)
                bound[k.params.size() + i] = start + i < to ? Variant::FromInt64(k.keys[start + i]) : Variant::Null();
            sqlite3_reset(s);
            bind_all(s, bound, line);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (size_t j = 0; j < wanted.size(); ++j) {
                    ValueKind kind;
                    switch (sqlite3_column_type(s, static_cast<int>(j))) {
                        case SQLITE_INTEGER: kind = ValueKind::Integer; break;
                        case SQLITE_FLOAT:
                            kind = sqlite3_value_subtype(sqlite3_column_value(s, static_cast<int>(j))) == oracle::kDateSubtype
                                       ? ValueKind::Date
                                       : ValueKind::Real;
                            break;
                        case SQLITE_NULL: kind = ValueKind::None; break;
                        default: kind = ValueKind::Text; break;
                    }
                    ValueKind& seen = seen_[wanted[j]];
                    if (kind != seen && kind != ValueKind::None) seen = merge_kinds(seen, kind);
                }
            }
        }
    } catch (...) {
        // The kinds stay as the first rows showed them; the rows' own read says any error.
    }
    sqlite3_finalize(s);
}

}  // namespace db
