// HSBC's remittance as the host runs it: `veska remessa hsbc` calls the plug-in's export
// ex_gera_pagamento_eletronico_hsbc on its send screen; the file written, given back to
// `veska retorno hsbc`, is refused as a remittance.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class HsbcExport : public e2e_test::RemessaCli {
protected:
    HsbcExport() : RemessaCli(399, "HSBC Bank Brasil") {}
    std::string out;
};

TEST_F(HsbcExport, CommandWritesTheBankFileAndRecordsTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .codigo_banco_modalidade = 399,
                                                               .modalidade_pagamento = "03"}));

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(run({"remessa", "hsbc", "--lote", std::to_string(lote)}, out), 0) << out;
    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 6u * 242);  // headers, A and B numbered alike, trailers
    EXPECT_EQ(bytes.substr(242, 17), "39900011C0103020 ");
    EXPECT_EQ(bytes.substr(2 * 242, 14) + bytes.substr(3 * 242, 14), "3990001300001A" "3990001300001B");
    EXPECT_EQ(bytes.substr(4 * 242, 41), "39900015         000004   000000000001050");
    EXPECT_EQ(batch_situation(lote), "E");

    const std::filesystem::path file = std::filesystem::directory_iterator(pasta())->path();
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_EQ(run({"retorno", "hsbc", file.string()}, out), host::kExitStopped) << out;
    person.verify();
}

}  // namespace
