/*
 * Opens a command's database file after checking that it may be used. Both functions look at the
 * file on disk first, then pass Connection::open the schema's marker table and a callback that
 * judges the contents found and refuses them by throwing. They differ in what they tolerate: one
 * demands a database that already has the schema, the other also takes a place where it can still
 * be installed.
 */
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
    if (!contents.is_database) throw Exception("o arquivo " + name + " não é um banco de dados SQLite; nada foi alterado");
    // A database with one foreign table has objects = 1 and no marker, so it is refused in either
    // mode; one with no objects passes only when empty_allowed is set.
    if (contents.has_table || (empty_allowed && contents.objects == 0)) return;
    throw Exception("o arquivo " + name +
                    " é um banco de dados SQLite de outro programa (não tem o esquema do ERP); nada foi alterado");
}

}  // namespace

std::shared_ptr<db::Connection> open_existing_database(const std::string& file) {
    struct stat st {};
    const std::string name = core::visible_text(file);
    const std::string create = " (crie-o com veska init --db " + name + ")";
    // This test comes first because st is filled only when stat succeeds. The message shows the
    // readable form of the name, while the file is opened by its real one.
    if (stat(file.c_str(), &st) != 0) throw Exception("o banco de dados " + name + " não existe" + create);
    if (!S_ISREG(st.st_mode)) throw Exception("o banco de dados " + name + " não é um arquivo");
    if (st.st_size == 0) throw Exception("o banco de dados " + name + " está vazio" + create);
    return db::Connection::open(file, kSchemaMarker,
                                [&](const db::DatabaseFileContents& contents) { check_contents(file, contents, false); });
}

std::shared_ptr<db::Connection> open_or_create_database(const std::string& file) {
    struct stat st {};
    // SQLite's name for a database in memory is not a path, so it skips the checks on disk.
    if (file != ":memory:" && stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw Exception("o banco de dados " + quoted_word(file) + " não é um arquivo");
        if (st.st_size > 0)
            return db::Connection::open(file, kSchemaMarker, [&](const db::DatabaseFileContents& contents) {
                check_contents(file, contents, true);
            });
    }
    // Reached for a database in memory, a file that stat does not find or one of 0 bytes: there
    // are no contents to judge, so no callback is passed.
    return db::Connection::open(file);
}

}  // namespace host
