// `veska demo` end to end: the demo's batch goes through the plug-in's remittance operation for
// bank 341, the simulated bank answers, and the plug-in's return operation reads both answers;
// the test reads the folder, the database and the result tables that the run printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "host/Cli.h"
#include "host/demo/DemoData.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;
using Row = std::map<std::string, std::string>;

// Runs the command in-process, so its exit code and text can be checked without a child process.
// GoogleTest builds a new fixture for each test, so neither test sees the other's scratch folder.
class Demo : public ::testing::Test {
protected:
    // The arguments leave out the program's name. `out` is replaced on each call by the standard
    // output followed by the error output, so one search finds results and refusals alike, though
    // not the order in which the two streams were written.
    int run(const std::vector<std::string>& args, std::string& out) {
        std::ostringstream o, e;
        const int rc = host::run_cli(args, o, e);
        out = o.str() + e.str();
        return rc;
    }
    host_test::ScratchDir scratch;
};

// The rows of the result table printed after the caption, each cell under its column's header.
std::vector<Row> printed_table(const std::string& out, const std::string& caption) {
    // The line feed after the caption makes the match cover the whole caption, so one that merely
    // begins with the same words is passed over. A caption that was never printed gives no rows,
    // and the comparison with the expected rows then fails.
    const size_t shown = out.find("legenda: " + caption + "\n");
    if (shown == std::string::npos) return {};
    std::istringstream in(out.substr(shown));
    std::string line, header;
    // `rfind` at position 0 is a starts-with test: it skips the lines between the caption and the
    // header, such as TipoRetorno and the button's state.
    while (std::getline(in, line) && line.rfind("  ID", 0) != 0) {}
    header = line;
    std::vector<std::pair<std::string, size_t>> columns;
    std::istringstream names(header);
    // Each name's search starts one past the previous column's start, so a later column cannot be
    // placed on or before an earlier one. Names are split at blanks, so a header has to be a
    // single word, as "IR1-IR5" is.
    for (std::string name; names >> name;) columns.emplace_back(name, header.find(name, columns.empty() ? 0 : columns.back().second + 1));
    std::vector<Row> rows;
    // A blank line ends the table, which keeps the text printed after it out of the rows.
    while (std::getline(in, line) && !line.empty()) {
        Row row;
        for (size_t i = 0; i < columns.size(); ++i) {
            // A cell runs from its header's offset to the next header's, and the last one to the
            // end of the line. With headers at 2 and 6, the first cell is the 4 bytes from 2,
            // trimmed. A line that ends before the column gives an empty cell, where `substr`
            // would throw.
            const size_t from = columns[i].second;
            const size_t to = i + 1 < columns.size() ? columns[i + 1].second : std::string::npos;
            row[columns[i].first] = from < line.size() ? Trim(line.substr(from, to == std::string::npos ? to : to - from)) : "";
        }
        rows.push_back(row);
    }
    return rows;
}

// Keeps the named columns, so columns the test does not name can change without failing it. A
// named column that is absent becomes "<missing>", which shows up in the comparison's message,
// where `at` alone would throw.
std::vector<Row> only(const std::vector<Row>& rows, const std::vector<std::string>& columns) {
    std::vector<Row> out;
    for (const Row& r : rows) {
        Row o;
        for (const std::string& c : columns) o[c] = r.count(c) ? r.at(c) : "<missing>";
        out.push_back(o);
    }
    return out;
}

TEST_F(Demo, RunsTheRoadFromTheTitlesToThePaymentConfirmation) {
    const fs::path dir = scratch.path() / "demo";
    std::string out;
    ASSERT_EQ(run({"demo", "--dir", dir.string()}, out), 0) << out;

    // The name carries today's day and month, so it is computed here: on 19 December it is
    // PG191200.
    const std::string name = "PG" + FormatDateTime("ddmm", Date()) + "00";
    EXPECT_NE(out.find("[Informação] Arquivo " + (dir / name).string() + ".REM gerado !"), std::string::npos) << out;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    // `directory_iterator` gives no fixed order, so the names are sorted. In byte order
    // ".veska-demo" comes first, ".REM" precedes "_AGENDAMENTO" and the lower-case "veska.db"
    // comes last.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".veska-demo", name + ".REM", name + "_AGENDAMENTO.RET",
                                               name + "_PAGAMENTO.RET", "veska.db"}));

    // The database is opened again from the file, so these values are what the run left on disk
    // and not what it held in memory.
    auto c = db::Connection::open((dir / "veska.db").string());
    const auto batch = c->query(
        "SELECT P.SITUACAO, P.NOME_ARQUIVO, R.SEQUENCIAL_PAGA_ELETRONICO FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
        " JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO R ON R.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE P.CODIGO_EMPRESA = 1");
    // Must stop the test here, since the lines below index the first row.
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0][0].AsString(), "E");
    EXPECT_EQ(batch[0][1].AsString(), name);
    EXPECT_EQ(batch[0][2].AsInteger(), 1);

    // The rows answer the titles by their keys 1 to 4, in the file's order: the credit (01), the
    // slip (31, whose J-52 takes ID 3), then the two transfers (41), of which the bank refused
    // the second.
    const std::string paid = FormatDateTime("dd/mm/yyyy", host::demo::demo_payment_date(Date()));
    // These are the columns compared in both tables; AGENDAMENTO and DATA_PAGAMENTO are among them
    // because they tell a scheduled item from a refused or a paid one.
    const std::vector<std::string> columns = {"ID", "SITUACAO", "AGENDAMENTO", "NUMERO_TITULO",
                                              "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "IR1-IR5"};
    EXPECT_NE(out.find("legenda: Confirmação de Agendamento\n  TipoRetorno: 1\n"
                       "  botão \"Processa Retorno\": habilitado\n"),
              std::string::npos) << out;
    // The refused transfer keeps its row and amount but has no AGENDAMENTO and no payment date,
    // and its code is AG where the accepted ones have BD.
    EXPECT_EQ(only(printed_table(out, "Confirmação de Agendamento"), columns),
              (std::vector<Row>{
                  {{"ID", "1"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"NUMERO_TITULO", "1"},
                   {"VALOR_PAGAMENTO", "1.250,00"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "BD"}},
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"NUMERO_TITULO", "4"},
                   {"VALOR_PAGAMENTO", "2.199,99"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "BD"}},
                  {{"ID", "4"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", "1"}, {"NUMERO_TITULO", "2"},
                   {"VALOR_PAGAMENTO", "3.480,90"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "BD"}},
                  {{"ID", "5"}, {"SITUACAO", "REJEITADO"}, {"AGENDAMENTO", ""}, {"NUMERO_TITULO", "3"},
                   {"VALOR_PAGAMENTO", "850,00"}, {"DATA_PAGAMENTO", ""}, {"IR1-IR5", "AG"}},
              }))
        << out;
    EXPECT_NE(out.find("legenda: Confirmação de Pagamentos\n  TipoRetorno: 0\n"
                       "  botão \"Processa Retorno\": habilitado\n"),
              std::string::npos) << out;
    // Title 3 has no row here, as the bank refused it at scheduling and so never paid it. The paid
    // rows carry 00, and their AGENDAMENTO is blank.
    EXPECT_EQ(only(printed_table(out, "Confirmação de Pagamentos"), columns),
              (std::vector<Row>{
                  {{"ID", "1"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", ""}, {"NUMERO_TITULO", "1"},
                   {"VALOR_PAGAMENTO", "1.250,00"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "00"}},
                  {{"ID", "2"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", ""}, {"NUMERO_TITULO", "4"},
                   {"VALOR_PAGAMENTO", "2.199,99"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "00"}},
                  {{"ID", "4"}, {"SITUACAO", "OK"}, {"AGENDAMENTO", ""}, {"NUMERO_TITULO", "2"},
                   {"VALOR_PAGAMENTO", "3.480,90"}, {"DATA_PAGAMENTO", paid}, {"IR1-IR5", "00"}},
              }))
        << out;
}

// A run empties only a folder an earlier run made; it never removes files of a folder of
// other files.
TEST_F(Demo, StartsAfreshInItsOwnFolderOnly) {
    const fs::path dir = scratch.path() / "demo";
    std::string out;
    ASSERT_EQ(run({"demo", "--dir", dir.string()}, out), 0) << out;
    // The planted file must be gone after the second run, which shows that the folder was emptied
    // and not just written into again.
    scratch.write("demo/PG010100.REM", "left by an earlier run");
    ASSERT_EQ(run({"demo", "--dir", dir.string()}, out), 0) << out;
    EXPECT_FALSE(fs::exists(dir / "PG010100.REM"));
    // The sequence is 1 again, as after a single run, so the second run did not count on from the
    // first one's database.
    EXPECT_NE(out.find("a sequência de remessa da conta agora é 1\n"), std::string::npos) << out;

    // Here the folder was not made by a run: the command has to fail with 1 and leave the file
    // where it is. A path that names a file is refused with 1 as well, under its own message.
    const fs::path other = scratch.path() / "other";
    fs::create_directory(other);
    scratch.write("other/notes.txt", "mine");
    EXPECT_EQ(run({"demo", "--dir", other.string()}, out), 1);
    EXPECT_NE(out.find("tem arquivos que não são da demonstração"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(other / "notes.txt"));
    EXPECT_EQ(run({"demo", "--dir", (other / "notes.txt").string()}, out), 1);
    EXPECT_NE(out.find("é um arquivo, não uma pasta"), std::string::npos) << out;

    // Usage errors, a `--dir` without its value and a stray argument, end with 2, apart from the 1
    // of a refused folder.
    EXPECT_EQ(run({"demo", "--dir"}, out), 2);
    EXPECT_EQ(run({"demo", "extra"}, out), 2);
}

}  // namespace
