// Sequences: a table of their next values, and NEXTVAL/CURRVAL. The table is rewound by a
// rollback; the handle's own floor is not, so a value is never handed out twice on a handle.
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Names.h"

namespace db::oracle {

namespace {

// Gives SQLite two one-argument functions that hand out sequence numbers and recall the last one
// handed out. NEXTVAL reads the sequence's row, corrects the value by the floor in EngineState,
// writes the following value back and then records both in that state. CURRVAL reads only the
// state, so it needs an earlier NEXTVAL of that sequence. Stmt finalizes each statement on every
// exit, including when a step throws.
class Stmt {
public:
    Stmt(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) fail(db);
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return s_; }
    int step() {
        const int rc = sqlite3_step(s_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db_);
        return rc;
    }

private:
    [[noreturn]] static void fail(sqlite3* db) {
        const std::string msg = sqlite3_errmsg(db);
        throw logged_error("tabela de sequências: " + user_text(sqlite3_extended_errcode(db), msg), "Sequence table: " + msg);
    }

    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// Upper-cases the name so that the table lookup and the keys of both maps agree; a value without
// text gives an empty name.
std::string sequence_name(sqlite3_value* v) {
    std::string s = text_of(v).value_or("");
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

void nextval(sqlite3_context* c, int, sqlite3_value** argv, EngineState& st) {
    sqlite3* db = sqlite3_context_db_handle(c);
    const std::string name = sequence_name(argv[0]);
    Stmt read(db, "SELECT NEXT_VALUE, INCREMENT_BY FROM " + std::string(kSequenceTable) +
                      " WHERE NAME = ?1");
    sqlite3_bind_text(read.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (read.step() != SQLITE_ROW) throw EDatabaseError("a sequência " + name + " não existe no banco de dados");
    int64_t value = sqlite3_column_int64(read.get(), 0);
    const int64_t increment = sqlite3_column_int64(read.get(), 1);
    // The value further along in the direction of the increment wins. With increment 1, a table
    // rewound to 5 and a floor of 8 give 8 and store 9; with increment -1, 10 and 7 give 7 and
    // store 6.
    if (auto it = st.next_floor.find(name); it != st.next_floor.end()) {
        if (increment > 0 ? it->second > value : it->second < value) value = it->second;
    }
    const int64_t next = value + increment;
    Stmt write(db, "UPDATE " + std::string(kSequenceTable) + " SET NEXT_VALUE = ?1 WHERE NAME = ?2");
    sqlite3_bind_int64(write.get(), 1, next);
    sqlite3_bind_text(write.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
    write.step();
    // Set only after the UPDATE has succeeded: a failed write throws before this and leaves floor
    // and CURRVAL as they were.
    st.next_floor[name] = next;
    st.current[name] = value;
    sqlite3_result_int64(c, value);
}

void currval(sqlite3_context* c, int, sqlite3_value** argv, EngineState& st) {
    const std::string name = sequence_name(argv[0]);
    auto it = st.current.find(name);
    // A row in the table is not enough here, since the table holds the next value, not the one
    // last handed out.
    if (it == st.current.end()) {
        throw EDatabaseError("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session");
    }
    sqlite3_result_int64(c, it->second);
}

}  // namespace

// Both functions must get the same state, or CURRVAL would not see what NEXTVAL recorded.
void install_sequences(sqlite3* h, const std::shared_ptr<EngineState>& st) {
    add_function(h, st, std::string(kNextvalFunction).c_str(), 1, false, nextval);
    add_function(h, st, std::string(kCurrvalFunction).c_str(), 1, false, currval);
}

}  // namespace db::oracle
