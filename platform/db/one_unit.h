#pragma once
// Work that stands or falls as a whole on a database: in a transaction of its own, or, when the
// session has one open already, under a savepoint of it, so that a failure undoes only this
// work and leaves the session's own. A statement of the work may commit by itself (a block's
// COMMIT); what it committed stays.
#include <functional>
#include <string>

class TDatabase;

namespace db {

void as_one_unit(TDatabase& database, const std::string& savepoint, const std::function<void()>& work);

}  // namespace db
