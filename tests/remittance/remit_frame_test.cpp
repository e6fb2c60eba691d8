// The shared generation frame, through a tiny layout: naming, the existing-file prompt, the
// refusals, a failed write, a refused file and the recording of a sent batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "host/SchemaInstaller.h"
#include "remit_frame_fixture.h"
#include "bankfile/file_sink.h"
#include "bankfile/record_reader.h"

namespace remit_frame_test {

using namespace remit_frame_test;
using ui::Containing;

namespace {

const char* const kGerado = "PG151200.REM";

TEST(RemitFrameName, DayAndMonthOfTodayThenAtLeastTwoDigits) {
    struct Case { int64_t numero; const char* nome; } cases[] = {
        {0, "PG151200"}, {7, "PG151207"}, {99, "PG151299"}, {100, "PG1512100"}};
    for (const Case& k : cases) EXPECT_EQ(remittance::nome_arquivo_remessa(kHoje, k.numero), k.nome) << k.numero;
}

TEST(RemitFrameName, OnlyTheFileNameIsUpperCased) {
    EXPECT_EQ(remittance::caminho_final("/srv/Remessa/pg151200.rem"), "/srv/Remessa/PG151200.REM");
    EXPECT_EQ(remittance::caminho_final("/srv/saidaPG151200.REM"), "/srv/SAIDAPG151200.REM");
}

TEST_F(RemitFrame, WritesRecordsTheSequenceNameAndSituationTogether) {
    const int64_t outra_conta = fixtures::add_account(*c, {.codigo_banco = 104, .codigo_agencia = "4321",
                                                            .diretorio_remessa = pasta()});
    const int64_t lote = add_batch();
    const int64_t outro_lote = add_batch(outra_conta);
    add_item(lote, {.valor = 100.10});
    add_item(lote, {.numero_titulo = "NF-2", .valor = 0.29});
    add_item(outro_lote);
    // Rows left by an earlier refused run do not refuse this one.
    c->execute("INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, OBSERVACAO) VALUES (1, 'antiga')");

    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote, pecas()));

    EXPECT_EQ(files(), std::vector<std::string>{kGerado});
    auto lines = read_lines(pasta() + kGerado);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].bytes.substr(18, 15), "000000000010010");
    EXPECT_EQ(lines[3].bytes.substr(8, 6), "000004");
    EXPECT_TRUE(log_rows().empty());
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
    EXPECT_EQ(batch_state(outro_lote), "A - 0");  // only the batch's own account advances

    // The next batch of the same payment date takes the next number.
    person.expect_dialog("Arquivo " + pasta() + "PG151201.REM gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(outro_lote, pecas()));
    EXPECT_EQ(batch_state(outro_lote), "E PG151201 1");
}

TEST_F(RemitFrame, InsideTheHostsTransactionTheRecordingStaysInIt) {
    const int64_t lote = add_batch();
    add_item(lote);
    host::SendScreen screen(*c, lote);
    TDatabase* banco = TDatabase::Find("Data_Base");
    ASSERT_NE(banco, nullptr);
    banco->StartTransaction();
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    remittance::generate_remittance(screen.screen(), screen.companion(), pecas());
    ASSERT_TRUE(banco->InTransaction());
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
    banco->Rollback();
    EXPECT_EQ(batch_state(lote), "A - 0");
}

TEST_F(RemitFrame, ARecordingThatFailsChangesNothing) {
    const int64_t lote = add_batch();
    add_item(lote);
    // The batch's table goes away after the file was named: the account's sequence is advanced
    // first, then the recording fails.
    bankfile::FileSink::after_temporary_created = [&](const std::string&) {
        bankfile::FileSink::after_temporary_created = nullptr;
        c->execute("ALTER TABLE VESKA_FIN.PAGAMENTO_ELETRONICO RENAME TO PAGAMENTO_GUARDADO");
    };
    // The file is not left as if it were sent: it is removed and the person told.
    person.expect_dialog(Containing("O arquivo " + pasta() + kGerado + " não foi registrado no banco de dados ("),
                         mtError, mrOk);
    EXPECT_FALSE(gera(lote, pecas()));
    bankfile::FileSink::after_temporary_created = nullptr;
    EXPECT_NE(person.dialogs().back().text.find("a tabela PAGAMENTO_ELETRONICO não existe no banco de dados"),
              std::string::npos)
        << person.dialogs().back().text;
    EXPECT_EQ(person.dialogs().back().text.find(" in statement:"), std::string::npos);
    EXPECT_NE(person.dialogs().back().text.find("foi removido; gere a remessa novamente."), std::string::npos);
    EXPECT_TRUE(files().empty());
    c->execute("ALTER TABLE PAGAMENTO_GUARDADO RENAME TO \"VESKA_FIN.PAGAMENTO_ELETRONICO\"");
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Two runs at once into one folder, the first held once its temporary file exists while the
// second runs whole: the second takes the name, the first fails without touching its file and
// records nothing. For two batches of one date and for one batch run twice.
TEST_F(RemitFrame, ARunHeldWhileAnotherCompletesNeverSharesItsFile) {
    for (bool mesmo_lote : {false, true}) {
        SCOPED_TRACE(mesmo_lote ? "one batch twice" : "two batches");
        for (const std::string& f : files()) std::filesystem::remove(dir.path() / f);
        c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = 0");
        const int64_t primeiro = add_batch();
        add_item(primeiro, {.valor = 10.00});
        add_item(primeiro, {.numero_titulo = "NF-2", .valor = 20.00});
        const int64_t segundo = mesmo_lote ? primeiro : add_batch();
        if (!mesmo_lote) add_item(segundo, {.numero_titulo = "NF-3", .valor = 7.00});

        bool segundo_gravou = false;
        bankfile::FileSink::after_temporary_created = [&](const std::string& temp) {
            bankfile::FileSink::after_temporary_created = nullptr;
            EXPECT_TRUE(std::filesystem::exists(temp));
            segundo_gravou = gera(segundo, pecas());
        };
        person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk)
            .expect_dialog(Containing(mesmo_lote ? "foi enviado no arquivo PG151200 enquanto este era gerado; nada foi registrado"
                                                 : "foi gravado por outra remessa enquanto esta era gravada"),
                           mtError, mrOk);
        const bool primeiro_gravou = gera(primeiro, pecas());
        bankfile::FileSink::after_temporary_created = nullptr;
        EXPECT_TRUE(segundo_gravou);
        EXPECT_FALSE(primeiro_gravou);

        EXPECT_EQ(files(), std::vector<std::string>{kGerado});
        const auto lines = read_lines(pasta() + kGerado);
        ASSERT_EQ(lines.size(), mesmo_lote ? 4u : 3u);  // only the second run's items
        EXPECT_EQ(lines[1].bytes.substr(18, 15), mesmo_lote ? "000000000001000" : "000000000000700");
        EXPECT_EQ(batch_state(segundo), "E PG151200 1");
        if (!mesmo_lote) {
            EXPECT_EQ(batch_state(primeiro), "A - 1");
        }
        c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'X', NOME_ARQUIVO = NULL");  // out of the next round
    }
}

TEST_F(RemitFrame, StoredBackslashesReadAsSlashesAndNoFinalOneGluesTheName) {
    c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :1",
               {Variant(dir.path().string() + "\\")});
    const int64_t lote = add_batch();
    add_item(lote);
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote, pecas()));
    EXPECT_EQ(files(), std::vector<std::string>{kGerado});

    std::filesystem::create_directory(dir.path() / "saida");
    c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :1",
               {Variant(pasta() + "saida")});
    const int64_t outro = add_batch();
    add_item(outro);
    person.expect_dialog("Arquivo " + pasta() + "saidaPG151201.REM gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(outro, pecas()));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "SAIDAPG151201.REM"));
    EXPECT_EQ(batch_state(outro), "E PG151201 2");  // the name, not the glued path
}

TEST_F(RemitFrame, AnExistingFileAsksForAnotherNameUntilANewOne) {
    const int64_t lote = add_batch();
    add_item(lote);
    dir.write(kGerado, "antigo");
    dir.write("OUTRO.REM", "antigo");
    const std::string aviso = " já existe no diretório! Por favor, digite outro nome!";
    person.expect_dialog("O arquivo " + pasta() + kGerado + aviso, mtWarning, mrOk)
        .expect_file_dialog(pasta() + "outro.rem")
        .expect_dialog("O arquivo " + pasta() + "outro.rem" + aviso, mtWarning, mrOk)
        .expect_file_dialog(pasta() + "novo.rem",
                            [&](const ui::FileDialogRequest& r) { EXPECT_EQ(r.file_name, pasta() + "outro.rem"); })
        .expect_dialog("Arquivo " + pasta() + "novo.rem gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote, pecas()));
    EXPECT_EQ(files(), (std::vector<std::string>{"NOVO.REM", "OUTRO.REM", kGerado}));
    EXPECT_EQ(batch_state(lote), "E novo 1");
}

TEST_F(RemitFrame, CancellingTheFileDialogWritesNothing) {
    const int64_t lote = add_batch();
    add_item(lote);
    dir.write(kGerado, "antigo");
    person.expect_dialog(Containing("já existe no diretório!"), mtWarning, mrOk).expect_file_dialog(std::nullopt);
    EXPECT_FALSE(gera(lote, pecas()));
    EXPECT_EQ(files(), std::vector<std::string>{kGerado});
    EXPECT_EQ(batch_state(lote), "A - 0");
}

TEST_F(RemitFrame, NoRemittanceFolderEndsSilentlyAfterSayingSo) {
    c->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '  '");
    const int64_t lote = add_batch();
    add_item(lote);
    person.expect_dialog("É necessário parametrizar o diretório do arquivo de remessa!", mtError, mrOk);
    EXPECT_FALSE(gera(lote, pecas()));
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Each problem is one log row of its title; the batch is refused with the report, the
// message and the silent abort, and nothing is written.
TEST_F(RemitFrame, CommonChecksRefuseTheBatch) {
    struct Case {
        const char* what;
        int validar;           // the configuration switch
        bool valida_documento; // the generator's own switch
        std::string tipo_pessoa, cgc, modalidade;
        bool liquidado;
        std::vector<std::string> expected;  // log texts of the item
    } cases[] = {
        {"settled and no modality", 0, true, "J", "04.252.011/0001-10", " ", true,
         {"Modalidade de pagamento inválida ou não preenchida!", "Título já está liquidado!"}},
        {"bad CNPJ", 1, true, "J", "04.252.011/0001-11", "41", false, {"CNPJ 04.252.011/0001-11 está inválido!"}},
        {"bad CPF", 1, true, "F", "123.456.789-00", "41", false, {"CPF 123.456.789-00 está inválido!"}},
        {"a CPF checked as CNPJ", 1, true, "J", "123.456.789-09", "41", false, {"CNPJ 123.456.789-09 está inválido!"}},
        {"switch off", 0, true, "J", "04.252.011/0001-11", "41", false, {}},
        {"generator never checks", 1, false, "F", "123.456.789-00", "41", false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = :1", {Variant(k.validar)});
        const int64_t f = fixtures::add_supplier(*c, {.tipo_pessoa = k.tipo_pessoa, .cgc = k.cgc});
        const int64_t lote = add_batch();
        fixtures::TitleKeys t = add_item(lote, {.fornecedor = f, .modalidade_pagamento = k.modalidade});
        if (k.liquidado)
            c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                       {Variant::FromInt64(t.sequencial_titulo_pagar)});
        remittance::GeneratorParts p = pecas();
        p.ValidaDocumento = k.valida_documento;
        const auto before = files();
        if (k.expected.empty()) {
            person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
            EXPECT_TRUE(gera(lote, p));
            EXPECT_EQ(batch_state(lote).substr(0, 1), "E");
            continue;
        }
        person
            .expect_preview([&](const ui::PreviewRequest& r) {
                const std::string page = r.page_text(1);
                EXPECT_NE(page.find("Empresa: Empresa Pagadora Ltda"), std::string::npos) << page;
                EXPECT_NE(page.find("Data Pagamento: 22/12/2025"), std::string::npos) << page;
                EXPECT_NE(page.find("Número Pagamento: " + std::to_string(lote)), std::string::npos) << page;
                for (const std::string& e : k.expected) EXPECT_NE(page.find(e), std::string::npos) << e;
            })
            .expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
        EXPECT_FALSE(gera(lote, p));
        std::vector<std::string> expected;
        for (const std::string& e : k.expected) expected.push_back(std::to_string(t.sequencial_titulo_pagar) + " " + e);
        EXPECT_EQ(log_rows(), expected);
        EXPECT_FALSE(c->in_transaction());  // the check pass's snapshot is over, its log kept
        EXPECT_EQ(files(), before);
        EXPECT_EQ(batch_state(lote).substr(0, 4), "A - ");
        person.verify();
    }
}

// A payment of more items than are read at once: each settled title is told, wherever it lies
// among them, and no other.
TEST_F(RemitFrame, EverySettledTitleOfALargePaymentIsTold) {
    const int64_t lote = add_batch();
    std::vector<int64_t> titulos;
    c->start_transaction();
    for (int i = 0; i < 2100; ++i) titulos.push_back(add_item(lote).sequencial_titulo_pagar);
    c->commit();
    std::vector<std::string> expected;
    for (size_t i : {size_t{0}, size_t{1023}, size_t{1024}, size_t{2099}}) {
        c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                   {Variant::FromInt64(titulos[i])});
        expected.push_back(std::to_string(titulos[i]) + " Título já está liquidado!");
    }
    std::sort(expected.begin(), expected.end());
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera(lote, pecas()));
    std::vector<std::string> rows = log_rows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(files().empty());
}

TEST_F(RemitFrame, TheGeneratorsOwnChecksRefuseToo) {
    const int64_t lote = add_batch();
    fixtures::TitleKeys t = add_item(lote);
    remittance::GeneratorParts p = pecas();
    p.ValidaItem = [](remittance::RemittanceRun&, TQuery& a) {
        GravaLogRemessa(a.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(),
                        a.FieldByName("CODIGO_FORNECEDOR")->AsFloat(), "Finalidade não preenchida!");
    };
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera(lote, p));
    EXPECT_EQ(log_rows(), std::vector<std::string>{std::to_string(t.sequencial_titulo_pagar) + " Finalidade não preenchida!"});
    EXPECT_TRUE(files().empty());
}

TEST_F(RemitFrame, AFailedWriteLeavesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(RecordWriter&)> depois_do_header;
        const char* motivo;
    } cases[] = {
        {"an item number past its field",
         [](RecordWriter& w) { w.write(kDetail, Values().set("ITEM", int64_t{12345678901}).set("VALOR", Currency::FromDouble(1))); },
         "ITEM"},
        {"the disk fails", [](RecordWriter&) { throw EInOutError("disco cheio"); }, "disco cheio"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int64_t lote = add_batch();
        add_item(lote);
        remittance::GeneratorParts p = pecas();
        p.Escreve = [&](remittance::RemittanceRun&, RecordWriter& w) {
            w.write(kHeader, Values().set("EMPRESA", "X"));
            k.depois_do_header(w);
        };
        person.expect_dialog(Containing("O arquivo " + pasta() + kGerado + " não foi gerado: "), mtError, mrOk);
        EXPECT_FALSE(gera(lote, p));
        EXPECT_NE(person.dialogs().back().text.find(k.motivo), std::string::npos) << person.dialogs().back().text;
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(batch_state(lote), "A - 0");
        person.verify();
    }
}

// A file the check refuses never keeps a name the bank reads: it is set aside as NAME.recusado,
// the person told what did not agree, nothing recorded; the next run writes the name again.
TEST_F(RemitFrame, ARefusedFileIsSetAsideAndNothingIsRecorded) {
    const int64_t lote = add_batch();
    add_item(lote, {.valor = 10});
    add_item(lote, {.numero_titulo = "NF-2", .valor = 5});
    remittance::GeneratorParts p = pecas();
    p.Escreve = [](remittance::RemittanceRun& run, RecordWriter& w) {
        // Leaves the last payment out: the written total no longer matches the batch's.
        TQuery& a = *run.Envio.Q_Arquivo;
        w.write(kHeader, Values().set("EMPRESA", "X"));
        a.First();
        w.write(kDetail, Values().set("ITEM", a.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt())
                             .set("VALOR", Currency::FromDouble(a.FieldByName("VALOR_BRUTO")->AsFloat())));
        w.write(kTrailer);
    };
    person.expect_dialog(Containing("O Valor Total a Pagar não confere"), mtInformation, mrOk)
        .expect_dialog("O arquivo " + pasta() + kGerado + " não confere com os itens do lote " + std::to_string(lote) +
                           ": o total do arquivo, 10,00, não é o dos itens do lote, 15,00. Nada foi registrado; o arquivo "
                           "foi renomeado para " + pasta() + kGerado + ".recusado.",
                       mtError, mrOk);
    EXPECT_TRUE(gera(lote, p));
    EXPECT_EQ(files(), std::vector<std::string>{std::string(kGerado) + ".recusado"});
    EXPECT_EQ(batch_state(lote), "A - 0");

    // A new run of the same batch writes its name; a second refusal keeps the first one's copy.
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    EXPECT_TRUE(gera(lote, pecas()));
    EXPECT_EQ(files(), (std::vector<std::string>{kGerado, std::string(kGerado) + ".recusado"}));
}

}  // namespace

namespace {

// The batch on a database file that a second connection, another user's, can lock.
class RemitFrameShared : public remit_frame_test::RemitFrame {
protected:
    std::shared_ptr<db::Connection> on_file() {
        c = db::Connection::open((db_dir.path() / "veska.db").string());
        host::install_schema(*c);
        return c;
    }
    host_test::ScratchDir db_dir;
    std::shared_ptr<db::Connection> file_connection = on_file();
    host::StoredPackages file_packages{*c};

    // Another connection takes the write lock once this run's temporary file exists.
    std::shared_ptr<db::Connection> locks_after_the_temporary() {
        auto other = db::Connection::open((db_dir.path() / "veska.db").string());
        bankfile::FileSink::after_temporary_created = [other](const std::string&) {
            bankfile::FileSink::after_temporary_created = nullptr;
            other->start_transaction();
            other->execute("UPDATE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = 0");
        };
        return other;
    }
};

// Held for less than the busy timeout: the run waits for it and records its file.
TEST_F(RemitFrameShared, ALockHeldBrieflyIsWaitedFor) {
    const int64_t lote = add_batch();
    add_item(lote);
    auto other = locks_after_the_temporary();
    std::thread releases;
    bankfile::FileSink::after_temporary_created = [&, hold = bankfile::FileSink::after_temporary_created](
                                                      const std::string& temp) {
        hold(temp);
        releases = std::thread([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other->commit();
        });
    };
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    EXPECT_TRUE(gera(lote, pecas()));
    releases.join();
    bankfile::FileSink::after_temporary_created = nullptr;
    EXPECT_EQ(files(), std::vector<std::string>{kGerado});
    EXPECT_EQ(batch_state(lote), "E PG151200 1");
}

// Held for longer: the run fails, no file stays under the final name, the person is told the
// file was not recorded.
TEST_F(RemitFrameShared, ALockHeldLongerFailsTheRunAndRemovesTheFile) {
    const int64_t lote = add_batch();
    add_item(lote);
    c->set_busy_timeout(100);
    auto other = locks_after_the_temporary();
    person.expect_dialog(Containing("O arquivo " + pasta() + kGerado + " não foi registrado no banco de dados ("),
                         mtError, mrOk);
    EXPECT_FALSE(gera(lote, pecas()));
    bankfile::FileSink::after_temporary_created = nullptr;
    EXPECT_NE(person.dialogs().back().text.find("foi removido; gere a remessa novamente."), std::string::npos);
    // The reason in the person's words, never the statement that ran.
    EXPECT_NE(person.dialogs().back().text.find("(banco de dados bloqueado por outro usuário;"), std::string::npos);
    EXPECT_EQ(person.dialogs().back().text.find("UPDATE"), std::string::npos);
    other->rollback();
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

// Another user writing the log's table: the log cannot be emptied, the run fails on the database's
// error, and the screen's list of the batch is shown again as it was, on the row it was on.
TEST_F(RemitFrameShared, ALogThatCannotBeEmptiedLeavesTheListAsItWas) {
    const int64_t lote = add_batch();
    for (int i = 0; i < 3; ++i) add_item(lote, {.valor = 10.0 + i});
    c->set_busy_timeout(50);
    auto other = db::Connection::open((db_dir.path() / "veska.db").string());
    other->start_transaction();
    other->execute("INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, OBSERVACAO) VALUES (0, 'x')");
    host::SendScreen screen(*c, lote);
    TQuery& arquivo = *screen.screen().Q_Arquivo;
    arquivo.SetRecNo(2);
    const double segundo = arquivo.FieldByName("VALOR_BRUTO")->AsFloat();
    EXPECT_THROW(remittance::generate_remittance(screen.screen(), screen.companion(), pecas()), EDatabaseError);
    other->rollback();
    ASSERT_TRUE(arquivo.Active());
    EXPECT_EQ(arquivo.RecordCount(), 3);
    EXPECT_EQ(arquivo.RecNo(), 2);
    EXPECT_EQ(arquivo.FieldByName("VALOR_BRUTO")->AsFloat(), segundo);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

namespace {

// A temporary file that a killed run left in the folder (its process gone) is removed by the next
// run, which says so; one of a run still writing (this process's parent, alive) stays.
TEST_F(RemitFrame, ATemporaryLeftByAKilledRunIsRemovedAndSaidSo) {
    const int64_t lote = add_batch();
    add_item(lote);
    // A process id that no process has: a child that has ended and been waited for.
    const pid_t morto = fork();
    if (morto == 0) _exit(0);
    ASSERT_GT(morto, 0);
    waitpid(morto, nullptr, 0);
    auto temporario = [&](const std::string& final_name, pid_t pid) {
        return std::filesystem::path(bankfile::temporary_path(pasta() + final_name, pid, 0)).filename().string();
    };
    const std::string abandonado = temporario("PG151199.REM", morto);
    const std::string vivo = temporario("PG151199.REM", getppid());
    // Another machine's run: its process cannot be told alive or gone here.
    const std::string de_outra = "PG151199.REM.outra-maquina-" + std::to_string(morto) + "-0.tmp";
    dir.write(abandonado, "meio arquivo");
    dir.write(vivo, "outro ainda gravando");
    dir.write(de_outra, "de outra máquina");
    // Files a stopped run published (its temporary is the same file): one the database records
    // stays, one it does not goes, so that this batch's send never stands beside it.
    // (a batch of another payment date, so that this date's next number stays 00)
    c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = 'PG151197' WHERE "
               "SEQUENCIAL_PAGAMENTO = :1",
               {Variant::FromInt64(fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kPagamento - 30}))});
    for (const char* publicado : {"PG151197.REM", "PG151198.REM"}) {
        dir.write(publicado, "inteiro");
        std::filesystem::create_hard_link(pasta() + publicado, pasta() + temporario(publicado, morto));
    }
    person.expect_dialog("O arquivo " + pasta() + "PG151198.REM, deixado por uma geração interrompida antes de ser "
                                                   "registrado, foi removido.",
                         mtInformation, mrOk)
        .expect_dialog("O arquivo temporário " + pasta() + abandonado +
                             ", deixado por uma geração interrompida, foi removido.",
                         mtInformation, mrOk)
        .expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera(lote, pecas()));
    std::vector<std::string> esperado{vivo, de_outra, "PG151197.REM", kGerado};
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(files(), esperado);
}

}  // namespace

}  // namespace remit_frame_test
