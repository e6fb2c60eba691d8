/*
 * Checks how the database schema is installed from SQL files and how the command line reports the
 * outcome. The installer tests run install_schema on an in-memory connection, with its default
 * files or with files written to a scratch folder, then judge it by the created and present counts
 * and by the rows found in the tables. A repeated run on one connection has to keep what is
 * already there. The command-line tests call run_cli in-process, with string streams for its
 * output, and read the exit code and texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"

namespace {

using host_test::count_rows;
using host_test::ScratchDir;

TEST(SchemaInstaller, CreatesTheTablesTheFrameReads) {
    auto c = db::Connection::open(":memory:");
    host::SchemaReport first = host::install_schema(*c);
    EXPECT_GT(first.created, 0);
    for (const char* table : {"VESKA.VESKA_SESSION", "VESKA.CONFIG_VESKA", "VESKA.CLAUSULA_IN",
                              "VESKA.PERMISSAO_USUARIO", "VESKA_FIS.EMPRESA",
                              "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO", "VESKA_VEN.ENTIDADE",
                              "VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR"}) {
        // count_rows throws EDatabaseError when the table is absent, so not throwing is the proof
        // that the table exists; the number of rows is left open here.
        EXPECT_NO_THROW(count_rows(*c, table)) << table;
    }
    // A query of constants on DUAL yields one row per row of DUAL, so a second row there would
    // double such results.
    EXPECT_EQ(c->query("SELECT DUMMY FROM VESKA.DUAL").size(), 1u);
    EXPECT_EQ(count_rows(*c, "VESKA.CONFIG_VESKA"), 1);
}

TEST(SchemaInstaller, SecondInstallationCreatesNothingAndKeepsRows) {
    auto c = db::Connection::open(":memory:");
    host::SchemaReport first = host::install_schema(*c);
    c->execute("INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (7, 1)");
    host::SchemaReport second = host::install_schema(*c);
    EXPECT_EQ(second.created, 0);
    // What the first run created or found is all found by the second, so the sum of its two counts
    // moves to present.
    EXPECT_EQ(second.present, first.created + first.present);
    EXPECT_EQ(count_rows(*c, "VESKA_VEN.ENTIDADE"), 1);
    EXPECT_EQ(count_rows(*c, "VESKA.DUAL"), 1);  // first rows run only with their CREATE
    EXPECT_EQ(count_rows(*c, "VESKA.CONFIG_VESKA"), 1);
}

TEST(SchemaInstaller, TableAddedToAFileLaterIsCreatedWithItsRows) {
    ScratchDir dir;
    // The text is kept in a variable because the second version of the file must start with the
    // same statements, with the new table appended after them.
    const std::string base = "CREATE TABLE VESKA.A (X NUMBER);\nINSERT INTO VESKA.A (X) VALUES (1);\n";
    dir.write("VESKA.sql", base);
    auto c = db::Connection::open(":memory:");
    host::install_schema(*c, dir.path());
    // This row makes the later count telling: A holds 1 and 2, and a repeated first INSERT would
    // make it three rows.
    c->execute("INSERT INTO VESKA.A (X) VALUES (2)");

    dir.write("VESKA.sql", base + "CREATE TABLE VESKA.B (Y NUMBER);\nINSERT INTO VESKA.B (Y) VALUES (5);\n");
    dir.write("VESKA_FIN.sql", "CREATE SEQUENCE VESKA_FIN.SQ_ITEM START WITH 1;\n");
    host::SchemaReport r = host::install_schema(*c, dir.path());
    // Created are table B and sequence SQ_ITEM; present is table A. INSERT statements are not
    // counted.
    EXPECT_EQ(r.created, 2);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(count_rows(*c, "VESKA.A"), 2);
    EXPECT_EQ(count_rows(*c, "VESKA.B"), 1);
    r = host::install_schema(*c, dir.path());  // a sequence is known by the record, not by a query
    EXPECT_EQ(r.created, 0);
    EXPECT_EQ(r.present, 3);
}

TEST(SchemaInstaller, FailedStatementNamesFileAndLineAndLeavesNothing) {
    ScratchDir dir;
    dir.write("VESKA.sql", "CREATE TABLE VESKA.A (X NUMBER);\n");
    dir.write("VESKA_FIS.sql", "-- first line\nCREATE TABLE VESKA_FIS.B (Y NUMBER);\n\nINSERT INTO VESKA_FIS.NOPE (Z) VALUES (1);\n");
    auto c = db::Connection::open(":memory:");
    try {
        host::install_schema(*c, dir.path());
        FAIL() << "the bad INSERT was accepted";
    } catch (const Exception& e) {
        // rfind with position 0 matches at the start alone, so this tests the prefix and leaves
        // the database's own wording after it free.
        EXPECT_EQ(e.Message.rfind("esquema VESKA_FIS.sql, linha 4: ", 0), 0u) << e.Message;
    }
    EXPECT_FALSE(c->in_transaction());
    // Table A came from another file that had no error, yet it is gone too: the files are
    // installed in one transaction as a whole.
    EXPECT_THROW(count_rows(*c, "VESKA.A"), EDatabaseError);
}

TEST(SchemaInstaller, RefusesFilesItCannotInstallSafely) {
    struct Case { const char* file; const char* text; const char* message_part; };
    for (const Case& k : {
             Case{"VESKA_XYZ.sql", "CREATE TABLE VESKA.A (X NUMBER);", "não tem o nome de um dos esquemas do ERP"},
             Case{"VESKA.sql", "INSERT INTO VESKA.A (X) VALUES (1);\nCREATE TABLE VESKA.A (X NUMBER);", "antes do primeiro CREATE do arquivo"},
             Case{"VESKA.sql", "CREATE TABLE VESKA.A (X NUMBER);\nCREATE TABLE VESKA.A (Y NUMBER);", "VESKA.A é criado duas vezes"},
         }) {
        // A new folder and database for each case keep one case's file or table from causing the
        // next refusal.
        ScratchDir dir;
        dir.write(k.file, k.text);
        auto c = db::Connection::open(":memory:");
        try {
            host::install_schema(*c, dir.path());
            // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the
            // test and skip the remaining cases.
            ADD_FAILURE() << k.text;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find(k.message_part), std::string::npos) << e.Message;
        }
    }
}

// veska init on a fresh folder makes a database file; a second run keeps its rows.
TEST(VeskaInit, CreatesTheDatabaseFileAndKeepsRowsOnASecondRun) {
    ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    std::ostringstream out, err;
    ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("objetos criados"), std::string::npos);
    {
        // The inner block closes this connection before init runs again on the same file.
        auto c = db::Connection::open(file);
        c->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa Um')");
    }
    ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), 0) << err.str();
    // The stream still holds the first run's text. The colon and space before the 0 keep a first
    // count such as 120 from matching.
    EXPECT_NE(out.str().find(": 0 objetos criados"), std::string::npos) << out.str();
    auto c = db::Connection::open(file);
    EXPECT_EQ(c->query("SELECT RAZAO_SOCIAL FROM VESKA_FIS.EMPRESA").at(0).at(0).AsString(), "Empresa Um");
}

// Code 2 stands for a command line that cannot be understood, with the reason on the error stream;
// code 1 for a valid command that failed while running.
TEST(VeskaCli, ExitCodesOfUsageAndFailure) {
    struct Case { host::CommandArgs args; int code; const char* err_part; };
    for (const Case& k : {
             Case{{}, 2, "uso:"},
             Case{{"frobnicate"}, 2, "comando desconhecido \"frobnicate\""},
             Case{{"init", "--db"}, 2, "--db precisa de um valor"},
             Case{{"init", "--bd", "x.db"}, 2, "opção desconhecida \"--bd\""},
             Case{{"init", "--db", "/nonexistent-folder/veska.db"}, 1, "veska init: "},
         }) {
        std::ostringstream out, err;
        EXPECT_EQ(host::run_cli(k.args, out, err), k.code) << err.str();
        EXPECT_NE(err.str().find(k.err_part), std::string::npos) << err.str();
    }
}

}  // namespace
