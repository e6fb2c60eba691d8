// The rejection-log row and the written-file check as the frame calls them.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "remit_frame_fixture.h"

namespace remit_frame_routines_test {

using namespace remit_frame_test;

namespace {

TEST_F(RemitFrame, ALogRowIsCommittedEvenInsideTheHostsTransaction) {
    host::SendScreen screen(*c, add_batch());  // "Data_Base" on the connection
    TDatabase* banco = TDatabase::Find("Data_Base");
    banco->StartTransaction();
    GravaLogRemessa(12, 34, "Título já está liquidado!");
    EXPECT_FALSE(banco->InTransaction());
    EXPECT_EQ(c->query("SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR"),
              (std::vector<std::vector<Variant>>{{Variant(12), Variant(34), Variant("Título já está liquidado!")}}));
}

class RemitFrameFileCheck : public RemitFrame {
protected:
    // The check of `text` as the file of a bank-104 batch with these counts.
    int check(const std::string& text, double detalhes, double registros, double pagar, double gerado) {
        host::SendScreen screen(*c, add_batch());
        remittance::RemittanceRun run{screen.screen(), screen.companion(), pasta() + "PG.REM", text, detalhes, 0};
        screen.companion().QtdeRegistros = registros;
        screen.companion().QtdeRegistrosControle = registros - detalhes;
        screen.companion().ValorTotalPagar = pagar;
        screen.companion().ValorTotalGerado = gerado;
        ValidaArquivoRemessa(run);
        return run.ErroRemessa;
    }
};

TEST_F(RemitFrameFileCheck, EachProblemIsShownAndSetsTheFlag) {
    const std::string line(240, '0');
    EXPECT_EQ(check(line + "\r\n" + line + "\r\n", 1, 2, 10.004, 10.001), 0);

    person.expect_dialog("Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!", mtInformation, mrOk)
        .expect_dialog(ui::Containing("O Valor Total a Pagar não confere"), mtInformation, mrOk);
    EXPECT_EQ(check(line + "\r\n" + line.substr(1) + "\r\n", 1, 2, 10, 9.99), 1);
}

// The check reads the bytes the run wrote, held in memory, not the file read back.
TEST_F(RemitFrameFileCheck, TheBytesWrittenAreCheckedNotTheFileReadBack) {
    const std::string line(240, '0');
    dir.write("PG.REM", line.substr(1) + "\r\n");
    EXPECT_EQ(check(line + "\r\n", 1, 1, 10, 10), 0);
    person.expect_dialog("Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!", mtInformation, mrOk);
    EXPECT_EQ(check(line.substr(1) + "\r\n", 1, 1, 10, 10), 1);
}

}  // namespace

}  // namespace remit_frame_routines_test
