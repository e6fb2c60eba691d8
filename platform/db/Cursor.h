#pragma once
// db::Cursor: a query's rows read as they are asked for, as a screen shows them, rather than all
// at once. The statement stays open between reads, and it sees the database as it was when it
// opened, never the connection's own later changes:
// - opened outside a transaction, it runs on a read handle of the connection's (SQLite's
//   write-ahead log gives each handle's open statement a snapshot of its own), so the
//   connection's writes and other reads neither wait for it nor run inside its snapshot;
// - opened inside a transaction, it runs on the connection, where it sees the transaction's
//   changes made so far; before the connection writes, commits or rolls back, such a cursor
//   reads the rest of its rows into memory and lets its statement go.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PackedRow.h"

struct sqlite3_stmt;

namespace db {

struct PreparedText;
struct CallMemo;

// The rows a cursor read from its statement (Connection::cursor_reads).
struct CursorCount {
    std::shared_ptr<const std::string> statement;
    size_t rows = 0;
};

// What a cursor keeps beyond its statement: its columns, the rows read and not yet handed out,
// and the builder whose blocks its rows share. A cursor closed hands its room to the next opened
// on the connection, so a lookup run again and again allocates none of it anew.
struct CursorRoom {
    std::vector<ResultColumn> columns;
    std::vector<unsigned char> numbered;
    std::vector<ValueKind> seen;
    std::vector<PackedRow> buffered;
    PackedRowBuilder packer;
    bool kept = false;  // held by the connection, free for the next cursor
};

class Cursor {
public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The result's columns. An expression column's kind is what the rows read at the opening
    // showed; when more rows were left, an integral kind is taken as Real, since a later row may
    // hold decimals: the fields made from them never change kind as rows arrive.
    const std::vector<ResultColumn>& columns() const { return columns_; }
    // Up to `count` more rows appended to `rows`; how many came. A database error of a row (a
    // stored function's own message unchanged) is raised by the read that reaches it.
    size_t fetch(size_t count, std::vector<PackedRow>& rows);
    // Every row has been handed out.
    bool at_end() const { return done_ && waiting() == 0 && !error_; }
    // Up to `count` of the query's rows from its row `skip` (0-based) on, appended to `rows` as
    // fetch would hand them out there, without the rows before: the query runs again with the
    // values `params` it was opened with, beside this one, on its connection and in its
    // snapshot, and SQLite passes over the rows before without working out their columns (a
    // screen's page deep into a large result). False once the statement has ended (its rows
    // are all read).
    bool read_from(const std::vector<Variant>& params, size_t skip, size_t count, std::vector<PackedRow>& rows);
    // How many rows the query gives in all, counted the same way (no column of theirs worked
    // out) and once: the snapshot the cursor reads does not change while its statement is
    // open. False as read_from.
    bool count_all(const std::vector<Variant>& params, size_t& count);

private:
    friend class Connection;
    friend struct Connection::Impl;
    Cursor() = default;

    // Steps the statement for up to `count` rows into the buffer; false once it has no more.
    bool step(size_t count);
    // Reads every row left into the buffer and lets the statement go; an error is kept for the
    // next fetch.
    void settle();
    // The statement goes back to the connection's cache, reset.
    void release();
    // The rows read and not yet handed out.
    size_t waiting() const { return buffered_.size() - handed_; }
    // The room of the cursor closed last on the connection, if it left one.
    void take_room(CursorRoom& room);
    void leave_room(CursorRoom& room);

    Connection::Impl* impl_ = nullptr;
    std::shared_ptr<PreparedText> prepared_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ResultColumn> columns_;
    std::vector<unsigned char> numbered_;  // ROWNUM columns, numbered as rows come
    std::vector<ValueKind> seen_;          // the kinds of the values read, by column
    bool numbered_any_ = false;            // some column is numbered
    bool observing_ = false;               // the opening's rows: seen_ takes their kinds
    std::shared_ptr<const std::string> line_;  // the statement's first line, masked, for its errors
    int64_t number_ = 0;
    std::vector<PackedRow> buffered_;  // handed out from the front
    size_t handed_ = 0;
    PackedRowBuilder packer_;  // kept between reads: its rows share its blocks
    bool done_ = false;
    bool stepping_ = false;
    std::exception_ptr error_;
    std::shared_ptr<CursorCount> count_;  // the rows read, for tests
    std::optional<size_t> all_;           // the rows of the result, once counted
    // The answers its stored functions gave while its rows were read (in its snapshot).
    CallMemo& memo() const;
    mutable std::unique_ptr<CallMemo> memo_;

    // A query whose order needs every row sorted (a list ordered by a column's title) is read by
    // its keys (db/QueryWindow.cpp): one pass works out the key and the sort of every row,
    // and the rows are read a page at a time by their keys, their other columns (a list's
    // stored functions) worked out for those rows alone. The cursor's own statement is
    // never stepped; a transaction of the read handle holds the snapshot.
    struct Keys;
    std::unique_ptr<Keys> keys_;
    bool tried_keys_ = false;  // take_keys_in_order was tried
    // Reads the keys in the query's order; false (nothing changed) where it cannot: the order
    // comes from an index, no column is a table's key, a key is no whole number or repeats.
    bool open_keyed(const std::vector<Variant>& params);
    bool step_keyed(size_t count);
    // The keys of a query read in its own order (not sorted by them), for its far pages and its
    // count: read once, in the snapshot of the open statement, and kept only when the row the
    // statement gives next has the key the pass gives there.
    bool take_keys_in_order(const std::vector<Variant>& params);
    bool keys_in_order(const std::vector<Variant>& params);
    // The column that reads a table's primary key, the first of its name; -1 for none.
    int key_column() const;
    // Prepares the statement of a page's rows by their keys into `keys`.
    bool prepare_rows_by_key(Keys& keys, const std::string& body) const;
    // The kinds of the expression columns the first rows left undetermined, from the rows up to
    // `up_to` with those columns alone worked out.
    void observe_keyed_kinds(size_t up_to);
    // The rows of keys [from, from + n), in the keys' order, appended to `rows`; `seen` takes
    // their values' kinds.
    void rows_by_key(size_t from, size_t n, PackedRowBuilder& packer, std::vector<PackedRow>& rows,
                     std::vector<ValueKind>* seen) const;
};

}  // namespace db
