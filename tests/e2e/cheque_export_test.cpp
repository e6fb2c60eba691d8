// The cheque printing screen as the host opens it: through the loaded plug-in, modal, with the
// cheques not printed yet in its work table, which is gone once the screen closes; and through
// `veska cheque` at the terminal, worked by its prompts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Cli.h"
#include "platform/ui/TerminalInteraction.h"
#include "tests/fixtures/banking.h"
#include "tests/host/host_fixture.h"

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"

namespace {

TEST(ChequeExport, OpensTheScreenModalWithTheChequesNotPrinted) {
    std::shared_ptr<db::Connection> connection = db::Connection::open(":memory:");
    host::install_schema(*connection);
    host::StoredPackages packages(*connection);
    for (const char* documento : {"-", "-", "15"})
        connection->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, DATA)"
                            " VALUES ((SELECT COUNT(*) + 1 FROM VESKA_FIN.MOVIMENTO_BANCARIO), 1, 'CHE', :1, 10, 46010)",
                            {Variant(documento)});
    ui::ScriptedInteraction person;
    ui::InteractionScope scope(person);
    std::string caption;
    long rows = -1;
    person.expect_modal("F_Impressao_Cheque_Dravine", [&](TForm& form) {
        caption = form.Caption;
        rows = static_cast<long>(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE")[0][0].AsInt64());
        form.Close();
    });
    host::PluginSession session(*connection, "brevant", {});
    session.call<void(void*, bool)>("ex_impressao_cheque_dravine", nullptr, true);
    session.close();
    person.verify();
    EXPECT_EQ(caption, "Impressão dos Cheques");
    EXPECT_EQ(rows, 2);
    // The opening's queue went with it.
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE")[0][0].AsInt64(), 0);
}

// Bank 341 with a one-cheque layout, its account 98765 of agency 1234, and two cheques to print.
void fill(db::Connection& c) {
    host::install_schema(c);
    fixtures::add_company(c, {});
    fixtures::add_bank(c, {.codigo_banco = 341, .nome = "Banco Teste"});
    c.execute("UPDATE VESKA_FIN.BANCO SET QUANTIDADE_LINHAS = 12, LARGURA = 80, QUANTIDADE_CHEQUES = 1,"
              " LINHA_VALOR = 2, COLUNA_VALOR = 50, LINHA_EXTENSO1 = 4, COLUNA_EXTENSO1 = 5, LINHA_EXTENSO2 = 5,"
              " COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 7, COLUNA_NOMINAL = 8, LINHA_DATA = 9, COLUNA_DATA = 30,"
              " LINHA_ANO = 9, COLUNA_ANO = 62 WHERE CODIGO_BANCO = 341");
    const int64_t conta = fixtures::add_account(c, {.codigo_banco = 341});
    int key = 0;
    for (auto [nominal, valor] : {std::pair{"Ana Souza", 1234.5}, {"Bia Lima", 10.0}})
        c.execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                  " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, NOMINAL, VALOR, IMPRIME_RECIBO, CODIGO_EMPRESA)"
                  " VALUES (:1, :2, 'CHE', '-', 46010, :3, :4, 1, 1)",
                  {Variant(++key), Variant::FromInt64(conta), Variant(nominal), Variant(valor)});
}

TEST(ChequeCommand, APersonSetsTheAccountByThePromptsAndPrints) {
    host_test::ScratchDir dir;
    const std::string file = (dir.path() / "veska.db").string();
    const std::string port = (dir.path() / "lp0").string();
    fill(*db::Connection::open(file));
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    // The person: bank, agency and account by their names, the first and last forms by number
    // of their prompts, the queue shown and read, the second cheque chosen for its receipt and
    // the receipt seen, then the cheques printed, nothing else, and out.
    std::istringstream in(
        "Banco=341\n"
        "Agência=1234\n"
        "Conta=98765\n"
        "e4\n101\n"
        "e5\n102\n"
        "Executa a consulta\n"
        "g1\n"
        "g1 2\n"
        "Recibo\n"
        "Visualiza\n"
        "OK\n"  // the print dialog
        "Sair\n"
        "Cheque\n"
        "Sim\n"  // print the cheques
        "OK\n"  // the printer dialog
        "Não\nNão\nNão\n"
        "Sair\n");
    std::ostringstream terminal_out, out, err;
    ui::TerminalInteraction terminal(in, terminal_out);
    ui::InteractionScope scope(terminal);
    const int rc = host::run_cli({"cheque", "--modal", "--db", file}, out, err);
    ::unsetenv("VESKA_PRINTER_PORT");
    const std::string screen = terminal_out.str();
    ASSERT_EQ(rc, host::kExitDone) << err.str() << screen;

    // The names the prompts found, and the next number proposed after the run.
    EXPECT_NE(screen.find("Banco Teste"), std::string::npos) << screen;
    EXPECT_NE(screen.find("e1) Banco [341]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("e4) Inicial [103]"), std::string::npos) << screen;
    // The queue as the grid shows it, money in its format, and the row chosen for the receipt.
    for (const char* row : {"    # | Documento | Nominal   | Valor\n", "  > 1 | -         | Ana Souza | 1.234,50\n",
                            "    2 | -         | Bia Lima  |    10,00\n", "  >*2 | -         | Bia Lima  |    10,00\n"})
        EXPECT_NE(screen.find(row), std::string::npos) << row << " in\n" << screen;
    // The receipt of the chosen cheque alone.
    const size_t preview = screen.find("(visualização) ==");
    ASSERT_NE(preview, std::string::npos) << screen;
    const std::string receipt = screen.substr(preview, screen.find("Arquivo da visualização", preview) - preview);
    EXPECT_NE(receipt.find("R E C I B O"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("Bia Lima"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("DEZ REAIS"), std::string::npos) << receipt;
    EXPECT_EQ(receipt.find("Ana Souza"), std::string::npos) << receipt;
    std::ifstream printed(port, std::ios::binary);
    std::stringstream bytes;
    bytes << printed.rdbuf();
    EXPECT_NE(bytes.str().find("Ana Souza"), std::string::npos) << bytes.str();
    EXPECT_NE(bytes.str().find("Bia Lima"), std::string::npos) << bytes.str();
    EXPECT_NE(bytes.str().find("(1.234,50)"), std::string::npos) << bytes.str();
    auto c = db::Connection::open(file);
    const auto rows = c->query("SELECT DOCUMENTO FROM VESKA_FIN.MOVIMENTO_BANCARIO ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].AsString(), "101");
    EXPECT_EQ(rows[1][0].AsString(), "102");
}

TEST(ChequeCommand, RefusesADatabaseThatDoesNotExist) {
    host_test::ScratchDir dir;
    const std::string missing = (dir.path() / "typo.db").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"cheque", "--db", missing}, out, err), host::kExitFailed);
    EXPECT_NE(err.str().find("veska init --db " + missing), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
