#include "host/DatabaseFile.h"

#include <sys/stat.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"

namespace host {

std::shared_ptr<db::Connection> open_existing_database(const std::string& file) {
    struct stat st {};
    const std::string create = " (create it with veska init --db " + file + ")";
    if (stat(file.c_str(), &st) != 0) throw Exception("the database " + file + " does not exist" + create);
    if (!S_ISREG(st.st_mode)) throw Exception("the database " + file + " is not a file");
    if (st.st_size == 0) throw Exception("the database " + file + " is empty" + create);
    return db::Connection::open(file);
}

}  // namespace host
