#pragma once
// db::Cursor: a query's rows read as they are asked for, as a screen shows them, rather than all
// at once. The statement stays open on the connection between reads. Before the connection
// starts a transaction, writes, commits or rolls back, each open cursor reads the rest of its
// rows into memory and lets its statement go, so it keeps seeing the database as it was when it
// opened and never the connection's own later changes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PackedRow.h"

struct sqlite3_stmt;

namespace db {

struct PreparedText;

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
    bool at_end() const { return done_ && buffered_.empty() && !error_; }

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

    Connection::Impl* impl_ = nullptr;
    std::shared_ptr<PreparedText> prepared_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ResultColumn> columns_;
    std::vector<unsigned char> numbered_;  // ROWNUM columns, numbered as rows come
    std::vector<ValueKind> seen_;          // the kinds of the values read, by column
    std::string line_;                     // the statement's first line, masked, for its errors
    int64_t number_ = 0;
    std::deque<PackedRow> buffered_;
    PackedRowBuilder packer_;  // kept between reads: its rows share its blocks
    bool done_ = false;
    bool stepping_ = false;
    std::exception_ptr error_;
};

}  // namespace db
