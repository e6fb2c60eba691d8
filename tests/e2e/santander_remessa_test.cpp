// Santander's remittance as the host runs it: `veska remessa santander` calls the plug-in's
// export, which writes the ".TXT" file of bank 033 and records the batch.
#include "platform/core/DateTime.h"
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

class SantanderRemessa : public e2e_test::RemessaCli {
protected:
    SantanderRemessa() : RemessaCli(33, "Banco Santander", "santander") {}
};

TEST_F(SantanderRemessa, CommandWritesTheTxtFileAndRecordsTheBatch) {
    fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    for (const char* kind : {"01", "01"}) {
        fixtures::Title t{.fornecedor = fornecedor, .valor = 100.10, .codigo_banco_modalidade = 33,
                          .modalidade_pagamento = kind};
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
    }
    const std::string nome = "PG" + FormatDateTime("ddmm", Date()) + "00.TXT";
    person.expect_dialog("Arquivo " + pasta() + nome + " gerado!", mtInformation, mrOk);
    std::string out;
    ASSERT_EQ(run({"remessa", "santander", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();

    ASSERT_TRUE(std::filesystem::exists(pasta() + nome));
    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 8u * 242);  // header, batch header, A B A B, batch and file trailers
    EXPECT_EQ(bytes.substr(0, 8), "03300000");
    EXPECT_EQ(bytes.substr(242 + 13, 3), "031");
    EXPECT_EQ(bytes.substr(6 * 242, 41), "033" "0001" "5" + std::string(9, ' ') + "000006" "000000000000020020");
    EXPECT_EQ(batch_situation(lote), "E");
}

}  // namespace
