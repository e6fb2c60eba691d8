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

// EDatabaseError only when the file cannot be opened for reading at all.
DatabaseFileContents read_database_file(const std::string& path, const std::string& table);

// The same, on a handle already open on the file (nothing read or written through it yet).
DatabaseFileContents read_database_contents(sqlite3* handle, const std::string& table);

}  // namespace db
