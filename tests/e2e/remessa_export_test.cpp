// The CNAB 240 remittance as the host runs it: `veska remessa cnab240` opens its send screen
// on the batch and calls the plug-in's export, which writes the file and records the batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace {

using ui::Containing;

class RemessaExport : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path() / "remessa");
        c = db::Connection::open(database());
        host::install_schema(*c);
        fixtures::add_bank(*c, {.codigo_banco = 104, .nome = "Banco Cento e Quatro"});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.codigo_banco = 104, .diretorio_remessa = pasta()});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    std::string database() const { return (dir.path() / "veska.db").string(); }
    std::string pasta() const { return (dir.path() / "remessa").string() + "/"; }

    int run(std::vector<std::string> args, std::string& out) {
        args.insert(args.end(), {"--db", database()});
        std::ostringstream o, e;
        const int rc = host::run_cli(args, o, e);
        out = o.str() + e.str();
        return rc;
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t conta = 0, fornecedor = 0;
};

TEST_F(RemessaExport, CommandWritesTheFileAndRecordsTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    for (double valor : {100.10, 0.29}) {
        fixtures::Title t{.fornecedor = fornecedor, .valor = valor, .codigo_banco_modalidade = 104,
                          .modalidade_pagamento = "41"};
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
    }

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    std::string out;
    ASSERT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(pasta())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 8u * 242);  // header, batch header, A B A B, batch and file trailers
    const std::string trailer = bytes.substr(6 * 242, 240);
    EXPECT_EQ(trailer.substr(7, 1), "5");
    EXPECT_EQ(trailer.substr(17, 24), "000006000000000000010039");
    auto r = c->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                      {Variant::FromInt64(lote)});
    EXPECT_EQ(r.at(0).at(0).AsString(), "E");
}

// A refused batch ends the command normally: the person was told, nothing was written.
TEST_F(RemessaExport, RefusedBatchEndsNormally) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::Title t{.fornecedor = fornecedor, .codigo_banco_modalidade = 104, .modalidade_pagamento = ""};
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    std::string out;
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();
    EXPECT_TRUE(std::filesystem::is_empty(pasta()));
}

TEST_F(RemessaExport, BadArgumentsAreUsageErrors) {
    std::string out;
    EXPECT_EQ(run({"remessa", "cnab240"}, out), 2);
    EXPECT_NE(out.find("--lote is required"), std::string::npos) << out;
    EXPECT_EQ(run({"remessa", "outro", "--lote", "1"}, out), 2);
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", "x"}, out), 2);
}

}  // namespace
