// The host's side of a return reading: which operation a bank names, the screen it passes, and
// what it shows afterwards.
#include <fstream>
#include <sstream>

#include "host/ReturnScreen.h"
#include "platform/core/Exceptions.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "tests/frame/FrameSession.h"
#include "tests/returns/return_fixture.h"

namespace return_host_screen_test {

namespace {

class HostReturnScreen : public ReturnReading {};

TEST_F(HostReturnScreen, BankNamesItsReturnOperation) {
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, RETORNO_PAGAMENTO_ELETRONICO)"
                        " VALUES (341, 'ITAU', 'ex_processar_retorno_itau')");
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BRASIL')");
    EXPECT_EQ(host::return_operation(*connection, 341), "ex_processar_retorno_itau");
    EXPECT_THROW(host::return_operation(*connection, 1), Exception);
    EXPECT_THROW(host::return_operation(*connection, 999), Exception);
}

TEST_F(HostReturnScreen, ShowsWhatTheReadingLeft) {
    item(1, 11, 111);
    write(one_batch({segment_a("D1", "AG"), segment_a("D9")}));
    host::ReturnScreen host_screen(path.string());
    ProcessaRetornoCNAB240(&host_screen.screen_ref);
    std::ostringstream out;
    host::print_return_result(host_screen.screen(), out);
    EXPECT_EQ(out.str(),
              "Confirmação de Pagamentos\n"
              "TipoRetorno: 0\n"
              "Processa Retorno: habilitado\n"
              "ID | SITUACAO | AGENDAMENTO | NUMERO_PAGAMENTO | NUMERO_TITULO | FORNECEDOR | CAMPO_TOTAL | "
              "VALOR_PAGAMENTO | DATA_PAGAMENTO | IR1 | IR2 | IR3 | IR4 | IR5\n"
              "1 | REJEITADO | 0 | 1 | 11 | FORNECEDOR DE TESTE LTDA | 237/01234-5/12345-6 | 120,50 |  | AG |  |  |  | \n");
}

// As the export runs it: inside the library's context, on the connection the host handed over.
class ReturnInLibrary : public FrameSession {};

TEST_F(ReturnInLibrary, LooksItemsUpOnTheHostsConnection) {
    attach();
    connection->execute(
        "INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
        " DATA_PAGAMENTO, SITUACAO) VALUES (1, 1, 1, :1, 'E')",
        {Variant::FromDate(EncodeDate(2024, 4, 10))});
    connection->execute(
        "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
        " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (1, 1, 11, 111)");
    const auto file = std::filesystem::temp_directory_path() / ("retorno_lib_" + std::to_string(::getpid()) + ".RET");
    {
        std::ofstream out(file, std::ios::binary);
        for (const Rec& r : one_batch({segment_a("D1")})) out << r.text << "\r\n";
    }
    host::ReturnScreen host_screen(file.string());
    frame::run_export([&] { ProcessaRetornoCNAB240(&host_screen.screen_ref); });
    std::filesystem::remove(file);
    TRetornoTable& q = *host_screen.screen().Q_Retorno;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO")->AsString(), "11");
}

}  // namespace

}  // namespace return_host_screen_test
