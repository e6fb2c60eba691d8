// Itaú's remittance as the host runs it: `veska remessa itau` calls the plug-in's export
// ex_gera_pagamento_eletronico_itau on its send screen.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class ItauExport : public e2e_test::RemessaCli {
protected:
    ItauExport() : RemessaCli(341, "Banco Itau") {}

    int remessa(int64_t lote) { return run({"remessa", "itau", "--lote", std::to_string(lote)}, out); }

    std::string out;
};

TEST_F(ItauExport, CommandWritesTheBankFileAndRecordsTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .modalidade_pagamento = "41"}));

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(remessa(lote), 0) << out;
    person.verify();

    const std::string bytes = only_file();
    ASSERT_EQ(bytes.size(), 6u * 242);  // headers, A, B, trailers, each ended by CR LF
    EXPECT_EQ(bytes.substr(0, 17), "34100000      080");
    EXPECT_EQ(bytes.substr(4 * 242, 41), "34100015         000004000000000000001050");
    EXPECT_EQ(batch_situation(lote), "E");
}

// Without a layout the command sends in the one the bank's registry names; a layout of another
// bank is refused before anything runs, naming both, and a session of a company the database
// does not have is refused too.
TEST_F(ItauExport, CommandSendsInTheBanksLayoutAndRefusesAnotherBanks) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .modalidade_pagamento = "41"}));
    EXPECT_EQ(run({"remessa", "bradesco", "--lote", std::to_string(lote)}, out), host::kExitFailed);
    EXPECT_EQ(out, "veska remessa: O lote " + std::to_string(lote) +
                       " é do banco 341 (Banco Itau), cujo leiaute é itau; o leiaute bradesco não serve a ele"
                       " (use itau ou cnab240)\n");
    EXPECT_EQ(run({"remessa", "--lote", std::to_string(lote), "--empresa", "9"}, out), host::kExitFailed);
    EXPECT_EQ(out, "veska remessa: Empresa 9 não cadastrada\n");
    EXPECT_TRUE(person.dialogs().empty());
    EXPECT_EQ(batch_situation(lote), "A");

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(run({"remessa", "--lote", std::to_string(lote), "--empresa", "1"}, out), 0) << out;
    person.verify();
    EXPECT_EQ(only_file().substr(0, 17), "34100000      080");
    EXPECT_EQ(batch_situation(lote), "E");
}

// A kind the layout cannot write refuses the batch through the rejection report: the command
// stops with its own code, nothing is written.
TEST_F(ItauExport, AKindWithoutRecordsRefusesTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .modalidade_pagamento = "11"}));

    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_EQ(remessa(lote), host::kExitStopped) << out;
    person.verify();
    EXPECT_TRUE(std::filesystem::is_empty(pasta()));
    auto r = c->query("SELECT OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), "Modalidade de pagamento 11 não existe no leiaute do Itaú: o pagamento não pode ser gravado!");
}

}  // namespace
