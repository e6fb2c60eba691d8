/*
 * Builds a fresh in-memory database for each test and gives helpers to fill, query and check it.
 * SetUp creates the table and its rows first, then binds the TDatabase to the same connection.
 * Queries from titles reach that connection by database name, while add_title and value_in_db use
 * it directly, bypassing the dataset.
 */
#pragma once
// An in-memory connection shared by a TDatabase "Data_Base", with a small table of titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        connection->execute(
            "CREATE TABLE VESKA_FIN.TITULO (SEQUENCIAL NUMBER(10) PRIMARY KEY, NUMERO VARCHAR2(10) NOT NULL,"
            " VALOR NUMBER(15,2), VENCIMENTO DATE, SITUACAO CHAR(1), OBS CLOB, LOGO BLOB,"
            " QUANTIDADE INTEGER)");
        // Keys 1 to 3 are taken from here on; a derived fixture inserting its own from 1 must
        // empty the table first.
        add_title(1, "A-1", 100.5, 45000, "A");
        add_title(2, "B-2", 20, 45001, "P");
        add_title(3, "C-3", 7.25, 45002, "A");
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
    }

    // OBS, LOGO and QUANTIDADE stay null.
    void add_title(int key, const std::string& numero, double valor, double vencimento, const std::string& situacao) {
        connection->execute(
            "INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR, VENCIMENTO, SITUACAO) VALUES (:1, :2, :3, :4, :5)",
            {key, numero, valor, Variant::FromDate(vencimento), situacao});
    }

    // A query on "Data_Base" with the titles in key order.
    std::unique_ptr<TQuery> titles(const std::string& sql = "SELECT * FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL") {
        // Returned unopened, so a test can still set CachedUpdates or a filter.
        auto q = std::make_unique<TQuery>(nullptr);
        q->Name = "Q_Titulo";
        q->DatabaseName = "data_base";
        q->SQL.Add(sql);
        return q;
    }

    std::string value_in_db(const std::string& column, int key) {
        auto rows = connection->query("SELECT " + column + " FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :1", {key});
        // The marker tells a missing row from an empty value.
        return rows.empty() ? "<no row>" : VarToStr(rows[0][0]);
    }

    // Declared before database, so destroyed after the TDatabase holding its raw pointer.
    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<TDatabase> database;
};
