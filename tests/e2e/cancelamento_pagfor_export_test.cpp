// The cancellation screen as the host opens it: through the loaded libbrevant_2, modal and not,
// and through `veska cancelamento-pagfor` on a database file; a removal made there leaves the
// item out of its batch and its row in the history.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/Cli.h"
#include "host/PluginSession.h"
#include "host/UiMenu.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/cxGrid.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace {

constexpr TDateTime kHoje = 46011;  // 20/12/2025

class CancelamentoPagforExport : public ::testing::Test {
protected:
    void SetUp() override {
        core::clock::fix_server(kHoje + 0.5);
        core::clock::fix_local(kHoje + 0.5);
    }
    void TearDown() override {
        core::clock::reset();
        person.verify();
    }

    // A company the user may work with and two items of one generated batch, due today.
    void fill(db::Connection& c) {
        host::install_schema(c);
        fixtures::add_bank(c, {.codigo_banco = 341});
        fixtures::add_company(c, {});
        c.execute("INSERT INTO VESKA.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
        const int64_t conta = fixtures::add_account(c, {});
        lote = fixtures::add_batch(c, {.conta = conta, .situacao = "E"});
        const int64_t fornecedor = fixtures::add_supplier(c, {});
        for (const char* numero : {"NF-1", "NF-2"}) {
            const fixtures::TitleKeys t =
                fixtures::add_title(c, {.fornecedor = fornecedor, .numero_titulo = numero, .data_vencimento = kHoje});
            fixtures::add_title_item(c, lote, t);
            titulos.push_back(t.sequencial_titulo_pagar);
        }
    }

    // The person ticks the first row, removes it and closes the screen.
    void remove_first(TForm& form) {
        auto* view = dynamic_cast<TcxGridDBTableView*>(form.FindComponent("cxGrid1DBBandedTableView1"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->RowCount(), 2);
        view->ToggleCheck(0, *view->GetColumnByFieldName("REMOVER"));
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*dynamic_cast<TControl*>(form.FindComponent("B_Cancel")));
        EXPECT_EQ(view->RowCount(), 1);
        form.Close();
    }

    void expect_first_removed(db::Connection& c) {
        EXPECT_EQ(c.query("SELECT SEQUENCIAL_TITULO_PAGAR FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO")[0][0].AsInt64(),
                  titulos[1]);
        const auto h = c.query("SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, VALOR_TITULO"
                               " FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0][0].AsInt64(), titulos[0]);
        EXPECT_EQ(h[0][1].AsInt64(), lote);
        EXPECT_DOUBLE_EQ(h[0][2].AsFloat(), 1500.00);
    }

    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t lote = 0;
    std::vector<int64_t> titulos;
};

TEST_F(CancelamentoPagforExport, RemovesAnItemThroughTheLoadedLibrary) {
    auto connection = db::Connection::open(":memory:");
    fill(*connection);
    host::StoredPackages packages(*connection);
    std::string caption;
    person.expect_modal("F_CancelamentoTituloPagfor", [&](TForm& form) {
        caption = form.Caption;
        remove_first(form);
    });
    host::PluginSession session(*connection, "brevant_2", {});
    session.call<void(void*, bool)>("Ex_F_CancelamentoTituloPagfor", nullptr, true);
    session.close();
    EXPECT_EQ(caption, "Cancelamento de Títulos do PagFor ");
    expect_first_removed(*connection);
}

TEST_F(CancelamentoPagforExport, OpensNotModalThroughTheCommand) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    fill(*db::Connection::open(file));
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db", file}, out, err), host::kExitDone) << err.str();
    EXPECT_EQ(person.shown_forms(), std::vector<std::string>{"F_CancelamentoTituloPagfor"});

    person.expect_modal("F_CancelamentoTituloPagfor", [&](TForm& form) { remove_first(form); });
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--modal", "--db", file}, out, err), host::kExitDone) << err.str();
    expect_first_removed(*db::Connection::open(file));
}

TEST_F(CancelamentoPagforExport, TheHostsMenuOpensItModal) {
    auto connection = db::Connection::open(":memory:");
    fill(*connection);
    host::StoredPackages packages(*connection);
    core::Context context;
    context.name = "host";
    core::ContextScope in_host(context);
    TApplication application(context);
    auto* menu = new host::TF_Veska_Menu(&application, *connection, packages);
    menu->AfterConstruction();
    person.expect_modal("F_Veska_Menu", [&](TForm& form) {
        person.expect_modal("F_CancelamentoTituloPagfor", [&](TForm& screen) { remove_first(screen); });
        ui::click(*menu->B_Cancelamento_Pagfor);
        form.Close();
    });
    menu->ShowModal();
    expect_first_removed(*connection);
}

TEST_F(CancelamentoPagforExport, TheCommandRefusesADatabaseThatDoesNotExist) {
    host_test::ScratchDir dir;
    const std::string missing = (dir.path() / "typo.db").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db", missing}, out, err), host::kExitFailed);
    EXPECT_NE(err.str().find("veska init --db " + missing), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db"}, out, err), host::kExitUsage);
}

}  // namespace
