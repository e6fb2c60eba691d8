// Bradesco's CNAB 240 remittance as the host runs it: `veska remessa bradescocnab240` calls the
// plug-in's export ex_gera_pagamento_eletronico_bradescocnab240 on its send screen.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class BradescoCnab240Export : public e2e_test::RemessaCli {
protected:
    BradescoCnab240Export() : RemessaCli(237, "Banco Bradesco") {}

    int remessa(int64_t lote) { return run({"remessa", "bradescocnab240", "--lote", std::to_string(lote)}, out); }
    int64_t lote_com(const std::string& kind) {
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = "1001",
                                                                   .valor = 10.50, .codigo_banco_modalidade = 237,
                                                                   .modalidade_pagamento = kind}));
        return lote;
    }

    std::string out;
};

TEST_F(BradescoCnab240Export, OneCreditGivesSixRecordsAndTheBatchIsRecorded) {
    const int64_t lote = lote_com("01");
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(remessa(lote), 0) << out;
    person.verify();

    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 6u * 242);  // headers, A, B, trailers, each ended by CR LF
    EXPECT_EQ(bytes.substr(0, 8), "23700000");
    EXPECT_EQ(bytes.substr(242 + 7, 10), "1C0101045 ");
    EXPECT_EQ(bytes.substr(2 * 242 + 7, 7), "300001A");
    EXPECT_EQ(bytes.substr(3 * 242 + 7, 7), "300002B");
    EXPECT_EQ(bytes.substr(4 * 242, 41), "23700015         000004000000000000001050");
    EXPECT_EQ(bytes.substr(5 * 242, 29), "23799999         000001000006");
    EXPECT_EQ(batch_situation(lote), "E");
}

// A savings credit has no segment at Bradesco: the batch header comes out short, the file check
// refuses the file, the command stops with its own code and the batch stays as it was.
TEST_F(BradescoCnab240Export, ASavingsCreditGivesAFileTheCheckRefuses) {
    const int64_t lote = lote_com("05");
    person.expect_dialog(Containing("(Tamanho inválido)"), mtInformation, mrOk)
        .expect_dialog(Containing("O Valor Total a Pagar não confere"), mtInformation, mrOk);
    EXPECT_EQ(remessa(lote), host::kExitStopped) << out;
    person.verify();
    const std::string bytes = only_file();
    EXPECT_EQ(bytes.substr(242, 239).substr(237), "\r\n");  // a header of 237 characters
    EXPECT_EQ(batch_situation(lote), "A");
}

}  // namespace
