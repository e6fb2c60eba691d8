// Safra's remittance as the host runs it: `veska remessa safra` calls the plug-in's export
// ex_gera_pagamento_eletronico_safra on its send screen, and the file check of the bank's layout
// "CNAB 400" accepts its header, detail and trailer.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class SafraExport : public e2e_test::RemessaCli {
protected:
    SafraExport() : RemessaCli(422, "Banco Safra", "safra") {}
};

TEST_F(SafraExport, CommandWritesTheFileOfTheBanksLayout) {
    c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 422");
    fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});  // the payee's
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .codigo_banco_modalidade = 422,
                                                               .modalidade_pagamento = "DOC"}));

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    std::string out;
    EXPECT_EQ(run({"remessa", "safra", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();
    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 3u * 402u);
    EXPECT_EQ(bytes.substr(0, 11) + bytes.substr(394, 8), "01REMESSA11000001\r\n");
    EXPECT_EQ(bytes.substr(402, 1) + bytes.substr(402 + 126, 16), "1" "0000000001050" "DOC");
    EXPECT_EQ(bytes.substr(804, 1) + bytes.substr(804 + 124, 15) + bytes.substr(804 + 394, 6), "9" "000000000001050" "000003");
    EXPECT_EQ(batch_situation(lote), "E");
}

}  // namespace
