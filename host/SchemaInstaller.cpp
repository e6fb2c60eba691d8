/*
 * Brings a database up to the ERP's schema from one SQL script per schema, run in a fixed order
 * within one transaction. A registry table lists the objects created by earlier runs, and
 * Installer skips those together with the statements that follow them. Installer also keeps the
 * current file and line, which install_schema puts in front of an error's message. The registry
 * must be loaded before the first file, or objects already installed would not be known as such.
 */
#include "host/SchemaInstaller.h"

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/SchemaReferences.h"
#include "host/SqlScript.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/References.h"

namespace host {

namespace {

// The ERP's schemas, in the order their files install.
constexpr std::array<const char*, 11> kSchemas = {
    "VESKA",    "VESKA_FIS", "VESKA_MAT", "VESKA_VEN",  "VESKA_FIN", "VESKA_RH",
    "VESKA_GER", "VESKA_PCP", "VESKA_ACAD", "VESKA_PEC", "VESKA_COOP",
};

// Holds one row for each object created here. Its name also tells the place of an error that comes
// before the first file.
constexpr const char* kRegistry = "VESKA.SCHEMA_INSTALADO";

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception("não foi possível ler " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a table or view answers a query: the dialect's own objects (such as DUAL) may be
// there before any schema file ran.
bool answers_query(db::Connection& c, const std::string& name) {
    // The condition is never true, so no row is counted, yet the statement still fails when the
    // name does not exist. Any database error is taken as absence. The name is joined to the text
    // because SQL cannot bind an object's name.
    try {
        c.query("SELECT COUNT(*) FROM " + name + " WHERE 1 = 0");
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

std::set<std::string> installed_objects(db::Connection& c) {
    // The first run on a database creates the registry, which then gives an empty set.
    if (!answers_query(c, kRegistry)) {
        c.execute(std::string("CREATE TABLE ") + kRegistry +
                  " (OBJETO VARCHAR2(100) NOT NULL PRIMARY KEY,"
                  " TIPO VARCHAR2(20) NOT NULL,"
                  " ARQUIVO VARCHAR2(100) NOT NULL)");
    }
    std::set<std::string> names;
    for (const auto& row : c.query(std::string("SELECT OBJETO FROM ") + kRegistry))
        names.insert(row.at(0).AsString());
    return names;
}

class Installer {
public:
    explicit Installer(db::Connection& c) : c_(c) {}

    // Statements after a CREATE belong to it. If table A is registered and table B is new, A's
    // CREATE and its INSERTs are skipped, while B's CREATE and its INSERTs run. Without this, each
    // installation would insert A's rows again.
    void install_file(const std::filesystem::path& file) {
        file_ = file.filename().string();
        line_ = 0;
        bool seen_create = false;
        bool create_ran = false;  // whether the last CREATE ran now (its rows follow it)
        for (const ScriptStatement& st : split_script(read_file(file))) {
            // Set before the statement is examined, so that an error in it is told with its own
            // line.
            line_ = st.line;
            std::optional<CreatedObject> object = created_object(st.sql);
            if (!object) {
                if (!seen_create)
                    throw Exception("um comando antes do primeiro CREATE do arquivo; ele seria "
                                    "executado em toda instalação");
                if (create_ran) c_.execute(st.sql);
                continue;
            }
            seen_create = true;
            // Reset before the checks below, so that each way of skipping this CREATE also skips
            // the statements after it.
            create_ran = false;
            // One Installer runs all the files, so a name repeated in another file is refused too.
            // The check comes before the registry's, so it also works when the object is already
            // installed.
            if (!this_run_.insert(object->name).second)
                throw Exception(object->name + " é criado duas vezes");
            if (installed_.count(object->name)) {
                ++report_.present;
                continue;
            }
            // A table the database already offers (the dialect's DUAL) is used as it is, and
            // not recorded: the record lists only what this installer created.
            bool queryable = object->kind == "TABLE" || object->kind == "VIEW";
            // Only tables and views can be tried with a query; other kinds go by the registry
            // alone.
            if (queryable && answers_query(c_, object->name)) {
                ++report_.present;
                continue;
            }
            c_.execute(st.sql);
            ++report_.created;
            create_ran = true;
            // Written after the CREATE ran, so an object that failed is not listed as installed.
            c_.execute(std::string("INSERT INTO ") + kRegistry +
                           " (OBJETO, TIPO, ARQUIVO) VALUES (:1, :2, :3)",
                       {Variant(object->name), Variant(object->kind), Variant(file_)});
        }
    }

    void load_registry() { installed_ = installed_objects(c_); }
    const SchemaReport& report() const { return report_; }
    std::string where() const {
        if (file_.empty()) return kRegistry;
        // The line is left out while it is 0, as when the file itself cannot be read.
        return file_ + (line_ > 0 ? ", linha " + std::to_string(line_) : "");
    }

private:
    db::Connection& c_;
    std::set<std::string> installed_;
    std::set<std::string> this_run_;
    SchemaReport report_;
    std::string file_;
    int line_ = 0;
};

}  // namespace

std::filesystem::path default_schema_dir() { return BREVANT_SCHEMA_DIR; }

std::vector<std::filesystem::path> schema_files(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir))
        throw Exception("a pasta do esquema " + dir.string() + " não existe");
    std::set<std::string> known(kSchemas.begin(), kSchemas.end());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // An unknown script stops the installation before anything runs, instead of being left out
        // unnoticed. The reverse is allowed: a schema without its file is simply not in the list.
        if (entry.path().extension() == ".sql" && !known.count(entry.path().stem().string()))
            throw Exception(entry.path().string() + " não tem o nome de um dos esquemas do ERP");
    }
    std::vector<std::filesystem::path> files;
    // The order comes from kSchemas because a directory listing has no set order.
    for (const char* schema : kSchemas) {
        std::filesystem::path file = dir / (std::string(schema) + ".sql");
        if (std::filesystem::is_regular_file(file)) files.push_back(file);
    }
    return files;
}

SchemaReport install_schema(db::Connection& connection, const std::filesystem::path& dir) {
    // Listed before the transaction begins, so an error in the folder is thrown as it is, without
    // the "esquema" prefix.
    std::vector<std::filesystem::path> files = schema_files(dir);
    Installer installer(connection);
    connection.start_transaction();
    try {
        installer.load_registry();
        for (const auto& file : files) installer.install_file(file);
        // Comes after all the files, when the tables of every schema file have been handled, and
        // before the commit, so that a failure here also rolls back the run.
        db::keep_references(connection, schema_references());
        connection.commit();
    } catch (const Exception& e) {
        if (connection.in_transaction()) connection.rollback();
        // Rolled back first, then thrown again with the file and line in front; the handler below
        // passes other exceptions on unchanged.
        throw Exception("esquema " + installer.where() + ": " + e.Message);
    } catch (...) {
        if (connection.in_transaction()) connection.rollback();
        throw;
    }
    return installer.report();
}

}  // namespace host
