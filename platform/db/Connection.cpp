/*
 * Runs Oracle-style SQL on SQLite. A text is scanned for parameters, translated, prepared through
 * a cache and run; begin does the preparing and run_prepared the binding, stepping and row
 * building, with secrets masked in the trace and in errors. A main handle may own further read
 * handles on the same file, which take over its engine settings and stored functions. Before
 * writes and transaction changes the open cursors are settled, and a block of several statements
 * runs inside a savepoint so that it succeeds or fails as a whole.
 */
#include "platform/db/Connection.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/ScriptSplitter.h"
#include "platform/db/TextWidths.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Names.h"
#include "platform/db/oracle/Scale.h"

namespace db {

// Both lists hold nulls for statements that have nothing prepared; sqlite3_finalize ignores a
// null. Runs when the last shared pointer goes, which may be after the text has left the cache.
PreparedText::~PreparedText() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    for (sqlite3_stmt* s : descriptions) sqlite3_finalize(s);
}

Connection::Impl::~Impl() {
    // The read handles go first: the last handle to close ends the log.
    readers.clear();
    // A cursor that outlives its connection holds no statement of it.
    for (Cursor* c : std::vector<Cursor*>(cursors)) {
        // The loop walks a copy of the list, so a change to cursors during release() cannot upset
        // it. Clearing impl_ leaves the cursor without a pointer to the object being destroyed.
        c->release();
        c->impl_ = nullptr;
    }
    cursors.clear();
    clear_cache();
    // With close_v2 a handle that still has unfinalized statements stays half open until the last
    // of them is finalized, so a PreparedText held elsewhere may still go later.
    if (handle != nullptr) sqlite3_close_v2(handle);
    if (temporary) {
        // Done after the close, when SQLite has finished with the files. A side file that does not
        // exist just makes its unlink fail, which is ignored.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
    }
}

bool Connection::Impl::holds_snapshot() const {
    for (const Cursor* c : cursors) {
        if (c->stmt_ != nullptr) return true;
    }
    return false;
}

// Gives the first read handle with no open cursor statement, or opens another, so the list grows
// with the number of cursors open at once. The reference stays valid as the list grows, because
// the vector holds pointers and not the connections themselves.
Connection& Connection::Impl::idle_reader(Connection& owner) {
    for (const std::unique_ptr<Connection>& r : readers) {
        if (!r->impl_->holds_snapshot()) return *r;
    }
    readers.push_back(open_handle(path, &owner));
    return *readers.back();
}

void Connection::Impl::clear_cache() {
    // Cleared first, as it points into the cache. Entries in turn hold positions in lru, so the
    // two containers are emptied together.
    last.entry = nullptr;
    cache.clear();
    lru.clear();
}

// Adds the waiting time only to lock errors: a timeout of 5000 reads "5 s" and 1500 reads "1500
// ms". The comparison needs primary result codes, which open_handle ensures by turning extended
// ones off.
std::string Connection::Impl::error_text(int rc, const std::string& message) const {
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return message;
    const std::string waited = busy_timeout_ms % 1000 == 0 ? std::to_string(busy_timeout_ms / 1000) + " s"
                                                             : std::to_string(busy_timeout_ms) + " ms";
    return message + " (another connection held it for more than " + waited + ")";
}

void Connection::Impl::exec_plain(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Copied before sqlite3_free releases the engine's buffer, since the text is still needed
        // for the error raised below.
        std::string msg = err != nullptr ? err : sqlite3_errmsg(handle);
        sqlite3_free(err);
        raise_engine_error(sqlite3_extended_errcode(handle), msg, error_text(rc, msg) + " in statement: " + sql);
    }
}

// Gets the write lock before the statement runs, where waiting for another writer still works.
// Returns true only when it opened a transaction itself, which the caller must then commit; a
// transaction that was already open stays its owner's, so those paths return false.
bool Connection::Impl::take_write_lock(bool writes, bool nextval) {
    if (!writes && !nextval) return false;
    if (sqlite3_get_autocommit(handle) != 0) {
        // A plain write outside a transaction takes the lock holding no snapshot: it waits.
        if (!nextval) return false;
        exec_plain("BEGIN IMMEDIATE");
        return true;
    }
    // Over every schema: a transaction that wrote a temporary table has written.
    const int state = sqlite3_txn_state(handle, nullptr);
    // Either the lock is already held, or savepoints are open and the restart below would destroy
    // them.
    if (state == SQLITE_TXN_WRITE || savepoints > 0) return false;
    // The transaction has read nothing yet, so it holds no snapshot and a plain write can wait for
    // the lock by itself.
    if (state == SQLITE_TXN_NONE && !nextval) return false;
    settle_cursors();
    // The transaction has only read, so rolling back loses no changes. Turning its old snapshot
    // into a write would fail at once if another connection had written since; starting anew with
    // BEGIN IMMEDIATE waits up to the busy timeout instead.
    exec_plain("ROLLBACK");
    exec_plain("BEGIN IMMEDIATE");
    return false;
}

// Translates a text and prepares its statements on this handle. The statements and descriptions
// lists run parallel to translation.statements, index by index, and the caller's line is used only
// in error messages. The result is not put in the cache here; prepare does that.
std::shared_ptr<PreparedText> Connection::Impl::translate_and_prepare(const std::string& sql,
                                                                     const std::string& line) {
    const long prepares_before = prepares;
    auto prepared = std::make_shared<PreparedText>();
    // The translator asks back whether a name is a stored function registered on this connection,
    // so the translation depends on the functions known at this moment.
    prepared->translation = oracle::translate(sql, [this](std::string_view name) {
        return stored.count(std::string(name)) > 0;
    });
    const auto prepare_one = [&](const std::string& text) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(handle, text.c_str(), static_cast<int>(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            // Code and message are read before any other call on the handle, which could replace
            // them.
            const int code = sqlite3_extended_errcode(handle);
            const std::string msg = sqlite3_errmsg(handle);
            sqlite3_finalize(stmt);
            raise_engine_error(code, msg, error_text(rc, msg) + " in statement: " + line);
        }
        ++prepares;
        return stmt;
    };
    for (const oracle::Statement& s : prepared->translation.statements) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_stmt* description = nullptr;
        if (s.kind == oracle::StatementKind::Query || s.kind == oracle::StatementKind::Command) {
            if (s.described_by.empty()) {
                stmt = prepare_one(s.sql);
            } else {
                // The statement as written first: its error is the one to report. The simpler
                // form runs only when it prepares and gives as many columns; else the written one runs.
                sqlite3_stmt* written = prepare_one(s.described_by);
                sqlite3_stmt* simpler = nullptr;
                if (sqlite3_prepare_v3(handle, s.sql.c_str(), static_cast<int>(s.sql.size()), SQLITE_PREPARE_PERSISTENT,
                                       &simpler, nullptr) == SQLITE_OK &&
                    simpler != nullptr && sqlite3_column_count(simpler) == sqlite3_column_count(written)) {
                    ++prepares;
                    stmt = simpler;
                    description = written;
                } else {
                    sqlite3_finalize(simpler);
                    stmt = written;
                }
            }
        }
        // Pushed even when null, for commits, rollbacks, ignored statements and blank texts, so
        // that the index of a statement is the same in all three lists.
        prepared->statements.push_back(stmt);
        prepared->descriptions.push_back(description);
    }
    // The call repeats until no more triggers are added. The first set of statements is finalized
    // by the reset before the text is prepared anew.
    if (watch_widths && add_wanted_text_widths(*this)) {
        // Its tables got the connection's width triggers after it was prepared: prepared again,
        // it runs them. Counted as one preparation.
        prepares = prepares_before;
        prepared.reset();
        return translate_and_prepare(sql, line);
    }
    return prepared;
}

// Remembers the masked form of a text, as masking would otherwise run at each execution. A full
// map is emptied whole, and last.masked, which points into it, is cleared first. The strings are
// shared, so the trace and a running statement keep theirs after the map is emptied.
const Connection::Impl::Masked& Connection::Impl::masked_of(const std::string& text) {
    const auto found = masked.find(text);
    if (found != masked.end()) return found->second;
    if (masked.size() >= kMaskedSize) {
        last.masked = nullptr;
        masked.clear();
    }
    auto hidden = std::make_shared<const std::string>(mask_secrets(text));
    // Taken from the masked text and not the raw one, so a secret on the first line stays hidden
    // in error messages.
    auto line = std::make_shared<const std::string>(first_line(*hidden));
    return masked.emplace(text, Masked{std::move(hidden), std::move(line)}).first->second;
}

// Returns a shared pointer because a full map is emptied at once: a stored function that runs
// other texts may cause that while the outer statement still uses its own scan.
std::shared_ptr<const ScannedSql> Connection::Impl::scanned_of(const std::string& text) {
    const auto found = scanned.find(text);
    if (found != scanned.end()) return found->second;
    if (scanned.size() >= kMaskedSize) scanned.clear();
    auto made = std::make_shared<const ScannedSql>(scan_params(text));
    scanned.emplace(text, made);
    return made;
}

// Looks in three steps: the text used last, which saves the lookup when one statement repeats,
// then the cache, then a new translation. A found entry moves to the front of lru, so the texts at
// the back are the ones unused for longest and leave first.
std::shared_ptr<PreparedText> Connection::Impl::prepare(const std::string& sql, const std::string& line) {
    Entry* entry = last.entry != nullptr && last.sql == sql ? last.entry : nullptr;
    if (entry == nullptr) {
        const auto found = cache.find(sql);
        if (found != cache.end()) {
            entry = &found->second;
            last.sql = sql;
            last.entry = entry;
        }
    }
    if (entry != nullptr) {
        // Splicing moves the node without copying it, so entry->position stays valid.
        lru.splice(lru.begin(), lru, entry->position);
        // A statement that is running (a stored function reached it again) gets a copy of its own.
        if (entry->prepared->in_use) return translate_and_prepare(sql, line);
        return entry->prepared;
    }
    auto prepared = translate_and_prepare(sql, line);
    lru.push_front(sql);
    cache.emplace(sql, Entry{prepared, lru.begin()});
    // A text still running or held by an open cursor stays alive through its holder's pointer.
    while (cache.size() > kCacheSize) {
        // The entry about to go may be the one last points at. The map is erased before pop_back
        // because the key is read from that list node.
        last.entry = nullptr;
        cache.erase(lru.back());
        lru.pop_back();
    }
    return prepared;
}

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

namespace {

// A file of this process's own for a database that lives as long as its connection: a read
// handle can then open it too, which a memory database does not allow.
std::string temporary_database() {
    const char* dir = ::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/veska-memory-XXXXXX";
    // mkstemp creates the file and writes the unique part into name itself, so no other process
    // can end up with the same name. Only the name is wanted, and the descriptor is closed for
    // SQLite to open the file on its own.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw EDatabaseError("não foi possível abrir o banco de dados :memory:: não há como criar o arquivo temporário " + name);
    ::close(fd);
    return name;
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path) {
    return open(path, std::string(), nullptr);
}

std::shared_ptr<Connection> Connection::open(const std::string& path, const std::string& table,
                                             const std::function<void(const DatabaseFileContents&)>& accept) {
    std::function<void(sqlite3*)> look;
    if (accept) {
        // Captures by reference, which holds because the function is called before open returns.
        // When accept is empty, look stays empty too and open_handle skips the step.
        look = [&](sqlite3* handle) {
            try {
                accept(read_database_contents(handle, table));
            } catch (...) {
                // Refused: closing must not move another program's log into its file either.
                sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                throw;
            }
        };
    }
    // The original path goes along so that errors show ":memory:" and not the name of the
    // temporary file.
    if (path == ":memory:") return open_private(temporary_database(), path, look);
    return std::shared_ptr<Connection>(open_handle(path, nullptr, look).release());
}

std::shared_ptr<Connection> Connection::open_copy(const std::string& source) {
    const std::string file = temporary_database();
    std::error_code error;
    // Overwriting must be allowed, since temporary_database has already created the target. The
    // form with an error code does not throw on a failed copy, which leaves room to remove the
    // file first.
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        ::unlink(file.c_str());
        throw EDatabaseError("não foi possível copiar o banco de dados " + source + ": " + error.message());
    }
    return open_private(file, source, {});
}

std::shared_ptr<Connection> Connection::open_private(const std::string& file, const std::string& shown_as,
                                                     const std::function<void(sqlite3*)>& before_setup) {
    std::unique_ptr<Connection> c;
    try {
        // Until temporary is set below, the connection's destructor does not delete the file, so
        // both handlers must do it. The first also puts the name the caller knows into the
        // message.
        c = open_handle(file, nullptr, before_setup);
    } catch (const EDatabaseError& e) {
        ::unlink(file.c_str());
        throw EDatabaseError(StringReplace(e.Message, file, shown_as));
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
    c->impl_->temporary = true;
    // Nothing of it outlives the connection: no write needs to reach the disk.
    sqlite3_exec(c->impl_->handle, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return std::shared_ptr<Connection>(c.release());
}

// Opens a main handle when owner is null, else a read handle for that owner. The Impl exists
// before the file is opened, so an exception at any later step closes the handle through its
// destructor. before_setup runs ahead of the journal change and the installed functions, so a
// check sees the file before they touch it.
std::unique_ptr<Connection> Connection::open_handle(const std::string& path, Connection* owner,
                                                   const std::function<void(sqlite3*)>& before_setup) {
    std::unique_ptr<Connection> c(new Connection());
    Impl& impl = *c->impl_;
    impl.path = path;
    impl.owner = owner;
    // SQLite's memory statistics take a process-wide lock on every allocation; nothing reads
    // them. Only possible before SQLite starts, so later calls change nothing.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // A read handle may not create the file: if it has gone, opening must fail and not yield a new
    // empty database. NOMUTEX leaves out SQLite's lock per connection, so two threads must not use
    // one handle at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (owner == nullptr ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_URI |
                      SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &impl.handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is null when SQLite could not even allocate it; then only the result code can
        // supply a text.
        const std::string msg = impl.handle != nullptr ? sqlite3_errmsg(impl.handle) : sqlite3_errstr(rc);
        throw logged_error("não foi possível abrir o banco de dados " + path + ": " + user_text(rc, msg),
                           "Cannot open the database " + path + ": " + msg);
    }
    // Results are primary codes, so comparing with SQLITE_BUSY also catches its extended variants.
    // Where the detail matters, it is read through sqlite3_extended_errcode.
    sqlite3_extended_result_codes(impl.handle, 0);
    // Another user's write (a second clerk, a backup) holds the file for a moment: wait for it
    // rather than fail at once, from the first look at the file on.
    if (owner != nullptr) impl.busy_timeout_ms = owner->impl_->busy_timeout_ms;
    sqlite3_busy_timeout(impl.handle, impl.busy_timeout_ms);
    if (before_setup) before_setup(impl.handle);
    // With these two off, a misspelt name in double quotes is an error; otherwise SQLite would
    // quietly read it as a text literal.
    sqlite3_db_config(impl.handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(impl.handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (owner == nullptr) {
        // Outside a transaction every statement locks and checks the file anew; with a
        // write-ahead log that check is a look at shared memory, which keeps the per-item
        // lookups of a large batch cheap. The log also lets the read handles' cursors keep their
        // snapshots while this handle writes.
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_prepare_v2(impl.handle, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mode, 0);
            impl.wal = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "wal";
        }
        sqlite3_finalize(mode);
    }
    // A batch's rows are read twice and more (the send screen, the check pass, each CNAB batch):
    // a cache of 64 MB keeps the pages of tens of thousands of items in memory between readings.
    sqlite3_exec(impl.handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    if (owner == nullptr) {
        // The hooks read user and uid when they are called, so set_user takes effect without
        // preparing anything again. They hold a plain pointer to this Impl and must not be called
        // after it is gone.
        Impl* self = &impl;
        impl.engine = oracle::install(impl.handle, oracle::EngineHooks{
                                                       [] { return core::clock::server_now(); },
                                                       [self] { return self->user; },
                                                       [self] { return self->uid; },
                                                   });
        install_text_widths(impl);
        return c;
    }
    const Impl& of = *owner->impl_;
    // A read handle reuses the owner's engine and gets the functions the owner has registered by
    // now, so a query gives the same answers on either handle.
    oracle::install_reader(impl.handle, of.engine);
    for (const Impl::Registration& r : of.registered)
        register_stored(impl.handle, *owner, *c, impl, r.name, r.arg_count, r.fn, r.alike);
    impl.stored = of.stored;
    return c;
}

namespace {

// Counts the statements of a block that run (not COMMIT, ROLLBACK or ignored ones).
bool block_needs_savepoint(const oracle::Translation& t) {
    int runnable = 0;
    for (const oracle::Statement& s : t.statements) {
        // A commit or rollback inside the block would end the savepoint along with the
        // transaction, and the later RELEASE would find nothing.
        if (s.kind == oracle::StatementKind::Commit || s.kind == oracle::StatementKind::Rollback) return false;
        if (s.kind != oracle::StatementKind::Ignored) ++runnable;
    }
    // A single statement needs none, as SQLite already undoes a failed statement by itself.
    return runnable > 1;
}

ValueKind kind_of(const Variant& v) {
    switch (v.Type()) {
        case VarType::Null:
        case VarType::Empty:
            return ValueKind::None;
        case VarType::Date:
            return ValueKind::Date;
        case VarType::Double:
        case VarType::Single:
        case VarType::Currency:
            return ValueKind::Real;
        case VarType::String:
            return ValueKind::Text;
        default:
            return ValueKind::Integer;
    }
}

// Marks a text as running so that prepare gives a nested call its own copy. The destructor
// restores the earlier value, not false, so an inner guard on the same text does not clear the
// outer one's mark.
class InUse {
public:
    explicit InUse(PreparedText& p) : p_(p), was_(p.in_use) { p_.in_use = true; }
    ~InUse() { p_.in_use = was_; }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    PreparedText& p_;
    bool was_;
};

}  // namespace

// Records the statement in this connection's trace and prepares it, on the preparer's handle if
// one is given. The trace entry is made before preparing, so a statement that fails to prepare
// still appears there.
Connection::Begun Connection::begin(const ScannedSql& statement, Impl* preparer) {
    Impl& impl = *impl_;
    // SQLite reads a text only up to a NUL: the statement would run cut, or be no statement.
    if (const size_t nul = statement.text.find('\0'); nul != std::string::npos) {
        throw logged_error("comando inválido para o banco de dados: há um byte NUL na posição " + std::to_string(nul) +
                               " do texto do comando",
                           "A NUL byte at offset " + std::to_string(nul) + " of the statement text: " +
                               core::visible_text(first_line(mask_secrets(statement.text))));
    }
    if (impl.trace.size() >= Impl::kTraceSize) impl.trace.pop_front();
    // The shortcut is for a statement that repeats. If masked_of empties its map, it nulls
    // last.masked, and the assignment then sets the new address.
    if (impl.last.masked == nullptr || impl.last.text != statement.text) {
        impl.last.masked = &impl.masked_of(statement.text);
        impl.last.text = statement.text;
    }
    const Impl::Masked& masked = *impl.last.masked;
    impl.trace.push_back(masked.text);
    // Errors name the statement, with its secrets masked as in the trace.
    Begun begun{nullptr, masked.line};
    try {
        begun.prepared = (preparer != nullptr ? *preparer : impl).prepare(statement.sql, *begun.line);
    } catch (const EDatabaseError& e) {
        // The engine's message may quote part of the statement, so the whole text is masked again.
        throw EDatabaseError(mask_secrets(e.Message));
    }
    return begun;
}

// SQLite's count is the highest parameter number, not how many are used. A statement with only ?3
// gives 3; numbers 1 and 2 have no name and fall back to k, so three values must be present.
// Surplus values are ignored, which lets the statements of a block share one list.
void bind_all(sqlite3_stmt* stmt, const std::vector<Variant>& params, const std::string& line) {
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int k = 1; k <= count; ++k) {
        const char* name = sqlite3_bind_parameter_name(stmt, k);
        const int n = name != nullptr && name[0] == '?' ? std::atoi(name + 1) : k;
        if (n < 1 || static_cast<size_t>(n) > params.size()) {
            throw logged_error("comando inválido para o banco de dados: falta o valor do parâmetro " + std::to_string(n),
                               "No value for parameter " + std::to_string(n) + " in statement: " + line);
        }
        bind_variant(stmt, k, params[static_cast<size_t>(n) - 1]);
    }
}

// Folds the kinds seen in a column into one. Nulls change nothing; Text wins over all else, and
// Blob mixed with another kind becomes Text too; Date wins over numbers; Integer with Real gives
// Real. Two equal kinds return early, so a column of blobs stays Blob.
ValueKind merge_kinds(ValueKind seen, ValueKind now) {
    if (now == ValueKind::None || seen == now) return seen;
    if (seen == ValueKind::None) return now;
    if (seen == ValueKind::Text || now == ValueKind::Text || seen == ValueKind::Blob || now == ValueKind::Blob)
        return ValueKind::Text;
    if (seen == ValueKind::Date || now == ValueKind::Date) return ValueKind::Date;
    return ValueKind::Real;
}

// May change params, as a statement can assign its result to one; execute and query therefore pass
// a copy of the caller's values.
ResultSet Connection::run(const ScannedSql& statement, std::vector<Variant>& params, RowForm form) {
    if (Connection* reader = impl_->reads_on; reader != nullptr) {
        // A stored function's query, called by a read handle's statement: on that handle, in
        // its snapshot, when it only reads.
        Begun begun = begin(statement, reader->impl_.get());
        if (reads_only(*begun.prepared)) return reader->run_prepared(begun, params, form);
        try {
            // The statement prepared above belongs to the reader's handle, so one that writes must
            // be prepared again on this one. The trace entry and the masked line from begin are
            // kept.
            begun.prepared = impl_->prepare(statement.sql, *begun.line);
        } catch (const EDatabaseError& e) {
            throw EDatabaseError(mask_secrets(e.Message));
        }
        return run_prepared(begun, params, form);
    }
    Begun begun = begin(statement);
    return run_prepared(begun, params, form);
}

namespace {

// Whether running the text may change the database (a write, DDL, a commit or a rollback).
bool changes_database(const PreparedText& prepared) {
    for (size_t i = 0; i < prepared.translation.statements.size(); ++i) {
        const oracle::Statement& s = prepared.translation.statements[i];
        if (s.kind == oracle::StatementKind::Commit || s.kind == oracle::StatementKind::Rollback) return true;
        if (s.kind == oracle::StatementKind::Ignored) continue;
        sqlite3_stmt* stmt = prepared.statements[i];
        // SQLite reports zero here when the statement may change the file directly.
        if (stmt != nullptr && sqlite3_stmt_readonly(stmt) == 0) return true;
    }
    return false;
}

// Whether the text takes a sequence's next value (which writes the sequence table).
bool takes_next_value(const PreparedText& prepared) {
    for (const oracle::Statement& s : prepared.translation.statements)
        if (oracle::takes_nextval(s.sql)) return true;
    return false;
}

// Whether it commits or rolls back: nothing to take a lock for.
bool ends_transaction(const PreparedText& prepared) {
    for (const oracle::Statement& s : prepared.translation.statements)
        if (s.kind == oracle::StatementKind::Commit || s.kind == oracle::StatementKind::Rollback) return true;
    return false;
}

}  // namespace

// The order matters: cursors are settled before a write, the lock is taken before the savepoint
// (BEGIN is not allowed inside one), and the statements run last. Rows are returned in the form
// asked for, and any error leaves through the catch block, which undoes the savepoint first.
ResultSet Connection::run_prepared(Begun& begun, std::vector<Variant>& params, RowForm form) {
    Impl& impl = *impl_;
    const std::string& line = *begun.line;
    std::shared_ptr<PreparedText>& prepared = begun.prepared;
    const bool writes = changes_database(*prepared);
    if (!impl.cursors.empty() && writes) impl.settle_cursors();
    // A text that commits or rolls back itself (a block ending in COMMIT) is left as it is.
    const bool ends = ends_transaction(*prepared);
    // Owns the transaction only when take_write_lock opened one. own.commit() is reached only
    // after all the statements have succeeded.
    OwnTransaction own{impl, !ends && impl.take_write_lock(writes, takes_next_value(*prepared))};
    InUse guard(*prepared);

    const bool savepoint = block_needs_savepoint(prepared->translation);
    if (savepoint) impl.exec_plain("SAVEPOINT oracle_block");
    ResultSet result;
    // Commits and rollbacks count here too. The number decides whether a change count is reported:
    // only a text with exactly one statement has one.
    int runnable = 0;
    for (const oracle::Statement& s : prepared->translation.statements) {
        if (s.kind != oracle::StatementKind::Ignored) ++runnable;
    }
    try {
        for (size_t i = 0; i < prepared->translation.statements.size(); ++i) {
            const oracle::Statement& s = prepared->translation.statements[i];
            if (s.kind == oracle::StatementKind::Ignored) continue;
            if (s.kind == oracle::StatementKind::Commit) {
                // SQLite raises an error for COMMIT with no transaction open, so it is skipped
                // then.
                if (in_transaction()) impl.exec_plain("COMMIT");
                continue;
            }
            if (s.kind == oracle::StatementKind::Rollback) {
                if (in_transaction()) impl.exec_plain("ROLLBACK");
                recheck_text_widths(impl);
                continue;
            }
            sqlite3_stmt* stmt = prepared->statements[i];
            if (stmt == nullptr) continue;  // nothing but blanks or comments: nothing to run
            // Runs at each way out of this round of the loop, exceptions included. A cached
            // statement left unreset would keep its snapshot and refuse new values; cleared
            // bindings keep this run's values out of the next.
            struct Reset {
                sqlite3_stmt* s;
                ~Reset() {
                    sqlite3_reset(s);
                    sqlite3_clear_bindings(s);
                }
            } reset{stmt};
            bind_all(stmt, params, line);
            // A statement that assigns a parameter has a column as well, but its value goes to
            // params and not to the caller as rows.
            const bool yields = sqlite3_column_count(stmt) > 0 && !s.assigns_param;
            ResultSet rows;
            if (yields) rows.columns = describe_columns(impl, *prepared, i);
            Variant assigned = Variant::Null();
            // Emptied so that a message left by an earlier failure is not reported for this
            // statement.
            impl.function_error.clear();
            PackedRowBuilder packer;  // each finish() leaves it ready for the next row
            packer.start(rows.columns.size());
            // ROWNUM columns that the translation left to us: the row's number.
            std::vector<unsigned char> numbered(rows.columns.size(), 0);
            for (int c : s.rownum_columns) {
                if (c >= 0 && static_cast<size_t>(c) < numbered.size()) numbered[static_cast<size_t>(c)] = 1;
            }
            const bool any_numbered = !s.rownum_columns.empty();
            // Merges only when the kind differs from what was seen, so the usual case, a column
            // with one kind throughout, costs one comparison per row.
            const auto observe = [&](size_t c, ValueKind k) {
                ValueKind& seen = rows.columns[c].observed;
                if (k != seen && k != ValueKind::None) seen = merge_kinds(seen, k);
            };
            int64_t number = 0;
            int rc;
            CallMemo memo;
            MemoScope answers(impl, memo);
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                ++number;
                if (s.assigns_param) {
                    // With several rows the last value stays; with none, assigned keeps its Null.
                    assigned = read_value(sqlite3_column_value(stmt, 0));
                } else if (yields && form == RowForm::Packed) {
                    for (size_t c = 0; c < rows.columns.size(); ++c) {
                        if (any_numbered && numbered[c]) {
                            packer.add_int64(number);
                            observe(c, ValueKind::Integer);
                        } else {
                            observe(c, pack_value(packer, sqlite3_column_value(stmt, static_cast<int>(c))));
                        }
                    }
                    rows.packed.push_back(packer.finish());
                } else if (yields) {
                    std::vector<Variant> row;
                    row.reserve(rows.columns.size());
                    for (size_t c = 0; c < rows.columns.size(); ++c) {
                        row.push_back(numbered[c] ? Variant::FromInt64(number)
                                                  : read_value(sqlite3_column_value(stmt, static_cast<int>(c))));
                        observe(c, kind_of(row.back()));
                    }
                    rows.rows.push_back(std::move(row));
                }
            }
            if (rc != SQLITE_DONE) {
                // A stored function's own message is the error, unchanged.
                if (!impl.function_error.empty()) throw EDatabaseError(impl.function_error);
                const std::string msg = sqlite3_errmsg(impl.handle);
                raise_engine_error(sqlite3_extended_errcode(impl.handle), msg,
                                   impl.error_text(rc, msg) + " in statement: " + line);
            }
            if (!s.scales_table.empty()) {
                // Ended before the refresh, so the statement is not active while the triggers of
                // its table are worked on.
                sqlite3_reset(stmt);
                oracle::refresh_scale_triggers(impl.handle, s.scales_table);
                refresh_text_widths(impl, s.scales_table);
            }
            if (s.assigns_param) {
                const size_t n = static_cast<size_t>(*s.assigns_param);
                // The number counts from 1, and one outside the list is ignored. Later statements
                // of the block bind from the same list and so see the new value.
                if (n >= 1 && n <= params.size()) params[n - 1] = assigned;
            }
            if (yields) {
                // In a block with several queries, the rows of the last one are the result.
                result.columns = std::move(rows.columns);
                result.rows = std::move(rows.rows);
                result.packed = std::move(rows.packed);
            } else if (runnable == 1 && !s.assigns_param) {
                result.changes = sqlite3_changes(impl.handle);
            }
        }
    } catch (...) {
        // Some errors, such as a full disk, make SQLite roll back the whole transaction, and then
        // the savepoint is already gone. ROLLBACK TO undoes the work but keeps the savepoint, so
        // RELEASE must follow. A failure here is swallowed to let the first error reach the
        // caller.
        if (savepoint && in_transaction()) {
            try {
                impl.exec_plain("ROLLBACK TO oracle_block");
                impl.exec_plain("RELEASE oracle_block");
            } catch (...) {
            }
            recheck_text_widths(impl);
        }
        throw;
    }
    // If no transaction was open, the savepoint started one, and this release commits it.
    if (savepoint) impl.exec_plain("RELEASE oracle_block");
    own.commit();
    return result;
}

void Connection::execute(const std::string& oracle_sql, const std::vector<Variant>& params) {
    std::vector<Variant> values = params;
    // Held in a local pointer so that the scan outlives a clearing of the map during the run.
    const std::shared_ptr<const ScannedSql> scanned = impl_->scanned_of(oracle_sql);
    run(*scanned, values);
}

std::vector<std::vector<Variant>> Connection::query(const std::string& oracle_sql, const std::vector<Variant>& params) {
    std::vector<Variant> values = params;
    const std::shared_ptr<const ScannedSql> scanned = impl_->scanned_of(oracle_sql);
    return run(*scanned, values).rows;
}

// Statements run one by one with no transaction around them: if the third fails and the caller
// opened none, the first two remain in effect.
void Connection::execute_script(const std::string& oracle_sql) {
    for (const std::string& statement : split_script(oracle_sql)) execute(statement);
}

// A plain BEGIN takes no lock yet; the first read or write does. SQLite refuses a second BEGIN
// inside a transaction, and the error is raised before the savepoint count is reset.
void Connection::start_transaction() {
    impl_->settle_cursors();
    impl_->exec_plain("BEGIN");
    impl_->savepoints = 0;
}

// Does nothing to the database when no transaction is open, so it may be called twice; cursors are
// settled even then.
void Connection::commit() {
    impl_->settle_cursors();
    if (in_transaction()) impl_->exec_plain("COMMIT");
    impl_->savepoints = 0;
}

void Connection::rollback() {
    impl_->settle_cursors();
    if (in_transaction()) impl_->exec_plain("ROLLBACK");
    impl_->savepoints = 0;
    recheck_text_widths(*impl_);
}

bool Connection::in_transaction() const { return sqlite3_get_autocommit(impl_->handle) == 0; }

namespace {

// The name goes straight into the SQL, as SQLite cannot bind an identifier. Only ASCII letters,
// digits and the underscore pass, so a name cannot add further SQL.
std::string checked_savepoint(const std::string& name) {
    if (name.empty()) throw EDatabaseError("um ponto de salvamento precisa de um nome");
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) throw EDatabaseError("nome de ponto de salvamento inválido: " + core::quoted_value(name));
    }
    return name;
}

}  // namespace

void Connection::savepoint(const std::string& name) {
    impl_->exec_plain(("SAVEPOINT " + checked_savepoint(name)).c_str());
    // Counted only after the statement succeeds. A count above zero stops take_write_lock from
    // restarting the transaction.
    ++impl_->savepoints;
}

void Connection::release_savepoint(const std::string& name) {
    impl_->exec_plain(("RELEASE " + checked_savepoint(name)).c_str());
    if (impl_->savepoints > 0) --impl_->savepoints;
}

// The savepoint itself survives a ROLLBACK TO, so the count stays as it is.
void Connection::rollback_to_savepoint(const std::string& name) {
    impl_->settle_cursors();
    impl_->exec_plain(("ROLLBACK TO " + checked_savepoint(name)).c_str());
    recheck_text_widths(*impl_);
}

void Connection::set_user(const std::string& user, int uid) {
    impl_->user = user;
    impl_->uid = uid;
}

// Readers already open get the new value here, and later ones copy it in open_handle. It is also
// kept in the Impl because error_text quotes it.
void Connection::set_busy_timeout(int milliseconds) {
    impl_->busy_timeout_ms = milliseconds;
    sqlite3_busy_timeout(impl_->handle, milliseconds);
    for (const std::unique_ptr<Connection>& r : impl_->readers) r->set_busy_timeout(milliseconds);
}

int Connection::busy_timeout() const { return impl_->busy_timeout_ms; }

// Includes the read handles, since a cursor's or function's query may be prepared there.
long Connection::prepare_count() const {
    long n = impl_->prepares;
    for (const std::unique_ptr<Connection>& r : impl_->readers) n += r->prepare_count();
    return n;
}

std::vector<CursorRead> Connection::cursor_reads() const {
    std::vector<CursorRead> out;
    out.reserve(impl_->cursor_reads.size());
    for (const auto& c : impl_->cursor_reads) out.push_back({c->statement ? *c->statement : std::string(), c->rows});
    return out;
}

size_t Connection::reader_count() const { return impl_->readers.size(); }

// Gives copies in the order begin added them, oldest first; the texts are the masked ones, and
// past kTraceSize the oldest have been dropped.
std::vector<std::string> Connection::trace() const {
    std::vector<std::string> out;
    out.reserve(impl_->trace.size());
    for (const auto& t : impl_->trace) out.push_back(*t);
    return out;
}

void Connection::clear_trace() { impl_->trace.clear(); }

}  // namespace db
