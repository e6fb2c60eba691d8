// The boleto operations as the host calls them: through the loaded plug-in, with the host's
// dataset of receivable titles (read from its database) and its text printer by reference.
#include <gtest/gtest.h>

#include "host/BoletoPrinting.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/ScriptedInteraction.h"

namespace {

// Calls the plug-in's boleto operations by name against an in-memory database and checks what was
// printed and what was written back to the titles. The first test follows two titles from the
// host's dataset to their numbers in the database, the pages and the bytes at the port. The second
// makes two calls fail and checks that the exceptions come out and nothing was numbered or
// printed. The print dialog's answer is scripted and the port only records, through scopes that
// last as long as the fixture.
class BoletoExports : public ::testing::Test {
protected:
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        host::install_schema(*connection);
        packages = std::make_unique<host::StoredPackages>(*connection);
        connection->execute(
            "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'VESKA', '11.222.333/0001-81')");
        connection->execute(
            "INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, BAIRRO, CEP, CIDADE, UF)"
            " VALUES (5, 'MERCEARIA AURORA', '44.555.666/0001-07', 'RUA A, 1', 'CENTRO', '13560-000', 'SÃO CARLOS', 'SP')");
        connection->execute("INSERT INTO VESKA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE_COBRANCA, OBSERVACAO,"
                            " VALOR_MINIMO_BOLETO, TAXA_ADICIONAL) VALUES (2, 'COBRANCA SIMPLES', 100, 3.5)");
        // The key is bound once and used twice, so title 21 has the number NF21 and title 22 has
        // NF22.
        for (int key : {21, 22})
            connection->execute(
                "INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                " CODIGO_REPRESENTANTE, CODIGO_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR,"
                " MORA, SITUACAO) VALUES (:1, 1, 5, 9, 2, 'NF' || :1, TO_DATE('08/02/2026', 'DD/MM/YYYY'),"
                " TO_DATE('10/03/2026', 'DD/MM/YYYY'), 1234.5, 0.001, 'A')",
                {Variant(key)});
    }
    void TearDown() override { person.verify(); }

    void call(const std::string& operation, TDataSet* dataset, TRDprint* printer) {
        host::PluginSession session(*connection, "brevant", {});
        // Both pointers are passed by address, so a null printer reaches the operation as a valid
        // address that holds null.
        session.call<void(TDataSet**, TRDprint**)>(operation, &dataset, &printer);
        session.close();
    }
    // Gives the bank's number, a space and the situation. A null number adds nothing, so a title
    // not yet numbered reads " A".
    std::string state(int key) {
        return connection
            ->query("SELECT NUMERO_TITULO_BANCO || ' ' || SITUACAO FROM VESKA_FIN.TITULO_RECEBER"
                    " WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                    {Variant(key)})[0][0]
            .AsString();
    }

    // Declared before the packages, which were built on a reference to this connection, so it
    // outlives them.
    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    ui::ScriptedInteraction person;
    // The scope refers to the object declared above it and is destroyed first; the port and its
    // scope below follow the same order.
    ui::InteractionScope interaction{person};
    textprint::RecordingPortSink port;
    textprint::PortSinkScope port_scope{port};
};

TEST_F(BoletoExports, TheHostsTitlesArePrintedAndNumbered) {
    host::ReceivableTitles titles(nullptr);
    // Numbers follow the order of the keys given, not the order of the table: 22 gets 500 and 21
    // gets 501.
    host::load_receivable_titles(*connection, {22, 21}, 500, titles);
    TRDprint printer(nullptr);
    // The answer must be in the script before the call, since the dialog comes up during it.
    person.expect_print_dialog(true);
    call("ex_imprime_boletos_nota_saida_bradesco", &titles, &printer);
    EXPECT_EQ(state(22), "500 I");
    EXPECT_EQ(state(21), "501 I");
    // Both titles go out as one job with a page each.
    ASSERT_EQ(port.sent.size(), 1u);
    ASSERT_EQ(port.sent[0].pages.size(), 2u);
    const std::string first = printer.PageText(1);
    // The R$ 1,23 is the charge for late payment: 1234.5 times 0.001 is 1.2345, shown with two
    // decimals.
    for (const char* text : {"CNPJ cedente: 11.222.333/0001-81", "COBRANCA SIMPLES",
                             "13560-000 - SÃO CARLOS - SP", "R$ 1,23", "NF22"})
        EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
    // Line 6: the amount ends at column 77; line 17: customer/representative too.
    std::vector<std::string> lines;
    // Collects only lines ended by a newline; text after the last one is left out.
    for (size_t at = 0, next; (next = first.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(first.substr(at, next - at));
    ASSERT_GE(lines.size(), 17u);
    // 69 blanks and the 8 characters of the amount make 77, and nothing else may stand on this
    // line.
    EXPECT_EQ(lines[5], std::string(69, ' ') + "1.234,50");
    // 5 is the customer's code and 9 the representative's.
    EXPECT_TRUE(lines[16].ends_with(" 5/9")) << lines[16];
    EXPECT_EQ(Length(lines[16]), 77);
    EXPECT_NE(port.sent[0].bytes.find("\f"), std::string::npos);
}

TEST_F(BoletoExports, ErrorsReachTheHost) {
    // Only two of the titles' fields exist here, and the number of the first boleto is left null.
    TMemTable bare(nullptr);
    bare.AddFieldDef("NUMERO_PRIMEIRO_BOLETO", ftFloat);
    bare.AddFieldDef("SEQUENCIAL_TITULO_RECEBER", ftFloat);
    bare.Open();
    bare.Append();
    bare.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(21);
    bare.Post();
    TRDprint printer(nullptr);
    // The exception has to cross from the plug-in to the host with its own type, not just as some
    // failure.
    EXPECT_THROW(call("ex_impressao_boleto_grenholt", &bare, &printer), EDatabaseError);
    EXPECT_THROW(call("ex_imprime_boletos_nota_saida_real", &bare, nullptr), Exception);
    // The title named in the dataset still has no bank number and its old situation.
    EXPECT_EQ(state(21), " A");
    EXPECT_TRUE(port.sent.empty());
}

}  // namespace
