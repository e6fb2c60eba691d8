#include "platform/db/Cursor.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/DatabaseErrors.h"

namespace db {

namespace {

// Past the first rows, a column whose values were all null so far is read on up to this many
// rows for its kind; what stays undetermined is text, as a column of nulls always was.
constexpr size_t kKindLookahead = 1000;

}  // namespace

const std::vector<ResultColumn>& describe_columns(Connection::Impl& impl, PreparedText& prepared, size_t index) {
    sqlite3_stmt* stmt = prepared.statements[index];
    const oracle::Statement& s = prepared.translation.statements[index];
    if (prepared.columns.size() != prepared.statements.size()) {
        prepared.columns.resize(prepared.statements.size());
        prepared.described.assign(prepared.statements.size(), 0);
    }
    if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 1) > 0) {
        // The schema changed under the statement run (SQLite prepared it again): the query is
        // described again, as it now stands, and so is the query as written that names its columns.
        prepared.described[index] = 0;
        sqlite3_stmt*& description = prepared.descriptions[index];
        if (description != nullptr) {
            sqlite3_finalize(description);
            description = nullptr;
            const std::string& text = s.described_by;
            if (sqlite3_prepare_v3(impl.handle, text.c_str(), static_cast<int>(text.size()),
                                   SQLITE_PREPARE_PERSISTENT, &description, nullptr) != SQLITE_OK) {
                sqlite3_finalize(description);
                description = nullptr;
            }
        }
    }
    std::vector<ResultColumn>& out = prepared.columns[index];
    if (prepared.described[index] != 0) return out;
    const int columns = sqlite3_column_count(stmt);
    sqlite3_stmt* description = prepared.descriptions[index];
    sqlite3_stmt* described = description != nullptr && sqlite3_column_count(description) == columns ? description : stmt;
    out.clear();
    out.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const char* decl = sqlite3_column_decltype(described, c);
        out.push_back(ResultColumn{sqlite3_column_name(described, c), decl != nullptr ? decl : "", ValueKind::None, {}});
        const char* table = sqlite3_column_table_name(described, c);
        const char* column = sqlite3_column_origin_name(described, c);
        if (table != nullptr && column != nullptr) {
            const std::string_view t(table);
            const size_t dot = t.find('.');
            out.back().origin = std::string(dot == std::string_view::npos ? t : t.substr(dot + 1)) + "." + column;
        }
    }
    prepared.described[index] = 1;
    return out;
}

void Connection::Impl::settle_cursors() {
    if (cursors.empty()) return;
    // A cursor whose own row is being read (a stored function of its query writes) goes on
    // reading as it is.
    for (Cursor* c : std::vector<Cursor*>(cursors)) {
        if (!c->stepping_ && !c->done_) c->settle();
    }
}

namespace {

bool takes_nextval(const oracle::Statement& s) { return oracle::takes_nextval(s.sql); }

}  // namespace

bool reads_only(const PreparedText& prepared) {
    const oracle::Translation& t = prepared.translation;
    size_t query = t.statements.size();
    for (size_t i = 0; i < t.statements.size(); ++i) {
        const oracle::Statement& s = t.statements[i];
        if (s.kind == oracle::StatementKind::Ignored) continue;
        if (query != t.statements.size() || s.kind != oracle::StatementKind::Query || s.assigns_param) return false;
        query = i;
    }
    if (query == t.statements.size()) return false;
    sqlite3_stmt* stmt = prepared.statements[query];
    return stmt != nullptr && sqlite3_column_count(stmt) > 0 && sqlite3_stmt_readonly(stmt) != 0 &&
           !takes_nextval(t.statements[query]);
}

std::unique_ptr<Cursor> Connection::open_cursor(const ScannedSql& statement, std::vector<Variant>& params,
                                                size_t first_rows) {
    Impl& owner = *impl_;
    // Outside a transaction the query gets a snapshot of its own on a read handle; inside one
    // it must see the transaction's changes, which only this handle holds.
    Impl* runner = owner.wal && owner.owner == nullptr && !in_transaction() ? owner.idle_reader(*this).impl_.get()
                                                                             : &owner;
    Begun begun = begin(statement, runner);
    const std::shared_ptr<const std::string> text = owner.last.masked->text;
    const oracle::Translation& t = begun.prepared->translation;
    size_t query = t.statements.size();
    int runnable = 0;
    for (size_t i = 0; i < t.statements.size(); ++i) {
        const oracle::Statement& s = t.statements[i];
        if (s.kind == oracle::StatementKind::Ignored) continue;
        ++runnable;
        if (s.kind == oracle::StatementKind::Query && !s.assigns_param && begun.prepared->statements[i] != nullptr &&
            sqlite3_column_count(begun.prepared->statements[i]) > 0 &&
            sqlite3_stmt_readonly(begun.prepared->statements[i]) != 0)
            query = i;
    }
    const bool one_query = runnable == 1 && query != t.statements.size();
    if (runner != &owner && (!one_query || takes_nextval(t.statements[query]))) {
        runner = &owner;
        try {
            begun.prepared = owner.prepare(statement.sql, *begun.line);
        } catch (const EDatabaseError& e) {
            throw EDatabaseError(mask_secrets(e.Message));
        }
    }
    // A query of a sequence's next value writes: it takes the write lock first (the statement's
    // own transaction outside one).
    OwnTransaction own{owner, runner == &owner && one_query && takes_nextval(t.statements[query]) &&
                                  owner.take_write_lock(false, true)};
    std::unique_ptr<Cursor> cursor(new Cursor());
    if (!one_query) {
        // A block or a command: it runs whole, and its cursor hands out what it gave.
        ResultSet whole = run_prepared(begun, params, RowForm::Packed);
        cursor->columns_ = std::move(whole.columns);
        cursor->buffered_ = std::move(whole.packed);
        cursor->done_ = true;
        return cursor;
    }
    Impl& impl = *runner;
    sqlite3_stmt* stmt = begun.prepared->statements[query];
    try {
        bind_all(stmt, params, *begun.line);
    } catch (...) {
        sqlite3_clear_bindings(stmt);
        throw;
    }
    if (owner.cursor_reads.size() >= Impl::kCursorReads) owner.cursor_reads.pop_front();
    cursor->count_ = std::make_shared<CursorCount>(CursorCount{text, 0});
    owner.cursor_reads.push_back(cursor->count_);
    cursor->impl_ = &impl;
    cursor->take_room(impl.cursor_room);
    cursor->prepared_ = std::move(begun.prepared);
    cursor->prepared_->in_use = true;
    cursor->stmt_ = stmt;
    cursor->columns_ = describe_columns(impl, *cursor->prepared_, query);
    cursor->numbered_.assign(cursor->columns_.size(), 0);
    for (int c : cursor->prepared_->translation.statements[query].rownum_columns) {
        if (c >= 0 && static_cast<size_t>(c) < cursor->numbered_.size()) cursor->numbered_[static_cast<size_t>(c)] = 1;
    }
    cursor->numbered_any_ = std::find(cursor->numbered_.begin(), cursor->numbered_.end(), 1) != cursor->numbered_.end();
    cursor->observing_ = true;
    cursor->line_ = std::move(begun.line);
    cursor->seen_.assign(cursor->columns_.size(), ValueKind::None);
    impl.cursors.push_back(cursor.get());
    try {
        cursor->open_keyed(params);
    } catch (...) {
        cursor->keys_.reset();
    }
    // The first rows give the expression columns their kinds.
    auto undetermined = [&] {
        for (size_t c = 0; c < cursor->columns_.size(); ++c) {
            if (cursor->columns_[c].declared_type.empty() && cursor->seen_[c] == ValueKind::None) return true;
        }
        return false;
    };
    cursor->step(first_rows);
    // Read by keys, the rows up to the lookahead are looked at with those columns alone.
    const bool keyed = cursor->keys_ != nullptr;
    if (keyed && undetermined()) cursor->observe_keyed_kinds(kKindLookahead);
    while (!keyed && !cursor->done_ && undetermined() && cursor->buffered_.size() < kKindLookahead)
        cursor->step(std::max<size_t>(first_rows, 1));
    if (cursor->error_) {
        // A row read at the opening failed: the opening fails, as a query run whole does.
        std::exception_ptr e = cursor->error_;
        cursor->error_ = nullptr;
        std::rethrow_exception(e);
    }
    // The kinds are settled: the rows read from here on are not looked at for them.
    cursor->observing_ = false;
    const bool whole = cursor->done_;
    for (size_t c = 0; c < cursor->columns_.size(); ++c) {
        ValueKind kind = cursor->seen_[c];
        if (cursor->numbered_[c]) kind = ValueKind::Integer;
        // Rows still to come may hold decimals where these were whole numbers.
        else if (!whole && kind == ValueKind::Integer) kind = ValueKind::Real;
        cursor->columns_[c].observed = kind;
    }
    own.commit();
    return cursor;
}

Cursor::~Cursor() {
    release();
    if (impl_ != nullptr) {
        std::erase(impl_->cursors, this);
        leave_room(impl_->cursor_room);
    }
}

void Cursor::take_room(CursorRoom& room) {
    if (!room.kept) return;
    room.kept = false;
    columns_ = std::move(room.columns);
    numbered_ = std::move(room.numbered);
    seen_ = std::move(room.seen);
    buffered_ = std::move(room.buffered);
    packer_ = std::move(room.packer);
}

void Cursor::leave_room(CursorRoom& room) {
    if (room.kept) return;
    // The rows not handed out go; the buffers stay for the next cursor.
    buffered_.clear();
    room.columns = std::move(columns_);
    room.numbered = std::move(numbered_);
    room.seen = std::move(seen_);
    room.buffered = std::move(buffered_);
    room.packer = std::move(packer_);
    room.kept = true;
}

CallMemo& Cursor::memo() const {
    if (!memo_) memo_ = std::make_unique<CallMemo>();
    return *memo_;
}

void Cursor::release() {
    if (keys_) {
        if (keys_->began && impl_ != nullptr) sqlite3_exec(impl_->handle, "COMMIT", nullptr, nullptr, nullptr);
        keys_.reset();
    }
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        stmt_ = nullptr;
    }
    if (prepared_) {
        prepared_->in_use = false;
        prepared_.reset();
    }
    done_ = true;
}

bool Cursor::step(size_t count) {
    if (done_ || stmt_ == nullptr) return false;
    if (keys_ && keys_->steps) return step_keyed(count);
    Connection::Impl& impl = *impl_;
    PackedRowBuilder& packer = packer_;
    packer.start(columns_.size());
    stepping_ = true;
    impl.function_error.clear();
    MemoScope answers(impl, memo());
    int rc = SQLITE_ROW;
    size_t read = 0;
    const size_t columns = columns_.size();
    sqlite3_stmt* const stmt = stmt_;
    if (observing_ || numbered_any_) {
        std::vector<ValueKind>* const seen = observing_ ? &seen_ : nullptr;
        while (read < count && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++number_;
            PackedRowWriter row(packer);
            pack_row(row, stmt, numbered_, number_, seen);
            buffered_.push_back(row.finish());
            ++read;
        }
    } else {
        // Past the opening the kinds are settled and no column is numbered: each value is
        // packed and nothing else.
        while (read < count && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++number_;
            PackedRowWriter row(packer);
            for (size_t c = 0; c < columns; ++c) pack_value(row, sqlite3_column_value(stmt, static_cast<int>(c)));
            buffered_.push_back(row.finish());
            ++read;
        }
    }
    stepping_ = false;
    if (count_) count_->rows += read;
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        // A stored function's own message is the error, unchanged.
        if (!impl.function_error.empty()) {
            error_ = std::make_exception_ptr(EDatabaseError(impl.function_error));
        } else {
            const std::string msg = sqlite3_errmsg(impl.handle);
            error_ = std::make_exception_ptr(engine_error(sqlite3_extended_errcode(impl.handle), msg,
                                                          impl.error_text(rc, msg) + " in statement: " +
                                                              (line_ ? *line_ : std::string())));
        }
    }
    release();
    return false;
}

void Cursor::settle() {
    while (step(4096)) {
    }
}

size_t Cursor::fetch(size_t count, std::vector<PackedRow>& rows) {
    if (waiting() < count && !done_) step(count - waiting());
    const size_t n = std::min(count, waiting());
    for (size_t i = 0; i < n; ++i) rows.push_back(std::move(buffered_[handed_++]));
    if (handed_ == buffered_.size()) {
        buffered_.clear();
        handed_ = 0;
    }
    // The rows before a failed one are handed out first; the error comes with the next read.
    if (n == 0 && error_) {
        std::exception_ptr e = error_;
        error_ = nullptr;
        std::rethrow_exception(e);
    }
    return n;
}

}  // namespace db
