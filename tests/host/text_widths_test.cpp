// A text longer than its VARCHAR2 or CHAR column is refused, as the ERP's database refuses it,
// with the column, its width and the value's length, counted in characters; nothing is written
// and nothing is cut. Another SQLite client is refused by the file itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "host/SchemaInstaller.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"

namespace {

std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::string refusal(db::Connection& c, const std::string& sql, const std::vector<Variant>& params) {
    try {
        c.execute(sql, params);
    } catch (const EDatabaseError& e) {
        return e.Message;
    }
    return "<written>";
}

TEST(TextWidths, AnOverLongTextIsRefusedNamingTheColumnItsWidthAndTheLength) {
    auto c = host_test::schema_database();
    c->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    c->execute("INSERT INTO VESKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (7, 'Gráfica')");
    struct Case {
        const char* name;
        std::string sql;
        std::vector<Variant> params;
        std::string message;
    };
    const Case cases[] = {
        {"insert of a bank's name", "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, :1)",
         {repeat("B", 75)}, "valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)"},
        {"update of a bank's name", "UPDATE VESKA_FIN.BANCO SET NOME = :1 WHERE CODIGO_BANCO = 341",
         {repeat("B", 4000)}, "valor muito grande para a coluna BANCO.NOME (tamanho 4000, máximo 60)"},
        {"characters, not bytes", "UPDATE VESKA_FIN.BANCO SET NOME = :1 WHERE CODIGO_BANCO = 341",
         {repeat("ç", 61)}, "valor muito grande para a coluna BANCO.NOME (tamanho 61, máximo 60)"},
        {"an expression", "UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = NOME || '-CNAB240' WHERE CODIGO_BANCO = 341",
         {}, "valor muito grande para a coluna BANCO.LEIAUTE_PAGFOR (tamanho 12, máximo 10)"},
        {"a CHAR column", "UPDATE VESKA_MAT.FORNECEDOR SET TIPO_PESSOA = :1 WHERE CODIGO_FORNECEDOR = 7",
         {std::string("FJ")}, "valor muito grande para a coluna FORNECEDOR.TIPO_PESSOA (tamanho 2, máximo 1)"},
        {"another schema's table",
         "INSERT INTO VESKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (8, 'X', :1)",
         {std::string("12.345.678/00001-9012")}, "valor muito grande para a coluna FORNECEDOR.CGC (tamanho 21, máximo 20)"},
        {"a number written into a text", "UPDATE VESKA_FIN.BANCO SET CODIGO_ISPB = :1 WHERE CODIGO_BANCO = 341",
         {Variant(int64_t{1234567890})}, "valor muito grande para a coluna BANCO.CODIGO_ISPB (tamanho 10, máximo 8)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(refusal(*c, k.sql, k.params), k.message);
    }
    // Nothing of the refused writes is there, nothing cut.
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.BANCO"), 1);
    EXPECT_EQ(c->query("SELECT NOME, LEIAUTE_PAGFOR, CODIGO_ISPB FROM VESKA_FIN.BANCO").at(0).at(0).AsString(), "Itaú");
    EXPECT_TRUE(c->query("SELECT LEIAUTE_PAGFOR FROM VESKA_FIN.BANCO").at(0).at(0).IsNull());
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_MAT.FORNECEDOR"), 1);
    // Exactly the width is written, in characters.
    c->execute("UPDATE VESKA_FIN.BANCO SET NOME = :1 WHERE CODIGO_BANCO = 341", {repeat("ç", 60)});
    EXPECT_EQ(c->query("SELECT NOME FROM VESKA_FIN.BANCO").at(0).at(0).AsString(), repeat("ç", 60));
}

TEST(TextWidths, AColumnAddedLaterHasItsWidthToo) {
    auto c = host_test::schema_database();
    c->execute("ALTER TABLE VESKA_FIN.BANCO ADD APELIDO VARCHAR2(5)");
    EXPECT_EQ(refusal(*c, "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, APELIDO) VALUES (1, 'A', 'ABCDEF')", {}),
              "valor muito grande para a coluna BANCO.APELIDO (tamanho 6, máximo 5)");
    // An older column keeps its own.
    EXPECT_EQ(refusal(*c, "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, :1)", {repeat("N", 61)}),
              "valor muito grande para a coluna BANCO.NOME (tamanho 61, máximo 60)");
}

TEST(TextWidths, AnotherSqliteClientIsRefusedByTheFileAndTheSystemStillNamesTheLength) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    {
        auto c = db::Connection::open(file);
        host::install_schema(*c);
    }
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &plain), SQLITE_OK);
    const std::string insert = "INSERT INTO \"VESKA_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (1, '" + repeat("x", 61) + "')";
    EXPECT_NE(sqlite3_exec(plain, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_STREQ(sqlite3_errmsg(plain), "valor muito grande para a coluna BANCO.NOME (máximo 60)");
    EXPECT_EQ(sqlite3_exec(plain, "INSERT INTO \"VESKA_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (2, 'ok')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(plain);
    // The system's connection, opened on the file later, gives its own message.
    auto c = db::Connection::open(file);
    EXPECT_EQ(refusal(*c, "UPDATE VESKA_FIN.BANCO SET NOME = :1", {repeat("y", 70)}),
              "valor muito grande para a coluna BANCO.NOME (tamanho 70, máximo 60)");
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.BANCO"), 1);
}

// The tables that have the connection's own width triggers on a handle.
std::set<std::string> tables_with_own_triggers(sqlite3* handle) {
    std::set<std::string> tables;
    sqlite3_stmt* list = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(handle, "SELECT tbl_name FROM temp.sqlite_schema WHERE type = 'trigger'", -1, &list,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(list) == SQLITE_ROW) tables.emplace(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    return tables;
}

// The connection adds its own triggers to a table only before its first write there, so a
// command pays for the tables it writes and a read handle for none; a rollback that takes them
// away has them added again, and a transaction's first write still takes the file as it is then.
TEST(TextWidths, TheConnectionsOwnTriggersComeWithATablesFirstWriteAndOutliveARollback) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    host::install_schema(*db::Connection::open(file));
    auto c = db::Connection::open(file);
    sqlite3* handle = c->impl().handle;
    EXPECT_EQ(tables_with_own_triggers(handle), std::set<std::string>{});

    // A screen's cursor reads on a read handle, which never gets them.
    std::vector<Variant> none;
    auto cursor = c->open_cursor(db::scan_params("SELECT NOME FROM VESKA_FIN.BANCO"), none, 1);
    ASSERT_EQ(c->reader_count(), 1u);
    EXPECT_EQ(tables_with_own_triggers(c->impl().readers.at(0)->impl().handle), std::set<std::string>{});

    // The first write, inside a transaction that is undone: the full message, then after the
    // rollback the same.
    c->start_transaction();
    EXPECT_EQ(refusal(*c, "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, :1)", {repeat("n", 61)}),
              "valor muito grande para a coluna BANCO.NOME (tamanho 61, máximo 60)");
    c->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'ok')");
    EXPECT_EQ(tables_with_own_triggers(handle), std::set<std::string>{"VESKA_FIN.BANCO"});
    c->rollback();
    EXPECT_EQ(refusal(*c, "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (3, :1)", {repeat("m", 62)}),
              "valor muito grande para a coluna BANCO.NOME (tamanho 62, máximo 60)");
    c->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (4, 'ok')");
    c->start_transaction();
    c->savepoint("antes");
    c->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 4, '0001')");
    c->rollback_to_savepoint("antes");
    EXPECT_EQ(refusal(*c, "INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 4, :1)",
                      {repeat("a", 11)}),
              "valor muito grande para a coluna AGENCIA.CODIGO_AGENCIA (tamanho 11, máximo 10)");
    c->commit();
    EXPECT_EQ(c->query("SELECT CODIGO_BANCO FROM VESKA_FIN.BANCO").size(), 1u);
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.AGENCIA"), 0);

    // Another connection holds the file for a write while this one's transaction has read
    // nothing yet: this one's first write into a table waits its turn and then goes in, as it
    // would with no triggers to add (a look at the file before it would pin an older state and
    // fail the write as soon as the other commits).
    auto other = db::Connection::open(file);
    other->start_transaction();
    other->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (5, 'outro')");
    c->start_transaction();
    std::thread commits([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->commit();
    });
    std::string written = "<written>";
    try {
        c->execute("INSERT INTO VESKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (7, 'Gráfica')");
        c->commit();
    } catch (const EDatabaseError& e) {
        written = e.Message;
    }
    commits.join();
    EXPECT_EQ(written, "<written>");
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.BANCO"), 2);
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_MAT.FORNECEDOR"), 1);
}

}  // namespace
