// The CNAB 240 remittance as the host runs it: `veska remessa cnab240` opens its send screen
// on the batch and calls the plug-in's export, which writes the file and records the batch.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class RemessaExport : public e2e_test::RemessaCli {
protected:
    RemessaExport() : RemessaCli(104, "Banco Cento e Quatro") {}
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

    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 8u * 242);  // header, batch header, A B A B, batch and file trailers
    const std::string trailer = bytes.substr(6 * 242, 240);
    EXPECT_EQ(trailer.substr(7, 1), "5");
    EXPECT_EQ(trailer.substr(17, 24), "000006000000000000010039");
    EXPECT_EQ(batch_situation(lote), "E");
}

// The file the system wrote, given back as a return, is refused by every CNAB 240 reader before
// any row: its payments are not reported as answered.
TEST_F(RemessaExport, TheWrittenFileIsRefusedAsAReturn) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::Title t{.fornecedor = fornecedor, .valor = 100.10, .codigo_banco_modalidade = 104,
                      .modalidade_pagamento = "41"};
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    std::string out;
    ASSERT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), 0) << out;
    const std::filesystem::path file = std::filesystem::directory_iterator(pasta())->path();

    for (const char* reader : {"cnab240", "brasil", "bradescocnab240", "itau", "real"}) {
        SCOPED_TRACE(reader);
        person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
        EXPECT_EQ(run({"retorno", reader, file.string()}, out), host::kExitStopped) << out;
    }
    person.verify();
}

// A refused batch stops the command with its own code: the person was told, nothing was written.
TEST_F(RemessaExport, RefusedBatchStopsTheCommand) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::Title t{.fornecedor = fornecedor, .codigo_banco_modalidade = 104, .modalidade_pagamento = ""};
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    std::string out;
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out), host::kExitStopped) << out;
    person.verify();
    EXPECT_TRUE(std::filesystem::is_empty(pasta()));
    EXPECT_EQ(batch_situation(lote), "A");
}

TEST_F(RemessaExport, BadArgumentsAreUsageErrors) {
    std::string out;
    EXPECT_EQ(run({"remessa", "cnab240"}, out), 2);
    EXPECT_NE(out.find("--lote é obrigatório"), std::string::npos) << out;
    EXPECT_EQ(run({"remessa", "outro", "--lote", "1"}, out), 2);
    EXPECT_EQ(run({"remessa", "cnab240", "--lote", "x"}, out), 2);
}

}  // namespace
