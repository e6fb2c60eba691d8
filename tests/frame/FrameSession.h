#pragma once
// A library loaded in-process on an in-memory ERP database with the host's package stand-ins,
// with a scripted person. The frame's routines run as the exports run them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Library.h"
#include "frame/Units.h"
#include "host/SchemaInstaller.h"
#include "host/SessionParameters.h"
#include "host/StoredPackages.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/schema_database.h"

// The frame's units as the plug-in projects list them.
inline constexpr frame::Unit kFrameUnits[] = {frame::kUDeDadosParaJSON, frame::kU_GeraEtiquetaProducao};

inline void load_library() { frame::library_load("test", kFrameUnits); }

class FrameSession : public ::testing::Test {
protected:
    void SetUp() override {
        connection = fixtures::schema_database();
        packages = std::make_unique<host::StoredPackages>(*connection);
        interaction_scope = std::make_unique<ui::InteractionScope>(person);
        load_library();
        frame::check_loaded();
    }

    void TearDown() override {
        core::clock::reset();
        frame::library_unload();
        interaction_scope.reset();
        person.verify();
    }

    // The host's side: the session rows, then DBSync with its connection.
    void attach(const std::vector<host::SessionParameter>& parameters = {}) {
        host::write_session_parameters(*connection, parameters);
        frame::run_export([&] { frame::DBSync(connection.get()); });
    }

    long session_rows() {
        return static_cast<long>(connection->query("select count(*) from veska.veska_session")[0][0].AsInt64());
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    ui::ScriptedInteraction person;
    std::unique_ptr<ui::InteractionScope> interaction_scope;
};
