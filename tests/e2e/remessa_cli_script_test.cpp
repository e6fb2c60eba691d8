// The remittance and return commands as a script uses them: a mistyped --db is refused, not
// created; the exit code tells a recorded file from a refusal or a failure; a batch already
// sent is written again only when the person (or --yes) says so.
#include <sys/stat.h>

#include "platform/core/TestPoints.h"
#include "platform/db/Database.h"
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

class RemessaScript : public e2e_test::RemessaCli {
protected:
    RemessaScript() : RemessaCli(104, "Banco Cento e Quatro") {}

    int64_t batch_of_one_title() {
        const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        fixtures::Title t{.fornecedor = fornecedor, .valor = 100.10, .codigo_banco_modalidade = 104,
                          .modalidade_pagamento = "41"};
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
        return lote;
    }
    size_t files() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(pasta())) ++n;
        return n;
    }
    int remessa(int64_t lote, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"remessa", "cnab240", "--lote", std::to_string(lote)};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args, out);
    }
    std::string out;
};

TEST_F(RemessaScript, AMissingOrEmptyDatabaseIsRefusedAndNotCreated) {
    const std::string missing = (dir.path() / "typo.db").string();
    const std::string empty = dir.write("empty.db", "").string();
    const std::string ret = dir.write("good.RET", "x\r\n").string();
    for (const std::string& db : {missing, empty}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"remessa", "cnab240", "--lote", "1", "--db", db},
              std::vector<std::string>{"retorno", "itau", ret, "--db", db}}) {
            SCOPED_TRACE(command[0] + " " + db);
            std::ostringstream o, e;
            EXPECT_EQ(host::run_cli(command, o, e), host::kExitFailed);
            EXPECT_NE(e.str().find("veska init --db " + db), std::string::npos) << e.str();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST_F(RemessaScript, ABatchAlreadySentIsWrittenAgainOnlyWhenConfirmed) {
    const int64_t lote = batch_of_one_title();
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(remessa(lote), host::kExitDone) << out;
    EXPECT_EQ(files(), 1u);
    const auto sequence = [&] {
        return c->query("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                        " WHERE SEQUENCIAL_CONTA_CORRENTE = :1",
                        {Variant::FromInt64(conta)})
            .at(0)
            .at(0)
            .AsString();
    };
    const std::string after_first = sequence();

    person.expect_dialog(Containing("já foi enviado no arquivo PG"), mtConfirmation, mrNo);
    EXPECT_EQ(remessa(lote), host::kExitStopped) << out;
    EXPECT_EQ(files(), 1u);
    EXPECT_EQ(sequence(), after_first);

    person.expect_dialog(Containing("já foi enviado"), mtConfirmation, mrYes)
        .expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    EXPECT_EQ(remessa(lote), host::kExitDone) << out;
    EXPECT_EQ(files(), 2u);

    // --yes answers the host's question: only the plug-in's message is shown.
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    EXPECT_EQ(remessa(lote, {"--yes"}), host::kExitDone) << out;
    EXPECT_NE(out.find("Gerar o arquivo de novo? sim (--yes)"), std::string::npos) << out;
    person.verify();
    EXPECT_EQ(files(), 3u);
}

// A file that cannot be written: the plug-in tells the person and stops; so does the command.
TEST_F(RemessaScript, AFailedWriteStopsTheCommand) {
    const int64_t lote = batch_of_one_title();
    c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :1",
               {pasta() + "nao-existe/"});
    person.expect_dialog(Containing("não foi gerado"), mtError, mrOk);
    EXPECT_EQ(remessa(lote), host::kExitStopped) << out;
    person.verify();
    EXPECT_EQ(batch_situation(lote), "A");
}

// On the command's way nobody looks at the send screen's list of the batch's items: the host
// leaves the item query to the run, which reads it once (nothing the host writes before the run,
// the session rows, reads any list to its end).
TEST_F(RemessaScript, TheItemQueryIsReadOnceByTheRunAlone) {
    constexpr int kItens = 3000;
    c->start_transaction();
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    for (int i = 0; i < kItens; ++i) {
        fixtures::Title t{.fornecedor = fornecedor, .numero_titulo = "NF-" + std::to_string(i), .valor = 10.0 + i,
                          .codigo_banco_modalidade = 104, .modalidade_pagamento = "41"};
        fixtures::add_title_item(*c, lote, fixtures::add_title(*c, t));
    }
    c->commit();
    std::vector<db::CursorRead> lidas;
    core::test_points::set_handler([&](std::string_view ponto) {
        if (ponto == "send.publish") lidas = TDatabase::Find("Data_Base")->Handle()->cursor_reads();
    });
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    const int rc = remessa(lote);
    core::test_points::set_handler(nullptr);
    ASSERT_EQ(rc, host::kExitDone) << out;
    std::vector<size_t> itens;  // the rows each opening of the item query read
    for (const db::CursorRead& r : lidas)
        if (r.statement.find("WITH S AS (SELECT COUNT(*) QTD_PAGAMENTOS") != std::string::npos) itens.push_back(r.rows);
    EXPECT_EQ(itens, std::vector<size_t>{static_cast<size_t>(kItens)});
}

}  // namespace
