#pragma once
// Inside db::Connection: the SQLite handle, the statement cache and the trace.
#include <sqlite3.h>

#include <deque>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Cursor.h"
#include "platform/db/PackedRow.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Names.h"

namespace db::oracle {
struct EngineState;
}

namespace db {

// Registers a stored function on a handle: fn is called with `owner`, and its error is the
// statement's on `errors` (the handle's own side).
// `caller` is the connection of the handle itself (a read handle's, or `owner`): the function's
// own reads run there, inside the snapshot of the statement that called it. `alike` says whether
// it answers alike for alike arguments (Connection::answers_alike), shared by every handle.
void register_stored(sqlite3* handle, Connection& owner, Connection& caller, Connection::Impl& errors,
                     const std::string& upper_name, int arg_count, Connection::StoredFunction fn,
                     std::shared_ptr<const bool> alike);

// The answers given during one statement's run by the stored functions that answer alike for
// alike arguments, by function and arguments; at most kSize, emptied when full.
struct CallMemo {
    static constexpr size_t kSize = 4096;
    std::unordered_map<std::string, Variant> answers;
};

// Whether a text may run on a read handle: one query that only reads, and takes no sequence's
// next value (which writes, and belongs to the connection's transaction).
bool reads_only(const PreparedText& prepared);

// One Oracle text, translated and prepared once; reused while it stays in the cache.
struct PreparedText {
    oracle::Translation translation;
    std::vector<sqlite3_stmt*> statements;  // one per translated statement (null when not run)
    // Per statement, the one whose result columns describe its rows (Statement::described_by);
    // null: its own.
    std::vector<sqlite3_stmt*> descriptions;
    // Per statement, its result columns once described (describe_columns): a statement run
    // again and again is described once, and again only when SQLite prepared it anew.
    std::vector<std::vector<ResultColumn>> columns;
    std::vector<unsigned char> described;
    // Whether the query's plan sorts all its rows for its order (Cursor::open_keyed): -1 not
    // looked at yet; looked at once per prepared text.
    signed char sorts_every_row = -1;
    bool in_use = false;
    ~PreparedText();
};

struct Connection::Impl {
    sqlite3* handle = nullptr;
    // The file, as the read handles open it again; a private temporary one for ":memory:",
    // removed with its log when the connection closes.
    std::string path;
    bool temporary = false;
    // On a read handle: the connection whose cursors it serves (its stored functions are
    // called with that connection, whose session they belong to).
    Connection* owner = nullptr;
    // What the Oracle functions of the handle share with its read handles.
    std::shared_ptr<oracle::EngineState> engine;
    std::string user = "VESKA";
    int uid = 0;
    long prepares = 0;
    int busy_timeout_ms = kLockWaitMs;
    // The newest statements run (the oldest are dropped past kTraceSize).
    static constexpr size_t kTraceSize = 20000;
    std::deque<std::shared_ptr<const std::string>> trace;
    // The masked form and first line of each text run, worked out once per text (a batch runs
    // a few statements thousands of times); emptied when it grows past kMaskedSize.
    struct Masked {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const std::string> line;
    };
    static constexpr size_t kMaskedSize = 4096;
    std::unordered_map<std::string, Masked> masked;
    // Valid until the next call.
    const Masked& masked_of(const std::string& text);
    // Each text given to query and execute scanned for its parameters once (a stored function
    // runs the same few texts once per row of the list that calls it); emptied past kMaskedSize.
    std::unordered_map<std::string, std::shared_ptr<const ScannedSql>> scanned;
    std::shared_ptr<const ScannedSql> scanned_of(const std::string& text);
    // While a stored function called by a read handle's statement runs: that handle, where the
    // function's own queries run, in the statement's snapshot and its read transaction, rather
    // than each in one of its own on this handle.
    Connection* reads_on = nullptr;
    // The answers of the statement this handle is running now (its cursor's, while it reads).
    CallMemo* memo = nullptr;
    std::set<std::string> stored;  // upper-case qualified names of the registered functions
    struct Registration {
        std::string name;  // upper case, qualified
        int arg_count;
        StoredFunction fn;
        std::shared_ptr<bool> alike;
    };
    std::vector<Registration> registered;  // for the read handles opened later

    // The text of the last error a stored function reported (raised unchanged).
    std::string function_error;

    // The connection's own width triggers (db/TextWidths.h), added per table when a statement
    // that writes into it is first prepared: the tables done (true: it has text columns and
    // so triggers), and those that statements prepared since the last look write into.
    bool watch_widths = false;
    std::unordered_map<std::string, bool> widths_done;
    std::vector<std::string> widths_wanted;

    // Cache by SQLite-bound text (parameters already ?N), least recently used dropped first.
    static constexpr size_t kCacheSize = 512;
    std::list<std::string> lru;
    struct Entry {
        std::shared_ptr<PreparedText> prepared;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Entry> cache;
    // The text begun last, with its masked form and its cache entry: a statement run again and
    // again (a lookup per item) is found by comparing its text rather than hashing it twice.
    // Forgotten whenever either map drops an entry.
    struct LastBegun {
        std::string text, sql;
        const Masked* masked = nullptr;
        Entry* entry = nullptr;
    } last;

    // The cursors open on the handle (db/Cursor.h). The writing handle's (opened inside a
    // transaction) are told to read the rest of their rows before it changes anything.
    std::vector<Cursor*> cursors;
    void settle_cursors();
    // Read handles of the same file for the cursors opened outside a transaction: each holds the
    // snapshot of at most one cursor with rows left (db/Cursor.h).
    std::vector<std::unique_ptr<Connection>> readers;
    // A read handle that holds no cursor's snapshot; opened when every one does.
    Connection& idle_reader(Connection& owner);
    // Whether a cursor of this handle still has its statement open (a read transaction).
    bool holds_snapshot() const;
    // Every cursor opened (the newest kCursorReads), with the rows it read from its statement.
    static constexpr size_t kCursorReads = 1000;
    std::deque<std::shared_ptr<CursorCount>> cursor_reads;
    // False when the file keeps no write-ahead log (a reader would then hold off the writer):
    // every cursor runs on the connection itself.
    bool wal = false;
    // The room the cursor closed last left for the next (db/Cursor.h).
    CursorRoom cursor_room;

    ~Impl();
    std::shared_ptr<PreparedText> prepare(const std::string& sql, const std::string& first_line);
    std::shared_ptr<PreparedText> translate_and_prepare(const std::string& sql, const std::string& first_line);
    void clear_cache();
    void exec_plain(const char* sql);
    // Savepoints the connection's callers hold open (Connection::savepoint and its release).
    int savepoints = 0;
    // Before a statement that writes (or takes a sequence's next value, which writes): the
    // write lock is taken first, waiting for another user's as the busy timeout says. SQLite
    // waits for the lock only while the handle holds no snapshot; a statement that reads first
    // and then writes (a query of NEXTVAL), or a transaction that has only read so far, would
    // fail at once instead. Such a transaction starts again holding the lock (Oracle's reads
    // are each statement's own, so nothing read is owed to the old snapshot). True when it
    // began a transaction of the statement's own, which the caller commits.
    bool take_write_lock(bool writes, bool nextval);
    // SQLite's message, saying how long it waited when another connection held the lock.
    std::string error_text(int rc, const std::string& message) const;
};

// A cursor read by its keys (Cursor::open_keyed).
struct Cursor::Keys {
    std::vector<int64_t> keys;  // in the query's order
    size_t next = 0;            // the key of the next row the cursor reads
    int column = 0;             // the key's column
    std::vector<Variant> params;
    std::string body, key_name, in;  // the query without its order, the key's quoted name, ?N of a page's keys
    sqlite3_stmt* rows = nullptr;  // the query's rows whose key is one of a page of keys
    bool began = false;            // a transaction of the read handle holds the snapshot
    bool steps = true;             // the cursor's rows are read by keys (else only its far pages)
    static constexpr size_t kPerRead = 100;
    ~Keys() { sqlite3_finalize(rows); }
};

// The statement being run on `impl` keeps its functions' answers in `memo` while this lives.
class MemoScope {
public:
    MemoScope(Connection::Impl& impl, CallMemo& memo) : impl_(impl), was_(impl.memo) { impl.memo = &memo; }
    ~MemoScope() { impl_.memo = was_; }
    MemoScope(const MemoScope&) = delete;
    MemoScope& operator=(const MemoScope&) = delete;

private:
    Connection::Impl& impl_;
    CallMemo* was_;
};

// A transaction a statement began for itself (Impl::take_write_lock): committed when the
// statement ran, its cursors read to their end first; rolled back when it failed.
struct OwnTransaction {
    OwnTransaction(Connection::Impl& i, bool began) : impl(i), own(began) {}
    Connection::Impl& impl;
    bool own;
    void commit() {
        if (!own) return;
        own = false;
        impl.settle_cursors();
        if (sqlite3_get_autocommit(impl.handle) == 0) impl.exec_plain("COMMIT");
    }
    ~OwnTransaction() {
        if (!own || sqlite3_get_autocommit(impl.handle) != 0) return;
        try {
            impl.exec_plain("ROLLBACK");
        } catch (...) {
        }
    }
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
};

// The result columns of statement `index` of a prepared text, as its description gives them.
// Kept by the prepared text until it is described again.
const std::vector<ResultColumn>& describe_columns(Connection::Impl& impl, PreparedText& prepared, size_t index);

// Binds each ?N of the statement to params[N-1]; a parameter without a value is an error
// naming the statement's first line.
void bind_all(sqlite3_stmt* stmt, const std::vector<Variant>& params, const std::string& line);

// Two kinds of one column's values: Date beats Real beats Integer; a text among numbers makes
// the column text; None yields.
ValueKind merge_kinds(ValueKind seen, ValueKind now);

// Values between the platform and SQLite.
void bind_variant(sqlite3_stmt* stmt, int index, const Variant& v);
Variant read_value(sqlite3_value* v);
// The same value added to a packed row; what kind of value it was, for the column's type.
// Inline: every value of every row read passes here. `Row`: a PackedRowBuilder or a
// PackedRowWriter on one.
template <class Row>
[[gnu::always_inline]] inline ValueKind pack_value(Row& row, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            row.add_int64(sqlite3_value_int64(v));
            return ValueKind::Integer;
        case SQLITE_FLOAT:
            if (sqlite3_value_subtype(v) == oracle::kDateSubtype) {
                row.add_double(sqlite3_value_double(v), VarType::Date);
                return ValueKind::Date;
            }
            row.add_double(sqlite3_value_double(v));
            return ValueKind::Real;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // As read_value: bytes, and a blob read as text.
            const void* data = sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            row.add_text(data ? std::string_view(static_cast<const char*>(data), static_cast<size_t>(n)) : std::string_view());
            return ValueKind::Text;
        }
        default:
            row.add_null();
            return ValueKind::None;
    }
}
// A statement's row added to `row`: a numbered column (ROWNUM) gets `number`, and `seen`, when
// given, takes the kinds of the values.
template <class Row>
[[gnu::always_inline]] inline void pack_row(Row& row, sqlite3_stmt* stmt, const std::vector<unsigned char>& numbered,
                                            int64_t number, std::vector<ValueKind>* seen) {
    for (size_t c = 0; c < numbered.size(); ++c) {
        if (numbered[c]) {
            row.add_int64(number);
            continue;
        }
        const ValueKind k = pack_value(row, sqlite3_column_value(stmt, static_cast<int>(c)));
        if (seen != nullptr && k != (*seen)[c] && k != ValueKind::None) (*seen)[c] = merge_kinds((*seen)[c], k);
    }
}
void result_variant(sqlite3_context* ctx, const Variant& v);

// The masked form of a statement for the trace: what follows IDENTIFIED BY is hidden.
std::string mask_secrets(const std::string& sql);
std::string first_line(const std::string& sql);

}  // namespace db
