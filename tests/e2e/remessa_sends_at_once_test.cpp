// Sends of one batch at once, as two or more clerks make them: each `veska remessa` in a process
// of its own on one database file and one folder. The first send is held at a point of its way
// (while the host builds its send screen, before the plug-in is loaded, once the file is
// rendered, just before the file takes its final name) while another send runs to its end; then
// it goes on. One file goes out and is recorded once, whatever the layout and the point; every
// other send ends 3, says the batch was sent meanwhile in that file, and leaves nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/core/TestPoints.h"
#include "platform/db/Connection.h"
#include "platform/ui/Interaction.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"
#include "tests/fixtures/schema_database.h"

namespace {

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

// The person at one send's terminal: every message is kept (one per line) and answered OK; the
// host's already-sent question, answered No, is kept too.
class Balcao : public ui::Interaction {
public:
    TModalResult message_dialog(const ui::DialogRequest& r) override {
        said += r.text + "\n";
        return r.type == mtConfirmation ? mrNo : mrOk;
    }
    void run_modal(TForm&) override { said += "(a window)\n"; }
    bool file_dialog(ui::FileDialogRequest&) override {
        said += "(a file dialog)\n";
        return false;
    }
    bool input_box(ui::InputRequest&) override { return false; }
    void report_preview(const ui::PreviewRequest&) override { said += "(the rejection report)\n"; }
    std::string said;
};

// One send in a process of its own, held at `ponto` (none: runs whole) until released.
class Envio {
public:
    Envio(const std::vector<std::string>& args, const std::string& ponto, const std::filesystem::path& said) {
        int reached[2], go[2];
        if (::pipe(reached) != 0 || ::pipe(go) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::close(reached[0]);
            ::close(go[1]);
            core::test_points::set_handler([&](std::string_view p) {
                if (p != ponto) return;
                char c = 'r';
                (void)!::write(reached[1], &c, 1);
                (void)!::read(go[0], &c, 1);
            });
            Balcao person;
            int rc = 99;
            std::ostringstream out, err;
            {
                ui::InteractionScope scope(person);
                try {
                    rc = host::run_cli(args, out, err);
                } catch (...) {
                    person.said += "(an exception)\n";
                }
            }
            std::ofstream(said, std::ios::binary) << person.said << out.str() << err.str();
            ::_exit(rc);
        }
        ::close(reached[1]);
        ::close(go[0]);
        reached_ = reached[0];
        go_ = go[1];
    }
    ~Envio() {
        release();
        wait();
    }
    // True once the send stands at its point; false when it ended first (or 60 s went by).
    bool held() {
        pollfd p{reached_, POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, 60000) == 1 && ::read(reached_, &c, 1) == 1;
    }
    void release() {
        if (go_ < 0) return;
        // A send that already ended has closed its end of the pipe.
        ::signal(SIGPIPE, SIG_IGN);
        char c = 'g';
        (void)!::write(go_, &c, 1);
        ::close(go_);
        go_ = -1;
    }
    int wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            rc_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            ::close(reached_);
        }
        return rc_;
    }

private:
    pid_t pid_ = -1;
    int reached_ = -1, go_ = -1;
    int rc_ = -1;
};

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
    sends_at_once({"send.screen", "send.publish"});
    if (HasFatalFailure()) return;
    prepare();
    sends_at_once({"send.plugin", "send.rendered", "send.publish"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, SendsAtOnce, ::testing::ValuesIn(kLeiautes),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
