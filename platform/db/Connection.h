#pragma once
// db::Connection: the one database connection, as the host opens it and shares it with the
// plug-ins. The only door to SQLite: nothing outside platform/db touches SQLite directly.
// It speaks Oracle SQL (platform/db/oracle), caches translated and prepared statements by
// their text, and keeps a statement trace that tests read (secrets masked).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/DatabaseFileProbe.h"
#include "platform/db/PackedRow.h"
#include "platform/db/ParamScanner.h"

namespace db {

class Cursor;
struct PreparedText;

// How many rows a cursor read from the database, for tests that a screen reads no more than it
// shows.
struct CursorRead {
    std::string statement;  // as traced (secrets masked)
    size_t rows = 0;
};

// What a result column is: its name as SQLite reports it, its declared type (empty for an
// expression), the table column it reads (empty for an expression) and, for an expression, what
// its values turned out to be.
enum class ValueKind { None, Integer, Real, Date, Text, Blob };

struct ResultColumn {
    std::string name;
    std::string declared_type;   // "VARCHAR2(30)", "DATE", "NUMBER(10,2)" ... or ""
    ValueKind observed = ValueKind::None;  // of the non-null values: Date beats Real beats Integer
    std::string origin;          // "BANCO.NOME": the table without its schema, and the column
};

struct ResultSet {
    std::vector<ResultColumn> columns;  // empty when the statement yields no rows
    std::vector<std::vector<Variant>> rows;  // as values, or
    std::vector<PackedRow> packed;           // packed, when run so asked
    long changes = -1;  // rows written, when the text was one INSERT, UPDATE or DELETE; else -1
};

class Connection {
public:
    // A SQLite file, or ":memory:". EDatabaseError when it cannot be opened.
    static std::shared_ptr<Connection> open(const std::string& path);
    // The same, after a look at what the file holds (DatabaseFileProbe.h: `table` is the table
    // asked about) on the very handle the connection keeps, before anything is written to the
    // file: `accept` throws to refuse it, and the file is closed as it was. The look reads the
    // file's schema once, for the connection's own use, where a handle of its own would read
    // it again.
    static std::shared_ptr<Connection> open(const std::string& path, const std::string& table,
                                            const std::function<void(const DatabaseFileContents&)>& accept);
    // A database of its own, as ":memory:" is (a private temporary file, removed with the
    // connection), that starts as a copy of the SQLite file `source`, which no connection has
    // open: a prepared database handed to each of many tests for a millisecond's copy.
    static std::shared_ptr<Connection> open_copy(const std::string& source);
    virtual ~Connection();

    // Stored functions and procedures of the ERP's packages (host/schema registers them).
    // The name is qualified ("VESKA.PKG_VESKA.GET_EMPRESA"), matched without regard to case;
    // arg_count -1 takes any number. An exception thrown by fn becomes the statement's
    // EDatabaseError with the exception's message unchanged.
    using StoredFunction = std::function<Variant(Connection&, const std::vector<Variant>& args)>;
    void register_function(const std::string& qualified_name, int arg_count, StoredFunction fn);
    // The function registered last by that name and number of arguments depends on the
    // database and its arguments alone: called again with the same arguments while one
    // statement runs (a query and, for a cursor, every read of its rows), it gives its first
    // answer without running again. A value per title called on every row of that title's
    // payments is worked out once.
    void answers_alike(const std::string& qualified_name, int arg_count);

    // Runs a DDL/DML script: statements ended by ';' (a BEGIN ... END; block is one statement).
    void execute_script(const std::string& oracle_sql);
    // A text holding a NUL byte is refused (EDatabaseError), never run cut.
    // One statement with its parameters bound in order (:a, :b ... or :1, :2 ... by position:
    // the order in which the names first appear; a name written twice is one value). A block
    // of several statements stands or falls as a whole.
    void execute(const std::string& oracle_sql, const std::vector<Variant>& params = {});
    std::vector<std::vector<Variant>> query(const std::string& oracle_sql,
                                            const std::vector<Variant>& params = {});
    // A scanned statement (parameters as ?N) with its values; an output parameter of a block
    // (":x := expr") is written back into params. Used by the datasets.
    // Packed rows (RowForm::Packed) hold a large result in far less memory; the values are those
    // that the value rows would hold.
    enum class RowForm { Values, Packed };
    ResultSet run(const ScannedSql& statement, std::vector<Variant>& params, RowForm form = RowForm::Values);
    // The same query read as its rows are asked for (db/Cursor.h); `first_rows` are read at
    // once, and what they show gives the expression columns their kinds. A text that is not one
    // query (a block, a command) runs whole and its cursor holds every row. Outside a
    // transaction the query runs on a read handle of its own, in a snapshot of its own; inside
    // one, on the connection, where it sees the transaction's changes.
    std::unique_ptr<Cursor> open_cursor(const ScannedSql& statement, std::vector<Variant>& params,
                                        size_t first_rows);

    // The transaction is the SQLite connection's own: in_transaction() is its real state, also
    // after a COMMIT or ROLLBACK sent as SQL. Outside one, every statement commits by itself.
    // Each of these, and every statement that writes, first lets the cursors opened inside the
    // transaction read the rest of their rows; a cursor opened outside one keeps its snapshot.
    void start_transaction();
    void commit();
    void rollback();
    bool in_transaction() const;
    // Savepoints, for statements that must stand or fall together inside an open transaction.
    void savepoint(const std::string& name);
    void release_savepoint(const std::string& name);
    void rollback_to_savepoint(const std::string& name);

    // How long a statement waits on another connection's lock before it fails (5 s).
    void set_busy_timeout(int milliseconds);
    int busy_timeout() const;

    // The user name that USER answers, and UID.
    void set_user(const std::string& user, int uid);

    // Statements prepared since the connection opened (a cached statement is not prepared again),
    // on it and on its read handles.
    long prepare_count() const;
    // The cursors opened (the newest 1,000), oldest first, with the rows each read so far.
    std::vector<CursorRead> cursor_reads() const;
    // The read handles open for cursors.
    size_t reader_count() const;
    // The trace: every statement run, as written, with secrets masked (what follows IDENTIFIED
    // BY); the newest 20,000 are kept. Errors name the statement's first line, masked too.
    std::vector<std::string> trace() const;
    void clear_trace();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Connection();
    // The handle opened on the path, set up for Oracle SQL (install_reader's functions on a
    // read handle of `owner`).
    static std::unique_ptr<Connection> open_handle(
        const std::string& path, Connection* owner,
        const std::function<void(sqlite3*)>& before_setup = std::function<void(sqlite3*)>());
    // The connection of a private temporary `file` (":memory:" and its copies), named `shown_as`
    // in its errors: never synced, and removed when the connection closes or fails to open.
    static std::shared_ptr<Connection> open_private(const std::string& file, const std::string& shown_as,
                                                    const std::function<void(sqlite3*)>& before_setup);
    // A statement traced and prepared, and the first line that its errors name.
    struct Begun {
        std::shared_ptr<PreparedText> prepared;
        std::shared_ptr<const std::string> line;  // shared with the text's masked form
    };
    // Prepared on `preparer` (a read handle's side), else on the connection itself.
    Begun begin(const ScannedSql& statement, Impl* preparer = nullptr);
    ResultSet run_prepared(Begun& begun, std::vector<Variant>& params, RowForm form);
    std::unique_ptr<Impl> impl_;
};

}  // namespace db
