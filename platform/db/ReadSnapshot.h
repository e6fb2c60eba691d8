#pragma once
// db::ReadSnapshot: a run of reads on the database "Data_Base" that sees one state of it and
// takes the database's read lock once, rather than once per statement, for jobs that run a
// lookup per item. Nothing is meant to be written inside it: at its end it is rolled back. A
// statement that commits (a block ending in COMMIT) ends it early, and the reads after it run
// on their own again. A transaction the host already holds is left as it is.
#include "platform/db/Database.h"

namespace db {

class ReadSnapshot {
public:
    ReadSnapshot() : db_(TDatabase::Find("Data_Base")) {
        if (db_ != nullptr && !db_->InTransaction()) {
            db_->StartTransaction();
            own_ = true;
        }
    }
    ~ReadSnapshot() {
        if (!own_) return;
        try {
            if (db_->InTransaction()) db_->Rollback();
        } catch (...) {
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    TDatabase* db_;
    bool own_ = false;
};

}  // namespace db
