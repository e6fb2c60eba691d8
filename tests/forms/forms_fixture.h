#pragma once
// A plug-in's setting for the screens: its context and application, the "Data_Base" database on
// an in-memory ERP database with the host's package stand-ins, a table of occurrences and a
// scripted person.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/schema_database.h"

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : context_(make_context()), scope_(context_), app_(new TApplication(context_)),
                   interaction_scope_(script_) {
        connection = fixtures::schema_database();
        packages = std::make_unique<host::StoredPackages>(*connection);
        connection->execute("CREATE TABLE VESKA.OCORRENCIA_TESTE (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40))");
        connection->execute("INSERT INTO VESKA.OCORRENCIA_TESTE VALUES (1, 'Protesto')");
        database = new TDatabase(app_);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
        app_->OnException = [this](TObject*, const Exception& e) { errors.push_back(e.Message); };
    }
    ~ScreenTest() override {
        // The application goes first, while the connection and the error list its handler writes
        // to still exist; members are destroyed only after this body.
        delete app_;
        EXPECT_NO_THROW(script_.verify());
    }

    static core::Context make_context() {
        core::Context c;
        c.name = "plugin";
        return c;
    }

    // The session user's prohibitions.
    void forbid(bool no_insert, bool no_update, bool no_delete) {
        // Emptying the table first leaves exactly one row, so a later call replaces the earlier
        // prohibitions.
        connection->execute("DELETE FROM VESKA.PERMISSAO_USUARIO");
        connection->execute("INSERT INTO VESKA.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                            "VALUES (USER, :1, :2, :3)",
                            {Variant(no_insert ? 1 : 0), Variant(no_update ? 1 : 0), Variant(no_delete ? 1 : 0)});
    }

    // The caller's query over the occurrences, with cached updates; new rows take the next ID.
    TQuery* occurrences(TComponent* owner) {
        auto* update = new TUpdateSQL(owner);
        update->InsertSQL.Add("INSERT INTO VESKA.OCORRENCIA_TESTE (ID, DESCRICAO) VALUES (:ID, :DESCRICAO)");
        // :OLD_ID is the key from before the edit, so the row is found even if ID was changed in
        // the cache.
        update->ModifySQL.Add("UPDATE VESKA.OCORRENCIA_TESTE SET DESCRICAO = :DESCRICAO WHERE ID = :OLD_ID");
        update->DeleteSQL.Add("DELETE FROM VESKA.OCORRENCIA_TESTE WHERE ID = :OLD_ID");
        auto* q = new TQuery(owner);
        q->DatabaseName = "Data_Base";
        q->SQL.Add("SELECT ID, DESCRICAO FROM VESKA.OCORRENCIA_TESTE");
        q->CachedUpdates = true;
        q->UpdateObject = update;
        // The seed row has ID 1 and next_id starts at 1, so the first new row gets 2.
        q->OnNewRecord = [this](TDataSet* ds) { ds->FieldByName("ID")->SetAsInteger(++next_id); };
        q->Open();
        return q;
    }

    // The stored rows, "ID:DESCRICAO" in key order.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        // Read through the connection, so edits still waiting in a query's cache don't show; the
        // seed row alone gives "1:Protesto".
        for (const auto& row : connection->query("SELECT ID, DESCRICAO FROM VESKA.OCORRENCIA_TESTE ORDER BY ID"))
            out.push_back(row[0].AsString() + ":" + row[1].AsString());
        return out;
    }

    // Declaration order matters: the context scope is entered before the application is created,
    // and the packages are destroyed before the connection they use.
    core::Context context_;
    core::ContextScope scope_;
    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    TApplication* app_;
    TDatabase* database = nullptr;
    ui::ScriptedInteraction script_;
    ui::InteractionScope interaction_scope_;
    std::vector<std::string> errors;  // what reached the exception handler
    int next_id = 1;
};
