// The payable-title list as the host opens it: through the loaded plug-in, modal and not.
#include <gtest/gtest.h>

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/payables.h"

namespace {

// Each test gets its own in-memory database and its own script, so nothing one test stores or
// shows reaches the other. The packages are declared after the connection they are built on and so
// are destroyed before it.
class TituloPagarExport : public ::testing::Test {
protected:
    // The schema goes in first because the packages and rows that follow use the same connection.
    // Species and supplier come before the title, which takes their ids; that title is the one row
    // the modal test counts.
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        host::install_schema(*connection);
        packages = std::make_unique<host::StoredPackages>(*connection);
        fixtures::add_currency(*connection, {});
        fixtures::add_payables_company(*connection, {});
        const int64_t dup = fixtures::add_species(*connection, {.codigo = "DUP", .usuarios = {"VESKA"}});
        const int64_t f = fixtures::add_supplier(*connection, {});
        fixtures::add_employee(*connection, "VESKA", 1);
        fixtures::add_payable(*connection, {.fornecedor = f, .especie = dup, .numero_titulo = "E2E-1",
                                            .data_vencimento = 2958000});
    }

    void call(bool modal) {
        host::PluginSession session(*connection, "brevant", {});
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, modal);
        session.close();
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    ui::ScriptedInteraction person;
};

TEST_F(TituloPagarExport, OpensTheListModalWithTheOpenTitles) {
    ui::InteractionScope scope(person);
    // Stays -1 if the handler never runs or the dataset is missing or closed, so none of these can
    // pass for an empty list, which would give 0.
    int linhas = -1;
    std::string caption;
    person.expect_modal("F_Titulo_Pagar", [&](TForm& form) {
        caption = form.Caption;
        auto* q = dynamic_cast<TDataSet*>(form.FindComponent("Q_TituloPagar"));
        if (q && q->Active()) linhas = q->RecordCount();
        form.Close();
    });
    call(true);
    person.verify();
    EXPECT_EQ(caption, "Título a Pagar");
    EXPECT_EQ(linhas, 1);
}

TEST_F(TituloPagarExport, OpensTheListNotModal) {
    ui::InteractionScope scope(person);
    // No modal handler is queued here: the script only records the form's name, which is compared
    // after the session has closed.
    call(false);
    person.verify();
    ASSERT_EQ(person.shown_forms().size(), 1u);
    EXPECT_EQ(person.shown_forms()[0], "F_Titulo_Pagar");
}

}  // namespace
