#include "host/DatabaseFile.h"

#include <sys/stat.h>

#include "host/CommandLine.h"
#include "platform/core/Exceptions.h"
#include "platform/core/VisibleText.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// The table that every database made by `veska init` holds from its first statement.
constexpr const char* kSchemaMarker = "VESKA.SCHEMA_INSTALADO";

// Refuses a file that holds something else than the ERP's database; `empty_allowed`: a
// SQLite database without any object may become one.
void check_contents(const std::string& file, const db::DatabaseFileContents& contents, bool empty_allowed) {
    const std::string name = quoted_word(file);
    if (!contents.is_database) throw Exception("the file " + name + " is not a SQLite database; nothing was changed");
    if (contents.has_table || (empty_allowed && contents.objects == 0)) return;
    throw Exception("the file " + name +
                    " is a SQLite database of another program (it has no ERP schema); nothing was changed");
}

}  // namespace

std::shared_ptr<db::Connection> open_existing_database(const std::string& file) {
    struct stat st {};
    const std::string name = core::visible_text(file);
    const std::string create = " (create it with veska init --db " + name + ")";
    if (stat(file.c_str(), &st) != 0) throw Exception("the database " + name + " does not exist" + create);
    if (!S_ISREG(st.st_mode)) throw Exception("the database " + name + " is not a file");
    if (st.st_size == 0) throw Exception("the database " + name + " is empty" + create);
    return db::Connection::open(file, kSchemaMarker,
                                [&](const db::DatabaseFileContents& contents) { check_contents(file, contents, false); });
}

std::shared_ptr<db::Connection> open_or_create_database(const std::string& file) {
    struct stat st {};
    if (file != ":memory:" && stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw Exception("the database " + quoted_word(file) + " is not a file");
        if (st.st_size > 0)
            return db::Connection::open(file, kSchemaMarker, [&](const db::DatabaseFileContents& contents) {
                check_contents(file, contents, true);
            });
    }
    return db::Connection::open(file);
}

}  // namespace host
