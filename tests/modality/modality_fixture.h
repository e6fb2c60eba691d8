#pragma once
// The plug-in's setting for the bar-code routines: its context and application, a scripted
// person and "Data_Base" on an in-memory database holding the bank registry's bar-code types.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedInteraction.h"

class ModalityTest : public ::testing::Test {
protected:
    ModalityTest() : context_(make_context()), scope_(context_), app_(new TApplication(context_)),
                     interaction_scope_(script) {
        connection = db::Connection::open(":memory:");
        // The bank registry's table of bar-code types, as the registry keeps it.
        connection->execute_script(R"(
            CREATE TABLE VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR NUMBER(10) PRIMARY KEY, CODIGO_BANCO NUMBER(5),
                                                DESCRICAO VARCHAR2(60), CODIGO_BARRA_PADRAO NUMBER(1));
        )");
        database = new TDatabase(app_);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
        app_->OnException = [this](TObject*, const Exception& e) { errors.push_back(e.Message); };
    }
    ~ModalityTest() override {
        delete app_;
        EXPECT_NO_THROW(script.verify());
    }

    static core::Context make_context() {
        core::Context c;
        c.name = "plugin";
        return c;
    }

    core::Context context_;
    core::ContextScope scope_;
    std::shared_ptr<db::Connection> connection;
    TApplication* app_;
    TDatabase* database = nullptr;
    ui::ScriptedInteraction script;
    ui::InteractionScope interaction_scope_;
    std::vector<std::string> errors;  // what reached the error window
};
