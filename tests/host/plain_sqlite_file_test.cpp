// A database made by `veska init` is a plain SQLite file: the sqlite3 shell, Python's sqlite3
// and the bare SQLite library read and write every table and view without any function of the
// system's, and a scaled NUMBER column written there reads back through the system at its scale.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host_fixture.h"
#include "plain_sqlite.h"
#include "platform/db/oracle/Scale.h"

namespace {

using host_test::Plain;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

class PlainSqliteFile : public ::testing::Test {
protected:
    void SetUp() override {
        file = (dir.path() / "veska.db").string();
        std::ostringstream out, err;
        ASSERT_EQ(host::run_cli({"init", "--db", file}, out, err), host::kExitDone) << err.str();
    }
    host_test::ScratchDir dir;
    std::string file;
};

TEST_F(PlainSqliteFile, EveryTableAndViewRunsWithoutTheSystemsFunctions) {
    Plain plain(file);
    int objects = 0;
    for (const auto& row : plain.rows("SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view')"
                                      " AND name NOT LIKE 'sqlite_%'")) {
        SCOPED_TRACE(row[1]);
        ++objects;
        EXPECT_EQ(plain.prepare("SELECT * FROM " + quoted(row[1])), "");
        if (row[0] != "table") continue;
        // Writing compiles every trigger, default, check and index of the table.
        EXPECT_EQ(plain.prepare("INSERT INTO " + quoted(row[1]) + " DEFAULT VALUES"), "");
        std::string sets;
        for (const auto& col : plain.rows("SELECT name FROM pragma_table_info('" + row[1] + "')"))
            sets += (sets.empty() ? "" : ", ") + quoted(col[0]) + " = " + quoted(col[0]);
        EXPECT_EQ(plain.prepare("UPDATE " + quoted(row[1]) + " SET " + sets), "");
        EXPECT_EQ(plain.prepare("DELETE FROM " + quoted(row[1])), "");
    }
    EXPECT_GT(objects, 100);
    // No stored object names a function of the system's.
    for (const char* f : {"ORACLE_SCALE(", "ORACLE_CONCAT(", "ORACLE_DIVIDE(", "ORACLE_TEXT_TOO_LONG(", "SEQUENCE_NEXTVAL(",
                          "DECODE(", "NVL(", "SYSDATE(", "USER(", "TO_CHAR(", "TO_DATE("}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(plain.rows(std::string("SELECT name FROM sqlite_schema WHERE instr(upper(sql), '") + f + "') > 0").empty());
    }
}

// Every table with a scaled column: a row inserted and then updated by the bare library, each
// scaled column given a half past its scale, reads back through the system rounded half away
// from zero, as the system's own writes store it.
TEST_F(PlainSqliteFile, ScaledColumnsWrittenByAnotherClientReadBackAtTheirScale) {
    // The schema alone: each table read back holds only the row written here.
    fixtures::copy_schema_to(file);
    struct Scaled {
        std::string table, column;
        int scale;
    };
    std::vector<Scaled> scaled;
    {
        Plain plain(file);
        for (const auto& t : plain.rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND instr(name, '.') > 0")) {
            std::string columns, values;
            bool any = false;
            for (const auto& col : plain.rows("SELECT name, type, \"notnull\" OR pk FROM pragma_table_info('" + t[0] + "')")) {
                const int s = db::oracle::declared_scale(col[1]);
                std::string value;
                if (s > 0) {
                    value = "1." + std::string(static_cast<size_t>(s), '0') + "5";  // 1.005 at two decimals
                    scaled.push_back({t[0], col[0], s});
                    any = true;
                } else if (col[2] == "1") {
                    value = col[1].find("CHAR") != std::string::npos ? "'Z'" : "98765";
                } else {
                    continue;
                }
                columns += (columns.empty() ? "" : ", ") + quoted(col[0]);
                values += (values.empty() ? "" : ", ") + value;
            }
            if (!any) continue;
            SCOPED_TRACE(t[0]);
            ASSERT_EQ(plain.run("INSERT INTO " + quoted(t[0]) + " (" + columns + ") VALUES (" + values + ")"), "");
        }
        ASSERT_GT(scaled.size(), 40u);
        EXPECT_EQ(plain.run("UPDATE \"VESKA_FIN.TITULO_PAGAR\" SET VALOR = -2.675, VALOR_PAGO = 0.1 + 0.2"), "");
        EXPECT_EQ(plain.run("UPDATE \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" SET VALOR_DOCUMENTO = 10.0 / 3"), "");
    }
    auto system = db::Connection::open(file);
    for (const Scaled& k : scaled) {
        SCOPED_TRACE(k.table + "." + k.column);
        double expected = 1;
        for (int i = 0; i < k.scale; ++i) expected /= 10;
        expected += 1;  // the half rounds away from zero: 1.01, 1.0001, 1.000001
        if (k.table == "VESKA_FIN.TITULO_PAGAR" && k.column == "VALOR") expected = -2.68;
        if (k.table == "VESKA_FIN.TITULO_PAGAR" && k.column == "VALOR_PAGO") expected = 0.3;
        if (k.table == "VESKA_FIN.TITULO_PAGAR_MODALIDADE" && k.column == "VALOR_DOCUMENTO") expected = 3.33;
        const auto rows = system->query("SELECT " + k.column + " FROM " + k.table);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].AsFloat(), expected);
    }
}

std::string shell(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return "<no shell>";
    char buf[512];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
    return out;
}

bool on_path(const std::string& program) { return shell("command -v " + program).find('/') != std::string::npos; }

// The way a person prepares data by hand: the sqlite3 shell and a Python script on the file.
TEST_F(PlainSqliteFile, TheSqliteShellAndPythonPrepareDataWithoutAnyExtraFunction) {
    if (!on_path("sqlite3") || !on_path("python3")) GTEST_SKIP() << "sqlite3 or python3 missing";
    EXPECT_EQ(shell("sqlite3 '" + file +
                    "' \"UPDATE \\\"VESKA_FIN.BANCO\\\" SET NOME = 'Itaú' WHERE CODIGO_BANCO = 341;"
                    " INSERT INTO \\\"VESKA_FIN.TITULO_PAGAR\\\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                    " NUMERO_TITULO, VALOR) VALUES (1, 1, 'NF-1', 100.005);"
                    " UPDATE \\\"VESKA_FIN.TITULO_PAGAR\\\" SET VALOR_PAGO = VALOR / 3;\""),
              "");
    host_test::ScratchDir scripts;
    const auto script = scripts.write("prepare.py",
                                      "import sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1])\n"
                                      "c.execute('INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE,"
                                      " SEQUENCIAL_TITULO_PAGAR, VALOR_DOCUMENTO) VALUES (1, 1, ?)', (2.675,))\n"
                                      "c.execute('UPDATE \"VESKA_FIN.TITULO_PAGAR\" SET VALOR = VALOR * 2')\n"
                                      "try:\n"
                                      "    c.execute('UPDATE \"VESKA_FIN.BANCO\" SET NOME = ?', ('x' * 61,))\n"
                                      "except sqlite3.DatabaseError as e:\n"
                                      "    print(e)\n"
                                      "c.commit()\n");
    EXPECT_EQ(shell("python3 '" + script.string() + "' '" + file + "'"),
              "valor muito grande para a coluna BANCO.NOME (máximo 60)\n");
    // The file keeps its references from the shell too: bank 104, registered by init with its
    // slip fields, stays.
    const std::string refused = shell("sqlite3 '" + file + "' \"DELETE FROM \\\"VESKA_FIN.BANCO\\\" WHERE CODIGO_BANCO = 104\"");
    EXPECT_NE(refused.find("o banco não pode ser excluído: há campos de tipos de código de barras dele (CONFIG_BOLETO)"),
              std::string::npos)
        << refused;
    auto system = db::Connection::open(file);
    EXPECT_EQ(system->query("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 104").at(0).at(0).AsString(),
              "Caixa Econômica Federal");
    const auto titulo = system->query("SELECT VALOR, VALOR_PAGO FROM VESKA_FIN.TITULO_PAGAR").at(0);
    EXPECT_EQ(titulo[0].AsFloat(), 200.02);
    EXPECT_EQ(titulo[1].AsFloat(), 33.34);
    EXPECT_EQ(system->query("SELECT VALOR_DOCUMENTO FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsFloat(), 2.68);
    EXPECT_EQ(system->query("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 341").at(0).at(0).AsString(), "Itaú");
}

}  // namespace
