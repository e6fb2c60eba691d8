// Unibanco's remittance as the host runs it: `veska remessa unibanco` calls the plug-in's export
// ex_gera_pagamento_eletronico_unibanco on its send screen, and the file check of bank 409
// accepts its header, details and trailer of 320 characters.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class UnibancoExport : public e2e_test::RemessaCli {
protected:
    UnibancoExport() : RemessaCli(409, "Unibanco", "unibanco") {}
};

// Two items: the trailer counts the two and the four records of the file.
TEST_F(UnibancoExport, CommandWritesTheFileOfTheBanksLayout) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    for (double valor : {10.50, 4.50})
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = valor,
                                                                   .codigo_banco_modalidade = 409,
                                                                   .modalidade_pagamento = "01"}));

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    std::string out;
    EXPECT_EQ(run({"remessa", "unibanco", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();
    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 4u * 322u);
    EXPECT_EQ(bytes.substr(0, 11) + bytes.substr(314, 8), "01REMESSA08000001\r\n");
    EXPECT_EQ(bytes.substr(322, 1) + bytes.substr(322 + 54, 13), "2" "0000000001050");
    const std::string trailer = bytes.substr(3 * 322, 322);
    EXPECT_EQ(trailer.substr(0, 26) + trailer.substr(314), "9" "000002" "0000000001500" "000004" "000004\r\n");
    EXPECT_EQ(batch_situation(lote), "E");
}

}  // namespace
