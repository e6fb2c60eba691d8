// A batch without items is refused by every layout, the generic and Santander's (which wrote a
// file of trailers) and Safra's (which ended without a word) among them: the person is told,
// no file is written, the batch stays unsent and the command ends with the exit code of an
// operation that recorded nothing; also when no remittance folder is set and when the day's
// first name is taken.
#include <fstream>

#include "tests/e2e/remessa_cli_fixture.h"

namespace {

struct Leiaute {
    int banco;
    const char* nome;
    const char* leiaute_pagfor;
    const char* comando;
};

class EmptyBatchExport : public e2e_test::RemessaCli, public ::testing::WithParamInterface<Leiaute> {
protected:
    EmptyBatchExport() : RemessaCli(GetParam().banco, GetParam().nome, GetParam().comando) {}
};

TEST_P(EmptyBatchExport, IsRefusedWithoutAFile) {
    c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = :1", {Variant(std::string(GetParam().leiaute_pagfor))});
    std::ofstream(pasta() + "PG151200.REM") << "antigo";  // the generated name taken
    for (const bool com_pasta : {true, false}) {
        SCOPED_TRACE(com_pasta ? "folder set" : "no folder");
        if (!com_pasta) c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = NULL");
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        std::string out;
        person.expect_dialog("Envio do arquivo cancelado: o lote não tem itens.", mtError, mrOk);
        EXPECT_EQ(run({"remessa", GetParam().comando, "--lote", std::to_string(lote)}, out), host::kExitStopped);
        EXPECT_EQ(out, "remessa do lote " + std::to_string(lote) + " interrompida\n");
        person.verify();
        EXPECT_EQ(only_file(), "antigo");
        EXPECT_EQ(batch_situation(lote), "A");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EmptyBatchExport,
                         ::testing::Values(Leiaute{748, "Banco Generico", "CNAB 240", "cnab240"},
                                           Leiaute{33, "Banco Santander", "CNAB 240", "santander"},
                                           Leiaute{422, "Banco Safra", "CNAB 400", "safra"}),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string(i.param.comando); });

}  // namespace
