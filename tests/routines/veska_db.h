/*
 * Gives each test a fresh in-memory database, reached by the routines through a TDatabase
 * registered under the name "Data_Base". The two package functions are lambdas that answer from
 * the fixture's public state, so a test steers them by setting a member before calling the
 * routine. A derived fixture that overrides SetUp must call this one first, because the tables and
 * the connection come from it.
 */
#pragma once
// An in-memory database with the few ERP tables the shared routines read, stand-ins of the
// two package functions they call, and the library's "Data_Base" on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"

class VeskaDb : public ::testing::Test {
protected:
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        connection->execute_script(R"(
            CREATE TABLE VESKA.CLAUSULA_IN (CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER, DATA DATE,
                                            CARACTER VARCHAR2(4000));
            CREATE TABLE VESKA.CONFIG_VESKA (CODIGO_CONFIGURACAO NUMBER(1), DIRETORIO_REMESSA VARCHAR2(200),
                                             DIAS_TOLERANCIA NUMBER(3));
            CREATE TABLE VESKA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60),
                                            LOGOTIPO BLOB);
            CREATE TABLE VESKA.VESKA_SESSION (NAME VARCHAR2(100) NOT NULL, C_VALUE VARCHAR2(2000), N_VALUE NUMBER);
            CREATE TABLE VESKA_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10) PRIMARY KEY, ATIVA NUMBER(1));
            CREATE TABLE VESKA_FIN.FERIADO (DATA DATE PRIMARY KEY, DESCRICAO VARCHAR2(40), NACIONAL NUMBER(1));
            CREATE SEQUENCE VESKA.SQ_TESTE START WITH 41 INCREMENT BY 1;
        )");
        // Captures this, so the members are read at each call and a test may change the company
        // halfway through.
        connection->register_function("VESKA.PKG_VESKA.GET_EMPRESA", 0,
                                      [this](db::Connection&, const std::vector<Variant>&) -> Variant {
                                          if (empresa_falha) throw Exception("ORA-06508: PL/SQL: could not find program unit");
                                          return Variant(empresa);
                                      });
        connection->register_function("VESKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5,
                                      [this](db::Connection&, const std::vector<Variant>& args) -> Variant {
                                          // Kept so that a test can check the order and values of
                                          // the arguments; each call overwrites the last.
                                          liberacao_args = args;
                                          return Variant(liberacao);
                                      });
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
    }

    // Undoes a server time fixed by a test, which would otherwise carry over into the next one.
    void TearDown() override { core::clock::reset(); }

    std::vector<std::vector<Variant>> rows(const std::string& sql, const std::vector<Variant>& params = {}) {
        return connection->query(sql, params);
    }

    long count(const std::string& table) {
        return static_cast<long>(rows("SELECT COUNT(*) FROM " + table)[0][0].AsInt64());
    }

    std::shared_ptr<db::Connection> connection;
    // Declared after connection, so it is destroyed first and its handle doesn't outlive the
    // fixture's reference to the connection.
    std::unique_ptr<TDatabase> database;
    int empresa = 1;
    // When true, GET_EMPRESA throws before it looks at empresa.
    bool empresa_falha = false;
    int liberacao = 0;
    std::vector<Variant> liberacao_args;
};
