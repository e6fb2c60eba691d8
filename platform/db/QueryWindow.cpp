// A cursor's rows from a row far into its result, and its count of rows, without the rows before
// being read: the query runs again under SQLite's own LIMIT / OFFSET (or COUNT), which passes
// over rows without working out their columns (the per-title subqueries and stored functions
// of a list). A grid's page at row 50,000 of a list reads its 100 rows, not 50,100. The
// statement runs on the cursor's own connection while the cursor's statement is still open, so
// it reads the same snapshot of the database.
#include <sqlite3.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"

namespace db {

namespace {

// A statement of its own over the cursor's SQLite text, finalized when it goes.
class Beside {
public:
    Beside(Connection::Impl& impl, sqlite3* handle, const std::string& sql, const std::string& line)
        : impl_(impl), handle_(handle), line_(line) {
        const int rc = sqlite3_prepare_v3(handle, sql.c_str(), static_cast<int>(sql.size()), 0, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            const std::string msg = impl.error_text(rc, sqlite3_errmsg(handle));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw EDatabaseError(msg + " in statement: " + line);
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
        throw EDatabaseError(!impl_.function_error.empty()
                                 ? impl_.function_error
                                 : impl_.error_text(rc, sqlite3_errmsg(handle_)) + " in statement: " + line_);
    }

private:
    Connection::Impl& impl_;
    sqlite3* handle_;
    const std::string& line_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

bool Cursor::read_from(const std::vector<Variant>& params, size_t skip, size_t count,
                       std::vector<PackedRow>& rows) const {
    if (done_ || stmt_ == nullptr || impl_ == nullptr) return false;
    if (count == 0) return true;
    // The query's parameters keep their numbers (?N is params[N - 1]); the window's two follow.
    const size_t n = params.size();
    const std::string sql = std::string("SELECT * FROM (") + sqlite3_sql(stmt_) + "\n) LIMIT ?" + std::to_string(n + 1) +
                            " OFFSET ?" + std::to_string(n + 2);
    const std::string line = line_ ? *line_ : std::string();
    Beside window(*impl_, sqlite3_db_handle(stmt_), sql, line);
    std::vector<Variant> bound = params;
    bound.push_back(Variant::FromInt64(static_cast<int64_t>(count)));
    bound.push_back(Variant::FromInt64(static_cast<int64_t>(skip)));
    bind_all(window.get(), bound, line);
    const size_t columns = columns_.size();
    if (static_cast<size_t>(sqlite3_column_count(window.get())) != columns) return false;
    PackedRowBuilder packer;
    packer.start(columns);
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

bool Cursor::count_all(const std::vector<Variant>& params, size_t& count) const {
    if (done_ || stmt_ == nullptr || impl_ == nullptr) return false;
    const std::string line = line_ ? *line_ : std::string();
    Beside counted(*impl_, sqlite3_db_handle(stmt_), std::string("SELECT COUNT(*) FROM (") + sqlite3_sql(stmt_) + "\n)", line);
    bind_all(counted.get(), params, line);
    const int rc = sqlite3_step(counted.get());
    if (rc != SQLITE_ROW) counted.fail(rc);
    count = static_cast<size_t>(sqlite3_column_int64(counted.get(), 0));
    return true;
}

}  // namespace db
