// The duplicata operation as the host calls it: through the loaded plug-in, with the host's
// invoice screen by reference; the print file reaches the printer port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "host/api/InvoiceScreen.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/textprint/PrinterPort.h"
#include "platform/ui/ScriptedInteraction.h"

namespace fs = std::filesystem;

namespace {

// Follows one title from the invoice to the printer: invoice 77 is tied to title 11 of client 5,
// and the title starts as 'G'.
TEST(DuplicataExports, KolmarWritesThePrintFileAndFlagsTheTitle) {
    auto connection = db::Connection::open(":memory:");
    host::install_schema(*connection);
    host::StoredPackages packages(*connection);
    connection->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (5, 'AURORA', 'SANTOS', 'SP')");
    connection->execute("INSERT INTO VESKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_CLIENTE) VALUES (100, 77, 5)");
    connection->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR,"
                        " SITUACAO_DUPLICATA) VALUES (11, 5, 99.9, 'G')");
    connection->execute("INSERT INTO VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (11, 100)");
    // The selection for this layout is stored under key 0 and holds the invoice's sequence, 100;
    // the Vesturo test uses key 2 and the title's own.
    connection->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 100)");

    host::InvoiceScreen screen(nullptr);
    // The inner joins lead from the invoice through the relation to the title and its client, so
    // the relation row inserted above is needed for any row to come out. The closing `1 = 1` lets
    // further conditions be added with AND.
    screen.duplicata_sql =
        "select t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo, t.data_vencimento, t.valor,"
        " nf.nota_saida, c.razao_social, c.endereco, c.cep, c.cgc, c.inscricao_estadual, c.cidade descricao, c.uf"
        " from VESKA_MAT.NOTA_SAIDA nf"
        " join VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER r on r.sequencial_nota_saida = nf.sequencial_nota_saida"
        " join VESKA_FIN.TITULO_RECEBER t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        " join VESKA_FIN.CLIENTE c on c.codigo_cliente = t.codigo_cliente where 1 = 1";
    // The export takes the address of a screen pointer, so the pointer needs a variable of its own
    // that outlives the call.
    host::InvoiceScreen* screen_ref = &screen;

    // The process number in the name keeps test processes running at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("e2e-dup-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    // Dup.txt is looked for in this folder after the call, so the working directory, which is
    // shared by the whole process, has to point here before the export runs.
    fs::current_path(folder);
    textprint::RecordingPortSink port;
    textprint::PortSinkScope scope(port);
    {
        // The inner block ends the session before the file, the port and the database are
        // examined.
        host::PluginSession session(*connection, "brevant", {});
        session.call<void(host::InvoiceScreen**)>("ex_impressao_duplicata_kolmar", &screen_ref);
        session.close();
    }
    // The old directory is restored before the folder is deleted, so the process is not left in a
    // directory that no longer exists. The size has to be read before the deletion too.
    fs::current_path(previous);
    const auto size = fs::file_size(folder / "Dup.txt");
    fs::remove_all(folder);

    ASSERT_EQ(port.sent.size(), 1u);
    // Equal sizes show that the port received as many bytes as the file holds.
    EXPECT_EQ(port.sent[0].bytes.size(), size);
    // Invoice 77 is printed in six digits, and 99.9 is spelled out as ninety-nine reais and ninety
    // centavos.
    EXPECT_NE(port.sent[0].bytes.find("000077"), std::string::npos);
    EXPECT_NE(port.sent[0].bytes.find("NOVENTA E NOVE REAIS E NOVENTA CENTAVOS"), std::string::npos);
    EXPECT_EQ(connection->query("SELECT SITUACAO_DUPLICATA FROM VESKA_FIN.TITULO_RECEBER")[0][0].AsString(), "I");
}

}  // namespace

namespace {

// Needs no invoice rows and no `duplicata_sql`: the title itself is selected, under key 2.
TEST(DuplicataExports, VesturoPrintsAJobPerConfirmedTitle) {
    auto connection = db::Connection::open(":memory:");
    host::install_schema(*connection);
    host::StoredPackages packages(*connection);
    connection->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA) VALUES"
                        " (5, 'AURORA', '44555666000107', 'J')");
    connection->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO,"
                        " DATA_EMISSAO, DATA_VENCIMENTO, VALOR, SITUACAO_DUPLICATA) VALUES (11, 5, 'D11',"
                        " TO_DATE('08/02/2026', 'DD/MM/YYYY'), TO_DATE('10/03/2026', 'DD/MM/YYYY'), 80, 'G')");
    connection->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 11)");
    ui::ScriptedInteraction person;
    ui::InteractionScope interaction(person);
    // The answers are scripted before the session opens: "2%" for the input, then a confirmed
    // print dialog. The percentage must turn up in the charge text on the page.
    person.expect_input(ui::Exactly(""), std::string("2%")).expect_print_dialog(true);
    textprint::RecordingPortSink port;
    textprint::PortSinkScope scope(port);
    host::InvoiceScreen screen(nullptr);
    host::InvoiceScreen* screen_ref = &screen;
    {
        host::PluginSession session(*connection, "brevant", {});
        session.call<void(host::InvoiceScreen**)>("ex_impressao_duplicata_vesturo", &screen_ref);
        session.close();
    }
    person.verify();
    ASSERT_EQ(port.sent.size(), 1u);
    // The page is read from the print component of the host's screen, which is why the screen is
    // declared outside the session's block.
    const std::string page = screen.RDPrintDup->PageText(1);
    // The client's 14 digits come out punctuated, 44555666000107 as 44.555.666/0001-07, and the
    // value 80 in words followed by asterisks.
    for (const char* text : {"APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2% AO MES", "44.555.666/0001-07", "OITENTA REAIS ***"})
        EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
    EXPECT_EQ(connection->query("SELECT SITUACAO_DUPLICATA FROM VESKA_FIN.TITULO_RECEBER")[0][0].AsString(), "I");
}

}  // namespace
