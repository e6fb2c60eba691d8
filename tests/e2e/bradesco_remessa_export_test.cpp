// Bradesco's Pag-For remittance as the host runs it: `veska remessa bradesco` calls the plug-in's
// export ex_gera_pagamento_eletronico_bradesco on its send screen. The bank's layout in the
// registry decides the file check: "CNAB 500" checks the header, the trailer and the count,
// while "CNAB 240" expects 240 characters a line and a CNAB header, and refuses the file.
#include <vector>

#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class BradescoPagforExport : public e2e_test::RemessaCli {
protected:
    BradescoPagforExport() : RemessaCli(237, "Banco Bradesco", "bradesco") {}
};

TEST_F(BradescoPagforExport, CommandWritesTheFileWhenTheBanksLayoutIsCnab500) {
    struct Caso {
        const char* leiaute;
        int saida;
        std::vector<const char*> mensagens;
    };
    for (const Caso& k : {Caso{"CNAB 500", 0, {" gerado !"}},
                          Caso{"CNAB 240", host::kExitStopped, {"(Tamanho inválido)", "Problemas com o Header do arquivo"}}}) {
        SCOPED_TRACE(k.leiaute);
        for (const auto& f : std::filesystem::directory_iterator(pasta())) std::filesystem::remove(f.path());
        c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = :1 WHERE CODIGO_BANCO = 237", {Variant(std::string(k.leiaute))});
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                                   .codigo_banco_modalidade = 237,
                                                                   .modalidade_pagamento = "05"}));

        for (const char* m : k.mensagens) person.expect_dialog(Containing(m), mtInformation, mrOk);
        // A refused file is set aside as NAME.recusado.
        if (k.saida != 0) person.expect_dialog(Containing(".REM.recusado."), mtError, mrOk);
        std::string out;
        EXPECT_EQ(run({"remessa", "bradesco", "--lote", std::to_string(lote)}, out), k.saida) << out;
        person.verify();
        const std::string bytes = only_file();
        ASSERT_EQ(bytes.size(), 3u * 502u);
        EXPECT_EQ(bytes.substr(502, 1) + bytes.substr(502 + 204, 15) + bytes.substr(502 + 494, 6),
                  "1" "000000000001050" "000002");
        EXPECT_EQ(bytes.substr(1004, 24), "9" "000003" "00000000000001050");
        EXPECT_EQ(batch_situation(lote), k.saida == 0 ? "E" : "A");
    }
}

}  // namespace
