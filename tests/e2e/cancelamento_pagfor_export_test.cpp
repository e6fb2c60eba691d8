// The cancellation screen as the host opens it: through the loaded libbrevant_2, modal and not,
// and through `veska cancelamento-pagfor` on a database file; a removal made there leaves the
// item out of its batch and its row in the history.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A TDateTime counts days, its fraction being the time of day; a whole number such as this one is
// midnight, so it can serve directly as a due date.
constexpr TDateTime kHoje = 46011;  // 20/12/2025

// Shared ground of the tests: both clocks stand still, a scripted person answers the screens, and
// fill leaves the keys of its batch and titles in lote and titulos for the checks made after the
// removal.
class CancelamentoPagforExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Noon of kHoje. Server and local clocks get the same instant, so whichever one the code
        // under test reads, today is the day the titles fall due.
        core::clock::fix_server(kHoje + 0.5);
        core::clock::fix_local(kHoje + 0.5);
    }
    void TearDown() override {
        // The fixed time is process-wide, so it is released here or it would leak into the next
        // test. The verify that follows covers every test of the fixture.
        core::clock::reset();
        person.verify();
    }

    // A company the user may work with and two items of one batch not yet sent, due today.
    void fill(db::Connection& c) {
        // The order matters: the schema comes first, the batch needs the account's key, and each
        // item needs the keys of both the batch and its title.
        host::install_schema(c);
        fixtures::add_bank(c, {.codigo_banco = 341});
        fixtures::add_company(c, {});
        c.execute("INSERT INTO VESKA.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
        const int64_t conta = fixtures::add_account(c, {});
        lote = fixtures::add_batch(c, {.conta = conta});  // not yet sent
        const int64_t fornecedor = fixtures::add_supplier(c, {});
        for (const char* numero : {"NF-1", "NF-2"}) {
            const fixtures::TitleKeys t =
                fixtures::add_title(c, {.fornecedor = fornecedor, .numero_titulo = numero, .data_vencimento = kHoje});
            fixtures::add_title_item(c, lote, t);
            // Kept in insertion order, so titulos[0] is NF-1 and titulos[1] is NF-2; the checks
            // rely on these positions.
            titulos.push_back(t.sequencial_titulo_pagar);
        }
    }

    // The person ticks the first row, removes it and closes the screen.
    void remove_first(TForm& form) {
        // The cast gives null when the name is unknown or belongs to another type. The ASSERT
        // lines oblige this helper to return void, and on failure they leave the helper alone, not
        // the test that called it.
        auto* view = dynamic_cast<TcxGridDBTableView*>(form.FindComponent("cxGrid1DBBandedTableView1"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->RowCount(), 2);
        // The row goes by position and the column by field name, so the test survives a reordering
        // of columns but not of rows: row 0 has to be NF-1.
        view->ToggleCheck(0, *view->GetColumnByFieldName("REMOVER"));
        // Both answers are queued before the click, because the dialogs open while the click is
        // still running.
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*dynamic_cast<TControl*>(form.FindComponent("B_Cancel")));
        // Checked before the screen closes: the grid itself must have dropped the row, not just
        // the table.
        EXPECT_EQ(view->RowCount(), 1);
        form.Close();
    }

    // Takes the connection as a parameter so that it serves both the in-memory database and a file
    // reopened after the command.
    void expect_first_removed(db::Connection& c) {
        EXPECT_EQ(c.query("SELECT SEQUENCIAL_TITULO_PAGAR FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO")[0][0].AsInt64(),
                  titulos[1]);
        const auto h = c.query("SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, VALOR_TITULO"
                               " FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0][0].AsInt64(), titulos[0]);
        EXPECT_EQ(h[0][1].AsInt64(), lote);
        // fill gives no value to its titles, so 1500.00 is what add_title puts in by default; a
        // change to that default has to be repeated here.
        EXPECT_DOUBLE_EQ(h[0][2].AsFloat(), 1500.00);
    }

    // Must stay declared before scope, which refers to it: members are destroyed in reverse order,
    // so the scope ends while the person still exists.
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t lote = 0;
    std::vector<int64_t> titulos;
};

TEST_F(CancelamentoPagforExport, RemovesAnItemThroughTheLoadedLibrary) {
    // An in-memory database lasts no longer than its connection, so filling, plug-in and checks
    // all share this one.
    auto connection = db::Connection::open(":memory:");
    fill(*connection);
    host::StoredPackages packages(*connection);
    std::string caption;
    // The handler is registered first because the modal call below returns only after the form has
    // closed. The caption is copied out while the form is still there.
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
    // The connection is a temporary, released at the end of this statement, before the command
    // opens the same file.
    fill(*db::Connection::open(file));
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db", file}, out, err), host::kExitDone) << err.str();
    // Without --modal no handler works the form; the record of shown forms proves it opened. This
    // run must leave both items in place, as remove_first below expects two rows.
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
        // Queued from inside the menu's own handler, since the button can be clicked only once the
        // menu is open. The click runs the whole cancellation screen, and closing the menu then
        // lets ShowModal return.
        person.expect_modal("F_CancelamentoTituloPagfor", [&](TForm& screen) { remove_first(screen); });
        ui::click(*menu->B_Cancelamento_Pagfor);
        form.Close();
    });
    menu->ShowModal();
    expect_first_removed(*connection);
}

// A person at the terminal, the input piped from a script: the company chosen from its list,
// the three selection buttons (named by their hints), one row ticked, the removal confirmed.
TEST_F(CancelamentoPagforExport, AScriptedTerminalSessionChoosesTicksAndRemoves) {
    const char* built = std::getenv("BREVANT_BINARY_DIR");
    const std::string veska = std::string(built ? built : ".") + "/host/veska";
    // A partial build skips this test instead of failing it, as the program is a separate target.
    if (!std::filesystem::exists(veska)) GTEST_SKIP() << veska << " is not built (build every target first)";
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    {
        // The program runs on the real clock: the items fall due today.
        auto c = db::Connection::open(file);
        const double agora = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        // Whole days since 1970 plus 25569, the TDateTime of 01/01/1970. For example, 1766232000
        // seconds make 20442.5 days, floored to 20442, which gives 46011.
        const TDateTime hoje = std::floor(agora / 86400.0) + 25569;
        // The same data as fill, written out again because fill dates its titles on kHoje, while
        // the separate process does not see the clocks fixed in this one.
        host::install_schema(*c);
        fixtures::add_bank(*c, {.codigo_banco = 341});
        fixtures::add_company(*c, {});
        c->execute("INSERT INTO VESKA.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
        const int64_t conta = fixtures::add_account(*c, {});
        lote = fixtures::add_batch(*c, {.conta = conta});  // not yet sent
        const int64_t fornecedor = fixtures::add_supplier(*c, {});
        for (const char* numero : {"NF-1", "NF-2"}) {
            const fixtures::TitleKeys t =
                fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = numero, .data_vencimento = hoje});
            fixtures::add_title_item(*c, lote, t);
            titulos.push_back(t.sequencial_titulo_pagar);
        }
    }
    const std::string script = (dir.path() / "entrada.txt").string();
    std::ofstream(script) << "c1\nc1 1\nSelecionar Todos\ng1\nInverter Seleção\ng1\nSelecionar Todos\nDesmarcar Todos\ng1 x 2\ng1\nCancelar Remessa\ns\ng1\n0\n";
    std::string out;
    // The quotes keep the shell from splitting the paths, and 2>&1 puts error output in the same
    // text that the failure messages print.
    const std::string command = "'" + veska + "' cancelamento-pagfor --modal --db '" + file + "' < '" + script + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads to the end of the output before pclose, so the program cannot stall on a full pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;

    for (const char* shown : {"c1) Empresa [", ">1) ( 01) Empresa", "Selecionar Todos", "Desmarcar Todos",
                              "Inverter Seleção", "e2) Vencimento final [", "m2) Executa (F9)", "g1 x 1,3 marca ou desmarca",
                              "Deseja remover o vínculo", "Processamento concluído !"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    // Each listing's rows as the person saw them, title and tick: both ticked by "Selecionar
    // Todos", both unticked by "Inverter Seleção", then only the second ticked by hand (the tick
    // lists the rows, as "g1" does); after the removal only the first is left.
    std::vector<std::string> seen;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A grid row has a title after a bar and its tick in the last bracket of the line; lines
        // without both, in that order, are passed over. From "| NF-1" and a closing "[x]" the code
        // keeps "NF-1 [x]": four characters after the bar and space, then three from the bracket.
        const size_t titulo = line.find("| NF-");
        const size_t tick = line.rfind('[');
        if (titulo != std::string::npos && tick != std::string::npos && tick > titulo)
            seen.push_back(line.substr(titulo + 2, 4) + " " + line.substr(tick, 3));
    }
    // Nine entries: four listings of two rows, then one row after the removal.
    EXPECT_EQ(seen, (std::vector<std::string>{"NF-1 [x]", "NF-2 [x]", "NF-1 [ ]", "NF-2 [ ]",  // g1, g1
                                              "NF-1 [ ]", "NF-2 [x]", "NF-1 [ ]", "NF-2 [x]",  // g1 x 2, g1
                                              "NF-1 [ ]"}))
        << out;

    // NF-2 out of its batch, with its history row; NF-1 stays.
    auto c = db::Connection::open(file);
    // Here the second item was removed, the reverse of expect_first_removed, so the indices of
    // titulos swap places.
    const auto itens = c->query("SELECT SEQUENCIAL_TITULO_PAGAR FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0][0].AsInt64(), titulos[0]);
    const auto h = c->query("SELECT SEQUENCIAL_TITULO_PAGAR FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0][0].AsInt64(), titulos[1]);
}

TEST_F(CancelamentoPagforExport, TheCommandRefusesADatabaseThatDoesNotExist) {
    host_test::ScratchDir dir;
    const std::string missing = (dir.path() / "typo.db").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db", missing}, out, err), host::kExitFailed);
    EXPECT_NE(err.str().find("veska init --db " + missing), std::string::npos) << err.str();
    // A mistyped path must not leave a new, empty database behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
    // --db without its value is a usage error, told apart from a failed run by its own exit code.
    EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--db"}, out, err), host::kExitUsage);
}

}  // namespace
