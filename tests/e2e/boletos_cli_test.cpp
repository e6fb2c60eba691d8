// veska boletos on a database file: the titles read in the order given, the plug-in's slip form
// printed to the port the setting names, and the command line's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/host/host_fixture.h"

namespace {

// Runs the command line inside the test process against a database file in a scratch directory,
// and checks the exit code, the messages, the stored numbers and the file that takes the place of
// the printer port. Setup creates the schema, one customer and two titles, then points the port
// setting into the same directory. The command and the later check each open the database by its
// path, so the check sees what the command left in the file.
class BoletosCli : public ::testing::Test {
protected:
    void SetUp() override {
        // This connection is local to the setup and is released before the command opens the file.
        auto c = db::Connection::open(database());
        host::install_schema(*c);
        c->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (5, 'AURORA', '1')");
        for (int key : {31, 32})
            c->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO,"
                       " VALOR, SITUACAO) VALUES (:1, 5, 'T' || :1, 10, 'A')",
                       {Variant(key)});
        // The last argument replaces a value already in the environment. The setting holds for the
        // whole process, so TearDown removes it again.
        setenv("VESKA_PRINTER_PORT", port().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VESKA_PRINTER_PORT");
        person.verify();
    }
    std::string database() const { return (dir.path() / "veska.db").string(); }
    std::string port() const { return (dir.path() / "lp0").string(); }
    // Joins both output streams, so a message is found whichever one it was written to.
    int run(std::vector<std::string> args, std::string& out) {
        std::ostringstream o, e;
        const int rc = host::run_cli(args, o, e);
        out = o.str() + e.str();
        return rc;
    }
    // Lists the titles as key=number; a title without a number shows nothing after the sign. The
    // sort is on text, which agrees with the keys as both have two digits.
    std::string state() {
        auto c = db::Connection::open(database());
        std::string s;
        for (const auto& row : c->query("SELECT SEQUENCIAL_TITULO_RECEBER || '=' || NUMERO_TITULO_BANCO FROM"
                                        " VESKA_FIN.TITULO_RECEBER ORDER BY 1"))
            s += row[0].AsString() + " ";
        return s;
    }

    host_test::ScratchDir dir;
    ui::ScriptedInteraction person;
    ui::InteractionScope interaction{person};
};

TEST_F(BoletosCli, PrintsTheTitlesInTheOrderGivenToThePort) {
    person.expect_print_dialog(true);
    std::string out;
    // 32 is given first and takes 70, so 31 takes 71, although the listing by key shows 31 first.
    ASSERT_EQ(run({"boletos", "real", "32", "31", "--primeiro", "70", "--db", database()}, out), 0) << out;
    EXPECT_EQ(state(), "31=71 32=70 ");
    std::ifstream in(port(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // One form feed for each of the two pages.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
    EXPECT_LT(bytes.find("T32"), bytes.find("T31"));
    EXPECT_NE(out.find("2 página(s) enviada(s) para " + port()), std::string::npos) << out;
}

TEST_F(BoletosCli, RefusesWhatItCannotRun) {
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* message;
    };
    // The first four are refused for the command line itself. The last is well formed and fails
    // only when title 99 is looked up, hence the other exit code.
    const Case cases[] = {
        {{"boletos", "itau", "31"}, host::kExitUsage, "formulário de boleto desconhecido \"itau\""},
        {{"boletos", "real"}, host::kExitUsage, "informe o formulário do boleto e ao menos um título"},
        {{"boletos", "real", "x"}, host::kExitUsage, "um título é informado pela sua chave, não \"x\""},
        {{"boletos", "real", "31", "--primeiro", "-1"}, host::kExitUsage, "--primeiro precisa do número de um boleto"},
        {{"boletos", "real", "99"}, host::kExitFailed, "Título a receber 99 não encontrado"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Each case gets a valid database, so the refusal can only come from the arguments under
        // test.
        args.insert(args.end(), {"--db", database()});
        std::string out;
        EXPECT_EQ(run(args, out), c.rc) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    // Title 31 exists and was named in two of the refused commands, yet no number was given out.
    EXPECT_EQ(state(), "31= 32= ");
}

}  // namespace
