// Citibank's remittance as the host runs it: `veska remessa citibank` calls the plug-in's export
// ex_gera_pagamento_eletronico_citibank on its send screen. The bank's layout in the registry
// decides the file check: "CNAB 600" checks the PAY and TRL records, while the registry's default
// "CNAB 240" expects 240 characters a line and refuses the file, which is set aside as
// NAME.recusado.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class CitibankExport : public e2e_test::RemessaCli {
protected:
    CitibankExport() : RemessaCli(745, "Citibank", "citibank") {}
};

TEST_F(CitibankExport, CommandWritesTheFileWhenTheBanksLayoutIsItsOwn) {
    struct Caso {
        const char* leiaute;
        int saida;
        const char* mensagem;
    };
    for (const Caso& k : {Caso{"CNAB 600", 0, " gerado !"}, Caso{"CNAB 240", host::kExitStopped, "(Tamanho inválido)"}}) {
        SCOPED_TRACE(k.leiaute);
        for (const auto& f : std::filesystem::directory_iterator(pasta())) std::filesystem::remove(f.path());
        c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = :1 WHERE CODIGO_BANCO = 745", {Variant(std::string(k.leiaute))});
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                                   .codigo_banco_modalidade = 745,
                                                                   .modalidade_pagamento = "071"}));

        person.expect_dialog(Containing(k.mensagem), mtInformation, mrOk);
        if (k.saida != 0) person.expect_dialog(Containing(".REM.recusado."), mtError, mrOk);
        std::string out;
        EXPECT_EQ(run({"remessa", "citibank", "--lote", std::to_string(lote)}, out), k.saida) << out;
        person.verify();
        const std::string bytes = only_file();
        ASSERT_EQ(bytes.size(), 602u + 102u);
        EXPECT_EQ(bytes.substr(0, 3) + bytes.substr(75, 15), "PAY000000000001050");
        EXPECT_EQ(bytes.substr(602, 33), "TRL000000000000001000000000001050");
        EXPECT_EQ(batch_situation(lote), k.saida == 0 ? "E" : "A");
    }
}

}  // namespace
