// A SQLite database of another program given as --db: every command refuses it before opening it
// for writing, so the file keeps every byte and gains no journal; `veska init` takes a SQLite
// file only while it is empty.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/Cli.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseFileProbe.h"
#include "tests/host/host_fixture.h"

namespace {

std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A database as another program writes it (a rollback journal, one table of its own).
void another_programs_database(const std::string& file, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

TEST(ForeignDatabase, EveryCommandRefusesItAndLeavesItsBytesAsTheyWere) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "agenda.sqlite").string();
    another_programs_database(file, "CREATE TABLE contatos (nome TEXT, fone TEXT);"
                                    "INSERT INTO contatos VALUES ('Ana', '5511987654321');");
    const std::string before = bytes_of(file);
    const std::string ret = dir.write("RET.TXT", "x\r\n").string();
    const std::vector<host::CommandArgs> commands = {
        {"remessa", "itau", "--lote", "1", "--db", file},
        {"retorno", "itau", ret, "--db", file},
        {"init", "--db", file},
        {"titulo-pagar", "--db", file},
        {"cancelamento-pagfor", "--db", file},
        {"cheque", "--db", file},
        {"ui", "--db", file},
        {"boletos", "real", "1", "--db", file},
    };
    for (const host::CommandArgs& args : commands) {
        SCOPED_TRACE(args[0]);
        std::ostringstream out, err;
        EXPECT_EQ(host::run_cli(args, out, err), host::kExitFailed);
        EXPECT_NE(err.str().find("é um banco de dados SQLite de outro programa (não tem o esquema do ERP); nada foi alterado"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(bytes_of(file), before);
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(file + "-journal"));
    }
    // Not a database at all: refused alike.
    const std::string text = dir.write("notas.txt", "nada de banco aqui\n").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"init", "--db", text}, out, err), host::kExitFailed);
    EXPECT_NE(err.str().find("não é um banco de dados SQLite; nada foi alterado"), std::string::npos) << err.str();
    EXPECT_EQ(bytes_of(text), "nada de banco aqui\n");
}

TEST(ForeignDatabase, InitTakesAnEmptySqliteFileAndCompletesItLater) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "nova.sqlite").string();
    another_programs_database(file, "PRAGMA user_version = 7;");  // a header, no table
    std::ostringstream out, err;
    ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), host::kExitDone) << err.str();
    EXPECT_NE(out.str().find("objetos criados"), std::string::npos);
    std::ostringstream out2, err2;
    EXPECT_EQ(host::run_cli({"init", "--db", file}, out2, err2), host::kExitDone) << err2.str();
    EXPECT_NE(out2.str().find(" 0 objetos criados"), std::string::npos) << out2.str();
}

TEST(ForeignDatabase, TheErpsDatabaseAnotherProgramHoldsLockedIsToldAsLocked) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "erp.db").string();
    std::ostringstream out, err;
    ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), host::kExitDone) << err.str();
    // Another program (a backup, a sqlite3 shell) holds the whole file, log and all.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string message;
    try {
        db::read_database_file(file, "SCHEMA_INSTALADO", 100);
    } catch (const Exception& e) {
        message = e.Message;
    }
    EXPECT_EQ(message, "banco de dados bloqueado por outro usuário; tente novamente em instantes");
    // Held for a moment only: a command waits for it and goes on.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    std::ostringstream out2, err2;
    const int rc = host::run_cli({"remessa", "itau", "--lote", "1", "--db", file}, out2, err2);
    release.join();
    EXPECT_EQ(err2.str().find("banco de dados SQLite"), std::string::npos) << err2.str();
    EXPECT_EQ(err2.str().find("bloqueado"), std::string::npos) << err2.str();
    EXPECT_NE(rc, host::kExitDone);  // there is no batch 1
}

}  // namespace
