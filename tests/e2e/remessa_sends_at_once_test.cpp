// Sends of one batch at once, as two or more clerks make them: each `veska remessa` in a process
// of its own on one database file and one folder. The first send is held at a point of its way
// (while the host builds its send screen and between its reads, before the plug-in is loaded, once the file is
// rendered, just before the file takes its final name) while another send runs to its end; then
// it goes on. One file goes out and is recorded once, whatever the layout and the point; every
// other send ends 3, says the batch was sent meanwhile in that file, and leaves nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/core/Clock.h"
#include "platform/core/TestPoints.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/cxGrid.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"
#include "tests/fixtures/schema_database.h"
#include "tests/e2e/remessa_process.h"

namespace {

using e2e_test::Balcao;
using e2e_test::Envio;

struct Leiaute {
    const char* nome;
    fixtures::Bank banco;
    const char* credito;  // a kind that credits the payee's account
    std::vector<std::pair<std::string, Variant>> colunas = {};
    const char* extensao = ".REM";
};

const Leiaute kLeiautes[] = {
    {"cnab240", {.codigo_banco = 748, .nome = "Banco Generico", .remessa = "ex_gera_pagamento_eletronico_cnab240"}, "03"},
    {"bradescocnab240",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradescocnab240"},
     "03"},
    {"brasil", {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil"}, "03"},
    {"hsbc", {.codigo_banco = 399, .nome = "HSBC Bank Brasil", .remessa = "ex_gera_pagamento_eletronico_hsbc"}, "03"},
    {"itau", {.codigo_banco = 341, .nome = "Banco Itau"}, "03"},
    {"real", {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real"}, "03"},
    {"santander",
     {.codigo_banco = 33, .nome = "Banco Santander", .remessa = "ex_gera_pagamento_eletronico_santander"},
     "03", {}, ".TXT"},
    {"safra",
     {.codigo_banco = 422, .nome = "Banco Safra", .leiaute_pagfor = "CNAB 400",
      .remessa = "ex_gera_pagamento_eletronico_safra", .retorno = ""},
     "TED"},
    {"citibank",
     {.codigo_banco = 745, .nome = "Citibank", .leiaute_pagfor = "CNAB 600",
      .remessa = "ex_gera_pagamento_eletronico_citibank", .retorno = ""},
     "071"},
    {"bradesco",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .leiaute_pagfor = "CNAB 500",
      .remessa = "ex_gera_pagamento_eletronico_bradesco", .retorno = ""},
     "03"},
    {"unibanco",
     {.codigo_banco = 409, .nome = "Unibanco", .leiaute_pagfor = "CNAB 320",
      .remessa = "ex_gera_pagamento_eletronico_unibanco", .retorno = ""},
     "01", {{"CODIGO_COMPENSACAO", Variant("5")}}},
};

// The points where a send can be held.
const char* const kPontos[] = {"send.screen", "send.plugin", "send.rendered", "send.publish"};

class SendsAtOnce : public ::testing::TestWithParam<Leiaute> {
protected:
    // A database and a folder of their own for one round of sends: a batch of two credits.
    void prepare() {
        ++round;
        std::filesystem::create_directories(base() / "remessa");
        fixtures::copy_schema_to(database());
        auto c = db::Connection::open(database());
        const Leiaute& l = GetParam();
        const int outro = l.banco.codigo_banco == 237 ? 341 : 237;
        fixtures::add_bank(*c, l.banco);
        fixtures::add_bank(*c, outro == 237 ? fixtures::Bank{.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"}
                                            : fixtures::Bank{.codigo_banco = 341, .nome = "Banco Itau"});
        fixtures::add_company(*c, {});
        const int64_t conta = fixtures::add_account(*c, {.codigo_banco = l.banco.codigo_banco, .diretorio_remessa = pasta()});
        const int64_t fornecedor = fixtures::add_supplier(*c, {});
        lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        for (const char* numero : {"NF-1", "NF-2"}) {
            fixtures::Title t{.fornecedor = fornecedor, .numero_titulo = numero, .valor = 10.00, .codigo_banco_modalidade = l.banco.codigo_banco,
                              .modalidade_pagamento = l.credito, .finalidade_doc = "01",
                              .codigo_banco_fornecedor = outro, .digito_conta_fornecedor = "1"};
            const fixtures::TitleKeys k = fixtures::add_title(*c, t);
            if (!l.colunas.empty()) fixtures::set_modality(*c, k, l.colunas);
            fixtures::add_title_item(*c, lote, k);
        }
        // No connection of this process stays open across the sends' forks.
    }
    std::filesystem::path base() const { return dir.path() / std::to_string(round); }
    std::string database() const { return (base() / "veska.db").string(); }
    std::string pasta() const { return (base() / "remessa").string() + "/"; }
    std::vector<std::string> args() const {
        return {"remessa", GetParam().nome, "--lote", std::to_string(lote), "--db", database()};
    }
    std::filesystem::path said(int n) const { return base() / ("said-" + std::to_string(n) + ".txt"); }
    std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(pasta())) names.push_back(e.path().filename().string());
        return names;
    }
    // SITUACAO, NOME_ARQUIVO and the account's remittance sequence (one per record).
    std::vector<std::string> recorded() const {
        auto c = db::Connection::open(database());
        const auto r = c->query(
            "SELECT P.SITUACAO, P.NOME_ARQUIVO, E.SEQUENCIAL_PAGA_ELETRONICO"
            "  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO E"
            "    ON E.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE WHERE P.SEQUENCIAL_PAGAMENTO = :1",
            {Variant::FromInt64(lote)});
        return {r.at(0).at(0).AsString(), r.at(0).at(1).AsString(), r.at(0).at(2).AsString()};
    }

    // The sends held at `pontos` (in that order), one send run whole meanwhile, then the held
    // ones released together: one file and one record, the whole send's; each held one ends 3
    // saying so.
    void sends_at_once(const std::vector<std::string>& pontos) {
        std::vector<std::unique_ptr<Envio>> held;
        for (size_t i = 0; i < pontos.size(); ++i) {
            held.push_back(std::make_unique<Envio>(args(), pontos[i], said(static_cast<int>(i) + 1)));
            ASSERT_TRUE(held.back()->held()) << pontos[i] << ": " << read(said(static_cast<int>(i) + 1));
        }
        Envio whole(args(), "", said(0));
        ASSERT_EQ(whole.wait(), host::kExitDone) << read(said(0));
        for (auto& h : held) h->release();
        const std::vector<std::string> state = recorded();
        ASSERT_EQ(state.at(0), "E");
        const std::string arquivo = state.at(1);
        EXPECT_NE(read(said(0)).find("Arquivo " + pasta() + arquivo + GetParam().extensao), std::string::npos)
            << read(said(0));
        for (size_t i = 0; i < held.size(); ++i) {
            SCOPED_TRACE(pontos[i]);
            EXPECT_EQ(held[i]->wait(), host::kExitStopped);
            const std::string told = read(said(static_cast<int>(i) + 1));
            EXPECT_NE(told.find("O lote " + std::to_string(lote) + " foi enviado no arquivo " + arquivo +
                                " enquanto este era gerado; nada foi registrado."),
                      std::string::npos)
                << told;
            EXPECT_EQ(told.find("gere a remessa novamente"), std::string::npos) << told;
            EXPECT_EQ(told.find("Arquivo " + pasta()), std::string::npos) << told;
        }
        EXPECT_EQ(files(), std::vector<std::string>{arquivo + GetParam().extensao});
        EXPECT_EQ(state.at(2), "1");
    }

    host_test::ScratchDir dir;
    int round = 0;
    int64_t lote = 0;
};

TEST_P(SendsAtOnce, TheFirstHeldAtEachPointTheSecondWholeOneFileGoesOut) {
    for (const char* ponto : kPontos) {
        SCOPED_TRACE(ponto);
        prepare();
        sends_at_once({ponto});
        if (HasFatalFailure()) return;
    }
}

TEST_P(SendsAtOnce, ThreeAndFourSendsAtOnceOneFileGoesOut) {
    prepare();
    sends_at_once({"send.state", "send.publish"});
    if (HasFatalFailure()) return;
    prepare();
    sends_at_once({"send.plugin", "send.rendered", "send.publish"});
}

// A send stopped where its file and its record must stand or fall together, then the next send
// of the batch: one file in the folder, recorded. Stopped by a signal once its file is under its
// final name and before its record commits, it leaves a file the database does not hold, which
// the next send in the folder removes before writing the batch's file; stopped by another user's
// lock on the database, it gives up after its wait and leaves nothing. A title taken out of the
// batch while its file is written refuses the record, and nothing is left.
class StoppedSend : public SendsAtOnce {
protected:
    // The clerk at the cancellation screen (`veska cancelamento-pagfor`, on the day the titles
    // are due) ticks the first title and removes it from its batch.
    void tira_um_titulo() {
        db::Connection::open(database())->execute("INSERT INTO VESKA.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
        core::clock::fix_server(46010.5);
        core::clock::fix_local(46010.5);
        ui::ScriptedInteraction clerk;
        {
            ui::InteractionScope scope{clerk};
            clerk.expect_modal("F_CancelamentoTituloPagfor", [&](TForm& form) {
                auto* view = dynamic_cast<TcxGridDBTableView*>(form.FindComponent("cxGrid1DBBandedTableView1"));
                ASSERT_NE(view, nullptr);
                ASSERT_EQ(view->RowCount(), 2);
                view->ToggleCheck(0, *view->GetColumnByFieldName("REMOVER"));
                clerk.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?",
                                    mtConfirmation, mrYes)
                    .expect_dialog("Processamento concluído !", mtInformation, mrOk);
                ui::click(*dynamic_cast<TControl*>(form.FindComponent("B_Cancel")));
                form.Close();
            });
            std::ostringstream out, err;
            EXPECT_EQ(host::run_cli({"cancelamento-pagfor", "--modal", "--db", database()}, out, err), host::kExitDone)
                << err.str();
        }
        core::clock::reset();
        clerk.verify();
    }

    // The next send, run whole: it records the batch in one file, the only one in the folder.
    void next_send_records(const std::string& also_told = {}) {
        Envio next(args(), "", said(9));
        ASSERT_EQ(next.wait(), host::kExitDone) << read(said(9));
        const std::vector<std::string> state = recorded();
        EXPECT_EQ(state.at(0), "E");
        EXPECT_EQ(files(), std::vector<std::string>{state.at(1) + GetParam().extensao});
        EXPECT_EQ(state.at(2), "1");
        if (!also_told.empty()) {
            EXPECT_NE(read(said(9)).find(also_told), std::string::npos) << read(said(9));
        }
    }
};

TEST_P(StoppedSend, OneFileRecordedWhereverTheSendWasStopped) {
    for (const int sinal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        prepare();
        {
            Envio stopped(args(), "send.published", said(1));
            ASSERT_TRUE(stopped.held()) << read(said(1));
            ASSERT_EQ(files().size(), 2u);  // the file under its final name, and its temporary
            stopped.stop(sinal);
            EXPECT_EQ(stopped.wait(), 128 + sinal);
        }
        EXPECT_EQ(recorded().at(0), "A");
        const std::string deixado = files().front().substr(0, files().front().find(GetParam().extensao)) + GetParam().extensao;
        next_send_records("O arquivo " + pasta() + deixado +
                          ", deixado por uma geração interrompida antes de ser registrado, foi removido.");
        if (HasFatalFailure()) return;
    }

    // Another user holds the database's write lock when the send would record its file.
    prepare();
    {
        Envio locked(args(), "send.publish", said(1), [] {
            TDatabase::Find("Data_Base")->connection().set_busy_timeout(200);
        });
        ASSERT_TRUE(locked.held()) << read(said(1));
        auto other = db::Connection::open(database());
        other->start_transaction();
        other->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = DIRETORIO_ARQUIVO_REMESSA");
        locked.release();
        EXPECT_EQ(locked.wait(), host::kExitStopped);
        other->rollback();
        EXPECT_NE(read(said(1)).find("banco de dados bloqueado por outro usuário"), std::string::npos) << read(said(1));
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(recorded().at(0), "A");
    }
    next_send_records();
    if (HasFatalFailure()) return;

    // A title taken out of the batch on the cancellation screen while the file is written.
    prepare();
    {
        Envio changed(args(), "send.publish", said(1));
        ASSERT_TRUE(changed.held()) << read(said(1));
        tira_um_titulo();
        if (HasFatalFailure()) return;
        changed.release();
        EXPECT_EQ(changed.wait(), host::kExitStopped);
        EXPECT_NE(read(said(1)).find("O lote " + std::to_string(lote) +
                                     " mudou enquanto o arquivo era gerado; nada foi registrado."),
                  std::string::npos)
            << read(said(1));
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(recorded().at(0), "A");
    }

    // Another send of the batch holds its record open, its file already under the name this one
    // would take: this one waits for it, and says the batch was sent in that file.
    prepare();
    {
        Envio second(args(), "send.rendered", said(2));
        ASSERT_TRUE(second.held()) << read(said(2));
        Envio first(args(), "send.published", said(1));
        ASSERT_TRUE(first.held()) << read(said(1));
        second.release();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first.release();
        EXPECT_EQ(first.wait(), host::kExitDone) << read(said(1));
        EXPECT_EQ(second.wait(), host::kExitStopped);
        const std::vector<std::string> state = recorded();
        EXPECT_EQ(read(said(2)).find("já existe"), std::string::npos) << read(said(2));
        EXPECT_NE(read(said(2)).find("O lote " + std::to_string(lote) + " foi enviado no arquivo " + state.at(1) +
                                     " enquanto este era gerado; nada foi registrado."),
                  std::string::npos)
            << read(said(2));
        EXPECT_EQ(files(), std::vector<std::string>{state.at(1) + GetParam().extensao});
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, StoppedSend, ::testing::Values(kLeiautes[0], kLeiautes[4], kLeiautes[10]),
                         [](const auto& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(Layouts, SendsAtOnce, ::testing::ValuesIn(kLeiautes),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
