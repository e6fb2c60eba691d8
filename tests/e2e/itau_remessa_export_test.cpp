// Itaú's remittance as the host runs it: `veska remessa itau` calls the plug-in's export
// ex_gera_pagamento_eletronico_itau on its send screen.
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

class ItauExport : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir.path() / "remessa");
        c = db::Connection::open(database());
        host::install_schema(*c);
        fixtures::add_bank(*c, {.codigo_banco = 341, .nome = "Banco Itau"});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.codigo_banco = 341, .diretorio_remessa = pasta()});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    std::string database() const { return (dir.path() / "veska.db").string(); }
    std::string pasta() const { return (dir.path() / "remessa").string() + "/"; }

    int remessa(int64_t lote) {
        std::ostringstream o, e;
        const int rc = host::run_cli({"remessa", "itau", "--lote", std::to_string(lote), "--db", database()}, o, e);
        out = o.str() + e.str();
        return rc;
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t conta = 0, fornecedor = 0;
    std::string out;
};

TEST_F(ItauExport, CommandWritesTheBankFileAndRecordsTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .modalidade_pagamento = "41"}));

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(remessa(lote), 0) << out;
    person.verify();

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(pasta())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 6u * 242);  // headers, A, B, trailers, each ended by CR LF
    EXPECT_EQ(bytes.substr(0, 17), "34100000      080");
    EXPECT_EQ(bytes.substr(4 * 242, 41), "34100015         000004000000000000001050");
    auto r = c->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                      {Variant::FromInt64(lote)});
    EXPECT_EQ(r.at(0).at(0).AsString(), "E");
}

// A kind the layout cannot write refuses the batch through the rejection report: the command
// ends normally, nothing is written.
TEST_F(ItauExport, AKindWithoutRecordsRefusesTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .modalidade_pagamento = "11"}));

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_EQ(remessa(lote), 0) << out;
    person.verify();
    EXPECT_TRUE(std::filesystem::is_empty(pasta()));
    auto r = c->query("SELECT OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), "Modalidade de pagamento 11 não existe no leiaute do Itaú: o pagamento não pode ser gravado!");
}

}  // namespace
