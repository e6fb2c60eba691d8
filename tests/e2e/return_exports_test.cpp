// The return operations as the host calls them: through the loaded plug-in, with the host's
// return screen passed by reference and the library attached to the host's connection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"
#include "tests/returns/return_fixture.h"

namespace {

class ReturnExports : public ::testing::Test {
protected:
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        host::install_schema(*connection);
        packages = std::make_unique<host::StoredPackages>(*connection);
        path = std::filesystem::temp_directory_path() / ("e2e_retorno_" + std::to_string(::getpid()) + ".RET");
        // The item of a batch sent: only those are answered.
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
            " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, SITUACAO) VALUES (1, 1, 1, :1, 'E')",
            {Variant::FromDate(EncodeDate(2024, 4, 10))});
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (7, 1, 70, 700)");
    }
    void TearDown() override { std::filesystem::remove(path); }

    void write(const std::vector<Rec>& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const Rec& r : lines) out << r.text << "\r\n";
    }

    // One host step: the screen on the file, the operation called through the export.
    void call(host::ReturnScreen& screen, const std::string& operation) {
        host::PluginSession session(*connection, "brevant", {});
        session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
        session.close();
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    std::filesystem::path path;
};

TEST_F(ReturnExports, EachExportFillsTheHostsResultTable) {
    const std::pair<const char*, const char*> operations[] = {
        {"ex_processar_retorno_cnab240", "104"},        {"ex_processar_retorno_brasil", "001"},
        {"ex_processar_retorno_bradescocnab240", "237"}, {"ex_processar_retorno_real", "356"},
        {"ex_processar_retorno_santander", "033"}};
    for (const auto& [operation, bank] : operations) {
        SCOPED_TRACE(operation);
        write(of_bank(one_batch({segment_a("7")}), bank));
        host::ReturnScreen screen(path.string());
        call(screen, operation);
        TRetornoTable& q = *screen.screen().Q_Retorno;
        ASSERT_TRUE(q.Active());
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString(), "700");
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "OK");
    }
}

// The Pag-For reader through its export: a 500-position answer naming item 7 by its TIPO letter.
TEST_F(ReturnExports, BradescoPagforAnswerFillsTheHostsResultTable) {
    auto line = [](char tipo) { return Rec{std::string(500, ' ')}.at(1, std::string(1, tipo)); };
    write({line('0').at(68, "2"), line('1').at(105, "0000000012345").at(120, "D7").at(195, "0000010000")
                                      .at(205, "000000000010000").at(250, "01").at(264, "05").at(266, "20251216")
                                      .at(279, "BW"),
           line('9')});
    host::ReturnScreen screen(path.string());
    call(screen, "ex_processar_retorno_bradesco");
    TRetornoTable& q = *screen.screen().Q_Retorno;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString(), "700");
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "OK");
}

// The readers of the banks' own layouts through their exports, each on an answer naming item 7.
TEST_F(ReturnExports, SafraAndUnibancoAnswersFillTheHostsResultTable) {
    auto line = [](size_t width, char tipo) { return Rec{std::string(width, ' ')}.at(1, std::string(1, tipo)); };
    const struct {
        const char* operation;
        std::vector<Rec> lines;
    } cases[] = {
        {"ex_processar_retorno_safra",
         {line(400, '0').at(2, "2"), line(400, '1').at(38, "D").at(39, "7").at(108, "K").at(109, "00")
                                         .at(358, "0000000010000").at(371, "161225"),
          line(400, '9')}},
        {"ex_processar_retorno_unibanco",
         {line(500, '0'), line(500, '2').at(44, "0237").at(65, "0").at(66, "0000000010000").at(79, "7")
                              .at(253, "161225").at(351, "161225").at(376, "52"),
          line(500, '9')}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.operation);
        write(k.lines);
        host::ReturnScreen screen(path.string());
        call(screen, k.operation);
        TRetornoTable& q = *screen.screen().Q_Retorno;
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString(), "700");
        EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "OK");
    }
}

TEST_F(ReturnExports, ItauSchedulingIsAcceptedAndMarked) {
    write(one_batch({segment_a("7", "BD", "341")}, "01", "341"));
    host::ReturnScreen screen(path.string());
    call(screen, "ex_processar_retorno_itau");
    TRetornoTable& q = *screen.screen().Q_Retorno;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "OK");
    EXPECT_EQ(q.FieldByName("AGENDAMENTO")->AsString(), "1");
}

// A file the reader cannot read raises through the export, naming the line and the field, and
// the host's table stays empty: a detail of the common layout cut short, and HSBC's answer whose
// header holds no digit at 181 (the kind of answer), refused before any row.
TEST_F(ReturnExports, ARefusedFileRaisesThroughTheExportAndLeavesTheTableEmpty) {
    std::vector<Rec> curto = one_batch({segment_a("7")});
    curto[2].cut(100);  // the detail ends before the fields the reader reads
    std::vector<Rec> hsbc = one_batch({segment_a("7", "00", "399")}, "01", "399");
    hsbc[0].at(181, "X");
    const struct {
        const char* operation;
        std::vector<Rec> file;
        const char* line;
        const char* field;
    } cases[] = {
        {"ex_processar_retorno_cnab240", curto, "linha 3", ""},
        {"ex_processar_retorno_hsbc", hsbc, "linha 1", "TIPO_RETORNO"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.operation);
        write(k.file);
        host::ReturnScreen screen(path.string());
        try {
            call(screen, k.operation);
            ADD_FAILURE() << "the file must be refused";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.Message).find(k.line), std::string::npos) << e.Message;
            EXPECT_NE(std::string(e.Message).find(k.field), std::string::npos) << e.Message;
        }
        TRetornoTable& q = *screen.screen().Q_Retorno;
        EXPECT_TRUE(!q.Active() || q.IsEmpty());
    }
}

}  // namespace
