// Duplicatas written into Dup.txt: 36 lines each in condensed mode, the closing line, the file's
// bytes sent to the printer port unchanged, and the titles moved from 'G' to 'I'.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "banking/U_Impressao_Duplicata_Kolmar.h"
#include "frame/Library.h"
#include "host/api/InvoiceScreen.h"
#include "platform/core/Exceptions.h"
#include "platform/textprint/PrinterPort.h"
#include "tests/frame/FrameSession.h"

namespace fs = std::filesystem;

namespace {

// The host's queries: its duplicata rows of the chosen invoices; its count of a shipment's
// commission orders (here: invoices of the shipment above 1.000,00); its rows built from the
// invoice totals.
const char* kBaseSql =
    "select t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo, t.data_vencimento, t.valor,"
    " nf.nota_saida, c.razao_social, c.endereco, c.cep, c.cgc, c.inscricao_estadual, c.cidade descricao, c.uf"
    " from VESKA_MAT.NOTA_SAIDA nf"
    " join VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER r on r.sequencial_nota_saida = nf.sequencial_nota_saida"
    " join VESKA_FIN.TITULO_RECEBER t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
    " join VESKA_FIN.CLIENTE c on c.codigo_cliente = t.codigo_cliente\r\nwhere 1 = 1";
// With the rows of SetUp, shipment 9 counts 1: invoice 101 is worth 2.500,00 and invoice 100 only
// 500,00. Moving invoice 101 to another shipment brings the count to 0.
const char* kCountSql =
    "SELECT COUNT(*) QUANTIDADE FROM VESKA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
    " AND VALOR_TOTAL > 1000";
// The aliases give the column names of the query above, so the same lines can be printed from
// either one. There is no title behind these rows: the key is 0, the number is made from the
// invoice (T124), and the leaving date serves as both issue and due date.
const char* kTotalsSql =
    "select 0 sequencial_titulo_receber, nf.data_saida data_emissao, 'T' || nf.nota_saida numero_titulo,"
    " nf.data_saida data_vencimento, nf.valor_total valor, nf.nota_saida, c.razao_social, c.endereco, c.cep,"
    " c.cgc, c.inscricao_estadual, c.cidade descricao, c.uf"
    " from VESKA_MAT.NOTA_SAIDA nf join VESKA_FIN.CLIENTE c on c.codigo_cliente = nf.codigo_cliente\r\nwhere 1 = 1";

// The bytes are not converted, so accented letters are expected in code page 1252, such as \xc3
// for Ã. Empty lines are kept, because the position of a line in the form is part of what is
// tested.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(at, bytes.size()) << "the file ends with a line end";
    return lines;
}

// One customer, two invoices and three titles are set up, with the working directory moved to a
// folder of the test's own, where Dup.txt appears. A test chooses invoices, runs the export, then
// reads the file, the recorded port job and the titles' flags.
class DuplicataKolmar : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        attach();
        // The process number keeps test processes that run side by side out of each other's
        // Dup.txt. Clearing the folder first removes what an earlier process with the same number
        // may have left.
        folder = fs::temp_directory_path() / ("dup-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        previous = fs::current_path();
        fs::current_path(folder);
        connection->execute(
            "INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, CEP, CIDADE, UF,"
            " INSCRICAO_ESTADUAL) VALUES (5, 'MERCEARIA AURORA', '44.555.666/0001-07', 'RUA A, 1', '13560-000',"
            " ' SÃO CARLOS', 'SP', '123.456')");
        // Only invoice 101 passes the limit of 1.000,00 in the count query, so it alone decides
        // whether shipment 9 has commission orders.
        for (auto [seq, nota, total] : {std::tuple{100, 123, 500.0}, {101, 124, 2500.0}})
            connection->execute(
                "INSERT INTO VESKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, DATA_SAIDA, CODIGO_CLIENTE,"
                " SEQUENCIAL_ROMANEIO, VALOR_TOTAL) VALUES (:1, :2, TO_DATE('08/02/2026', 'DD/MM/YYYY'), 5, 9, :3)",
                {Variant(seq), Variant(nota), Variant(total)});
        // Title 12 is already 'I', to show that a printed title is printed again. The amount of
        // title 11 is long enough in words to run on to a second line.
        for (auto [key, valor, situacao] : {std::tuple{11, 1234567.89, "G"}, {12, 250.0, "I"}, {13, 10.0, "G"}})
            connection->execute(
                "INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO,"
                " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SITUACAO_DUPLICATA) VALUES (:1, 5, 'D' || :1,"
                " TO_DATE('08/02/2026', 'DD/MM/YYYY'), TO_DATE('10/03/2026', 'DD/MM/YYYY'), :2, :3)",
                {Variant(key), Variant(valor), Variant(situacao)});
        // Title 11 belongs to invoice 100; titles 12 and 13 share invoice 101, so choosing both
        // invoices gives three duplicatas.
        connection->execute(
            "INSERT INTO VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)"
            " VALUES (11, 100), (12, 101), (13, 101)");
        screen = std::make_unique<host::InvoiceScreen>(nullptr);
        screen->duplicata_sql = kBaseSql;
        screen->Q_Pedidos_Comissao->SQL.SetText(kCountSql);
        screen->Q_Duplicata_Total_Nota->SQL.SetText(kTotalsSql);
        TMemTable& notas = *screen->Q_Nota_Saida;
        notas.Open();
        notas.Append();
        // This row supplies shipment 9 to the count query, whichever invoices the test chooses.
        notas.FieldByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(100);
        notas.FieldByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(9);
        notas.Post();
    }
    void TearDown() override {
        screen.reset();
        // The working directory goes back before the folder is removed, since some systems refuse
        // to delete the current directory.
        fs::current_path(previous);
        fs::remove_all(folder);
        FrameSession::TearDown();
    }

    // Replaces the earlier choice instead of adding to it, so a test can choose again between two
    // runs. The chosen invoices are the rows with CHAVE 0.
    void choose(std::initializer_list<int> invoices) {
        connection->execute("DELETE FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0");
        for (int n : invoices) connection->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)", {Variant(n)});
    }
    void run() {
        host::InvoiceScreen* F = screen.get();
        frame::run_export([&] { ImprimeDuplicataKolmar(F); });
    }
    std::string file() const {
        std::ifstream in(folder / "Dup.txt", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Reads the first row directly, so the title must exist.
    std::string situacao(int key) {
        return connection
            ->query("SELECT SITUACAO_DUPLICATA FROM VESKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                    {Variant(key)})[0][0]
            .AsString();
    }

    fs::path folder, previous;
    std::unique_ptr<host::InvoiceScreen> screen;
    // The port is declared before the scope that refers to it: members are destroyed in reverse
    // order, so the scope ends while the port still exists.
    textprint::RecordingPortSink port;
    textprint::PortSinkScope port_scope{port};
};

TEST_F(DuplicataKolmar, WritesEachDuplicataAsItsFormsLinesAndFlagsItsTitle) {
    // The invoices are given in descending order, yet 123 must come out before 124.
    choose({101, 100});
    run();
    const std::string bytes = file();
    const auto lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 3u * 36 + 1);  // three titles of the two invoices, then the closing line
    const std::string m(47, ' ');
    // The first duplicata: invoice 123, ordered by the invoice number.
    const std::pair<int, std::string> first[] = {
        {1, "\x1b\x0f"},
        {2, ""},
        {6, std::string(90, ' ') + "08/02/2026"},
        {10, std::string(38, ' ') + "000123" + std::string(17, ' ') + "1.234.567,89" + std::string(17, ' ') + "D11" +
                 std::string(9, ' ') + "10/03/2026"},
        {16, ""},
        {17, m + "MERCEARIA AURORA"},
        {18, m + "RUA A, 1"},
        {19, m + "S\xc3O CARLOS" + std::string(54, ' ') + "SP"},
        {20, m + " S\xc3O CARLOS - SP" + std::string(43, ' ') + "13560-000"},
        {21, m + "RUA A, 1"},
        {22, m + "44.555.666/0001-07" + std::string(43, ' ') + "123.456"},
        // The words of 1.234.567,89 are 100 characters: 90 on line 25, 10 on line 26, line 27
        // blank after its margin; only a to z are upper-cased.
        {25, m + "UM MILH\xe3O DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NO"},
        {26, m + "VE CENTAVOS"},
        {27, m},
        {28, ""},
        {36, ""},
    };
    // The pairs count the form's lines from 1, the vector from 0.
    for (const auto& [line, text] : first) EXPECT_EQ(lines[static_cast<size_t>(line - 1)], text) << "line " << line;
    EXPECT_EQ(lines[36], "\x1b\x0f");
    EXPECT_EQ(lines[72], "\x1b\x0f");
    // The second duplicata starts at index 36, so index 45 is its tenth line; the invoice number
    // is padded with zeros to six digits.
    EXPECT_EQ(lines[36 + 9].substr(38, 6), "000124");
    EXPECT_EQ(lines.back(), "\x1b\x12");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(situacao(12), "I");  // printed before: printed again, stays 'I'
    EXPECT_EQ(situacao(13), "I");
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(port.sent[0].bytes, bytes);
    // The screen's work strings keep the last duplicata's words.
    EXPECT_EQ(screen->extenso_linha[0], "DEZ REAIS");
}

TEST_F(DuplicataKolmar, WithoutRowsAShipmentWithCommissionOrdersPrintsFromTheInvoiceTotals) {
    choose({999});  // no duplicata of the chosen invoices
    // Shipment 9 keeps only invoice 100, worth 500,00. The count is 0, the invoice totals are not
    // used, and the file holds nothing but its closing line.
    connection->execute("UPDATE VESKA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    run();  // shipment 9 has no commission orders now
    EXPECT_EQ(lines_of(file()), std::vector<std::string>{"\x1b\x12"});
    EXPECT_EQ(port.sent.size(), 1u);  // the copy still runs
    EXPECT_EQ(screen->duplicata_sql, kBaseSql);

    connection->execute("UPDATE VESKA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9");
    choose({101});
    // Without these links the duplicata query finds nothing for invoice 101, while the count for
    // shipment 9 is 1 again, so the row comes from the invoice totals.
    connection->execute("DELETE FROM VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    run();
    const auto lines = lines_of(file());
    // One duplicata of 36 lines and the closing line.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[9].substr(38), "000124" + std::string(17, ' ') + "2.500,00" + std::string(17, ' ') + "T124" +
                                       std::string(9, ' ') + "08/02/2026");
    EXPECT_EQ(screen->Q_Duplicata_Total_Nota->SQL.Text(), screen->duplicata_sql);  // kept for later calls
}

TEST_F(DuplicataKolmar, AFileThatCannotBeWrittenEndsTheRunBeforeAnyTitle) {
    // A folder of that name blocks the file whatever rights the test runs with, which removing
    // write permission would not do for an administrator.
    fs::create_directory(folder / "Dup.txt");  // the name is taken by a folder
    choose({100});
    try {
        run();
        FAIL() << "the duplicatas were written";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message.find("Não foi possível criar o arquivo das duplicatas \""), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find("Dup.txt\": é uma pasta"), std::string::npos) << e.Message;
    }
    // The file is opened before any title is flagged, so a failure here leaves the titles as they
    // were.
    EXPECT_EQ(situacao(11), "G");
    EXPECT_TRUE(port.sent.empty());
}

}  // namespace

namespace {

// A port that cannot take the file is an error the person sees: the titles stay flagged (they
// were written) and the file stays for another copy.
class BrokenPort : public textprint::PortSink {
public:
    // Throws in place of returning, so the run fails at the moment the finished file is handed to
    // the port.
    std::string send(const textprint::PortOutput&) override {
        throw EInOutError("Cannot send to the printer port \"/dev/lp9\": No such device");
    }
};

TEST_F(DuplicataKolmar, APortThatFailsIsReportedAfterTheFileIsWritten) {
    BrokenPort broken;
    // Takes the place of the fixture's recording port for this test. The broken port is declared
    // first, so it outlives the scope that uses it.
    textprint::PortSinkScope scope(broken);
    choose({100});
    EXPECT_THROW(run(), EInOutError);
    EXPECT_EQ(situacao(11), "I");
    // The file is complete, closing line included: 36 + 1.
    EXPECT_EQ(lines_of(file()).size(), 37u);
}

}  // namespace
