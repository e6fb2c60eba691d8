// The remittance and return commands as a script uses them: a mistyped --db is refused, not
// created; the exit code tells a recorded file from a refusal or a failure; a batch already
// sent is written again only when the person (or --yes) says so.
#include <sys/stat.h>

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

}  // namespace
