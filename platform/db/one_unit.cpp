/*
 * Runs the work in a transaction opened for it or under a savepoint of the open one, and rethrows
 * the work's exception once its changes are undone.
 */
#include "platform/db/one_unit.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace db {

void as_one_unit(TDatabase& database, const std::string& savepoint, const std::function<void()>& work) {
    if (!database.InTransaction()) {
        database.StartTransaction();
        try {
            work();
        } catch (...) {
            if (database.InTransaction()) database.Rollback();
            throw;
        }
        if (database.InTransaction()) database.Commit();
        return;
    }
    Connection& c = database.connection();
    c.savepoint(savepoint);
    try {
        work();
    } catch (...) {
        if (c.in_transaction()) {
            // Rolling back to a savepoint leaves it open, so it is released as well.
            c.rollback_to_savepoint(savepoint);
            c.release_savepoint(savepoint);
        }
        throw;
    }
    if (c.in_transaction()) c.release_savepoint(savepoint);
}

}  // namespace db
