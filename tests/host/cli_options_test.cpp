// The options of every command as a script gives them: an option given twice is refused with
// the usage before anything is opened or created, and names that hold control or escape bytes
// are printed with those bytes made visible.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host/CommandLine.h"
#include "tests/host/host_fixture.h"

namespace {

// Runs whole command lines through host::run_cli inside the test process and judges them by exit
// code and by what reaches the two output streams. Tests mostly walk a table that pairs arguments
// with the text expected in the error stream; one part calls the option parsers directly to read
// the values they return. Databases and folders named by the arguments mostly lie in a scratch
// directory, so a test can also check what a refused command left on disk.
struct CliRun {
    int rc;
    std::string out, err;
};

// Fresh streams on each call keep one run's text out of the next one's checks; the strings are
// taken after run_cli returns, so they hold all it wrote.
CliRun veska(const host::CommandArgs& args) {
    std::ostringstream out, err;
    const int rc = host::run_cli(args, out, err);
    return {rc, out.str(), err.str()};
}

TEST(VeskaOptions, AnOptionGivenTwiceIsRefusedWithTheUsageAndNothingIsCreated) {
    host_test::ScratchDir dir;
    const std::string a = (dir.path() / "a.db").string(), b = (dir.path() / "b.db").string();
    const std::string pasta = (dir.path() / "demo").string();
    struct Case {
        host::CommandArgs args;
        std::string doubled;
    };
    // Some rows repeat the same value (--dir) or a flag without a value (--yes, --modal), so the
    // repetition alone is the error, not a conflict of values. The --db of the third row is
    // repeated with another option between.
    const std::vector<Case> cases = {
        {{"remessa", "itau", "--lote", "1", "--lote", "2", "--db", a}, "--lote"},
        {{"remessa", "itau", "--lote", "1", "--yes", "--yes", "--db", a}, "--yes"},
        {{"remessa", "itau", "--db", a, "--lote", "1", "--db", b}, "--db"},
        {{"retorno", "itau", "RET.TXT", "--db", a, "--db", b}, "--db"},
        {{"init", "--db", a, "--db", b}, "--db"},
        {{"demo", "--dir", pasta, "--dir", pasta}, "--dir"},
        {{"titulo-pagar", "--modal", "--modal", "--db", a}, "--modal"},
        {{"cancelamento-pagfor", "--db", a, "--db", a}, "--db"},
        {{"cheque", "--db", a, "--modal", "--db", b}, "--db"},
        {{"ui", "--port", "8080", "--port", "8081", "--db", a}, "--port"},
        {{"boletos", "real", "1", "--primeiro", "1", "--primeiro", "2", "--db", a}, "--primeiro"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[0] + " " + k.doubled);
        const CliRun r = veska(k.args);
        EXPECT_EQ(r.rc, host::kExitUsage);
        EXPECT_NE(r.err.find("veska " + k.args[0] + ": " + k.doubled + " foi informada mais de uma vez\nuso: veska " +
                             k.args[0]),
                  std::string::npos)
            << r.err;
    }
    // Looked at once, after all the cases: a.db, b.db and the demo folder would all appear in this
    // directory, so a single file made by any case fails here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(VeskaOptions, EachCommandsOptionsAreReadAloneAndAMissingOrUnknownOneIsAUsageError) {
    // The parsers take the arguments without the command's name. The flag stands before the layout
    // here, so a positional argument is found wherever it falls among the options.
    const host::RemessaOptions remessa = host::remessa_options({"--yes", "itau", "--lote", "7", "--db", "x.db"});
    EXPECT_EQ(remessa.layout, "itau");
    EXPECT_EQ(remessa.lote, 7);
    EXPECT_TRUE(remessa.yes);
    EXPECT_EQ(remessa.database, "x.db");
    const host::BoletoOptions boletos = host::boleto_options({"real", "3", "4", "--primeiro", "10"});
    EXPECT_EQ(boletos.keys, (std::vector<long long>{3, 4}));
    EXPECT_EQ(boletos.primeiro, 10);
    // Port 0 is what the caller sees when --port is absent; a port typed by the user has to lie
    // from 1 to 65535.
    EXPECT_EQ(host::ui_options({"--open"}).port, 0);
    struct Case {
        host::CommandArgs args;
        std::string message;
    };
    for (const Case& k : std::vector<Case>{
             {{"remessa", "itau", "--lote"}, "--lote precisa de um valor"},
             {{"remessa", "itau"}, "--lote é obrigatório"},
             {{"remessa", "itau", "--lote", "1", "--lotes", "2"}, "opção desconhecida \"--lotes\""},
             {{"remessa", "itau", "--lote", "0"}, "--lote precisa do número de um lote, não \"0\""},
             {{"init", "x.db"}, "argumento inesperado \"x.db\""},
             {{"ui", "--port", "70000"}, "--port precisa do número de uma porta (de 1 a 65535), não \"70000\""},
         }) {
        const CliRun r = veska(k.args);
        EXPECT_EQ(r.rc, host::kExitUsage) << k.message;
        // The leading colon and the usage right after pin the message from both ends, so extra
        // words around it fail the test, while the command's name before the colon stays free.
        EXPECT_NE(r.err.find(": " + k.message + "\nuso: "), std::string::npos) << r.err;
    }
}

TEST(VeskaOptions, NamesWithControlOrEscapeBytesArePrintedEscaped) {
    host_test::ScratchDir dir;
    const std::string db = dir.write("veska.db", "").string();
    struct Case {
        host::CommandArgs args;
        std::string shown;
    };
    // A hex escape in a C++ literal takes every hex digit that follows, so "a\x1b" is split from
    // "b.db"; joined, the b would become part of the escape. The doubled backslashes in the
    // expected texts are the visible characters printed in place of the byte.
    const std::vector<Case> cases = {
        {{"remessa", "it\x1b[31mau", "--lote", "1"}, "leiaute de remessa desconhecido \"it\\x1B[31mau\""},
        {{"retorno", "itau", "RET\x1b]0;x\x07\n.TXT", "--db", db}, "arquivo de retorno \"RET\\x1B]0;x\\x07\\x0A.TXT\" não encontrado"},
        {{"boletos", "re\tal", "1"}, "formulário de boleto desconhecido \"re\\x09al\""},
        {{"remessa", "itau", "--lote", "1", "--db", "a\x1b" "b.db"}, "o banco de dados a\\x1Bb.db não existe"},
        {{"\x1b[2Jveska"}, "veska: comando desconhecido \"\\x1B[2Jveska\""},
        {{"init", "--db\x1b"}, "opção desconhecida \"--db\\x1B\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        const CliRun r = veska(k.args);
        EXPECT_NE(r.err.find(k.shown), std::string::npos) << r.err;
        // The whole error text is searched, so a name repeated raw elsewhere in the output also
        // fails.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.err.find('\x07'), std::string::npos);
    }
    // Line breaks of a finished text pass through unchanged, unlike a newline inside a file name,
    // which the retorno case above expects as \x0A.
    EXPECT_EQ(host::terminal_text("linha 1\r\nlinha\x1b 2\n"), "linha 1\r\nlinha\\x1B 2\n");

    // The name of the file init creates, printed back.
    const std::string made = (dir.path() / "novo\x1b[2J.db").string();
    const CliRun init = veska({"init", "--db", made});
    EXPECT_EQ(init.rc, 0) << init.err;
    EXPECT_NE(init.out.find("novo\\x1B[2J.db: "), std::string::npos) << init.out;
    EXPECT_EQ(init.out.find('\x1b'), std::string::npos);
}

TEST(VeskaOptions, TheListOfPayablesOpensOnlyADatabaseThatExists) {
    host_test::ScratchDir dir;
    const std::string missing = (dir.path() / "falta.db").string();
    const std::string empty = dir.write("vazio.db", "").string();
    const CliRun a = veska({"titulo-pagar", "--db", missing});
    EXPECT_NE(a.rc, 0);
    EXPECT_NE(a.err.find("não existe (crie-o com veska init --db"), std::string::npos) << a.err;
    // A refused listing must not leave a new file behind at the mistyped path.
    EXPECT_FALSE(std::filesystem::exists(missing));
    const CliRun b = veska({"titulo-pagar", "--db", empty});
    EXPECT_NE(b.rc, 0);
    EXPECT_NE(b.err.find("está vazio"), std::string::npos) << b.err;
    // Still zero bytes: the command may not turn an empty file into a database while finding out
    // that it is empty.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

}  // namespace
