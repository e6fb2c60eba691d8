#pragma once
// What a file on disk holds, read without changing a byte of it (no journal mode set, nothing
// created): whether it is a SQLite database, how many schema objects it has and whether one
// named table is among them.
#include <string>

struct sqlite3;

namespace db {

struct DatabaseFileContents {
    bool is_database = false;  // SQLite reads it as a database (a file of 0 bytes is one, empty)
    long objects = 0;          // tables, indexes, views and triggers
    bool has_table = false;    // the table asked about is there
};

// How long a look waits, by default, for another program that holds the file locked.
constexpr int kLockWaitMs = 5000;

// EDatabaseError when the file cannot be opened for reading at all, and when another program
// holds it locked longer than `wait_ms` (told as a lock: it may well be the ERP's database).
DatabaseFileContents read_database_file(const std::string& path, const std::string& table, int wait_ms = kLockWaitMs);

// The same, on a handle already open on the file (nothing read or written through it yet) whose
// busy timeout is `waited_ms`.
DatabaseFileContents read_database_contents(sqlite3* handle, const std::string& table, int waited_ms = kLockWaitMs);

}  // namespace db
