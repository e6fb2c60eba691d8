// The host's own steps around the plug-in's operations: the company the session works as, the
// batches that wait to be sent and the layout that sends one, and what "Processa Retorno"
// records from a result table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "host/BatchesToSend.h"
#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/RemittanceSending.h"
#include "host/ReturnCompany.h"
#include "host/ReturnProcessing.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace host_steps_test {

// Runs the host's own steps against a real database file and checks what they return, refuse and
// leave in the tables. Each test starts from its own scratch folder with a freshly installed
// schema, to which SetUp adds three banks, two companies and a supplier. Tests then build batches
// with batch(), add title or transfer items through the fixtures, call a host step and read the
// answers back with retorno() or a plain query. Return tests fill the screen's Q_Retorno by hand,
// so no return file or reader takes part.
class HostSteps : public ::testing::Test {
protected:
    // The three banks differ in the remittance they register: 341 keeps the fixture's default, 237
    // names its own operation and 1 has an empty one, which the layout test relies on for its
    // refusal. The first company takes the fixture's defaults and is company 1, the one a session
    // falls back to.
    void SetUp() override {
        fixtures::add_bank(*c, {.codigo_banco = 341, .nome = "Itau"});
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradesco"});
        fixtures::add_bank(*c, {.codigo_banco = 1, .nome = "Brasil", .remessa = ""});
        fixtures::add_company(*c, {});
        fixtures::add_company(*c, {.codigo_empresa = 2, .razao_social = "Comercial Sul Ltda"});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    // Makes a batch on an account of its own and returns the batch's key. The counter goes up
    // before it is used, so the first account gets agency 1001, the second 1002, and two batches
    // of one bank never share an agency. Situation "A" is a batch still waiting to be sent, "E"
    // one already sent.
    int64_t batch(int empresa, int banco, const std::string& situacao = "A") {
        const int64_t conta = fixtures::add_account(*c, {.codigo_banco = banco, .codigo_empresa = empresa,
                                                         .codigo_agencia = std::to_string(1000 + ++contas),
                                                         .parametros = false});
        return fixtures::add_batch(*c, {.codigo_empresa = empresa, .conta = conta, .situacao = situacao});
    }
    // Gives an item's recorded answer as one character, with "-" standing for null, so that
    // several calls can be joined and compared by position. The item must exist, since the first
    // row is read without a check, and transfers are not found here because they live in another
    // table.
    std::string retorno(int64_t item) {
        return c->query("SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                        " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                        {Variant::FromInt64(item)})[0][0].AsString();
    }

    // A file, so that a plain SQLite handle can reach it too.
    host_test::ScratchDir dir;
    // Must stay declared after dir: members are initialised in order of declaration and this one
    // needs the folder's path. Destruction goes the other way round, so the fixture lets go of its
    // connection before the folder is removed.
    std::shared_ptr<db::Connection> c = [this] {
        auto c = db::Connection::open((dir.path() / "veska.db").string());
        host::install_schema(*c);
        return c;
    }();
    int64_t fornecedor = 0;
    int contas = 0;
};

// Follows the session's company through a choice, a refused choice and a return to the default,
// then checks where the number comes from when the session starts.
TEST_F(HostSteps, TheSessionWorksAsTheCompanyChosen) {
    host::StoredPackages packages(*c);
    // Asks through SQL, so the test sees the company that statements on this connection see, not
    // merely what choose_company was given.
    auto current = [&] { return c->query("SELECT VESKA.PKG_VESKA.GET_EMPRESA FROM DUAL")[0][0].AsInt64(); };
    EXPECT_EQ(current(), 1);
    host::choose_company(*c, packages, 2);
    EXPECT_EQ(current(), 2);
    try {
        host::choose_company(*c, packages, 9);
        ADD_FAILURE() << "a company the database does not have was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Empresa 9 não cadastrada");
    }
    // The refused company 9 leaves the previous choice in force; it neither clears it nor falls
    // back to company 1.
    EXPECT_EQ(current(), 2);
    host::choose_company(*c, packages, std::nullopt);
    EXPECT_EQ(current(), 1);
    // Order of precedence: a company given explicitly wins (7 over the setting's 2), then the
    // DEFAULT COMPANY setting, and a setting that is not a number ("dois") gives 1.
    EXPECT_EQ(host::session_company(std::nullopt, {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "2"}}), 2);
    EXPECT_EQ(host::session_company(7, {{"DEFAULT COMPANY", "2"}}), 7);
    EXPECT_EQ(host::session_company(std::nullopt, {{"DEFAULT COMPANY", "dois"}}), 1);

    EXPECT_EQ(host::screen_options({"--empresa", "2"}).empresa, std::optional<int64_t>(2));
    // A missing value, a value that is not a number and zero are all usage errors, so a bad option
    // is never quietly replaced by the default company.
    for (const host::CommandArgs& args : {host::CommandArgs{"--empresa"}, host::CommandArgs{"--empresa", "x"},
                                          host::CommandArgs{"--empresa", "0"}})
        EXPECT_THROW(host::screen_options(args), host::UsageError) << args.size();
}

// Of four batches, company 1 should see two: the one in situation "E" and the one of company 2 are
// there to be left out.
TEST_F(HostSteps, OnlyTheCompanysBatchesWaitingToBeSentAreListed) {
    const int64_t a = batch(1, 341);
    batch(1, 341, "E");
    batch(2, 237);
    // Stays without items, so the listing must still show a batch that has none, with a count of
    // 0.
    const int64_t b = batch(1, 237);
    fixtures::add_title_item(*c, a, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 1000, .valor_modalidade = 890.10}));
    fixtures::add_title_item(*c, a, fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = "NF-2", .valor = 2000}));
    fixtures::add_transfer(*c, a, {.conta_destino = fixtures::add_account(*c, {.codigo_agencia = "9", .parametros = false}),
                                   .valor = 10});
    const auto listed = host::waiting_batches(*c, 1);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].lote, a);
    EXPECT_EQ(listed[0].codigo_banco, 341);
    // Two titles and one transfer: the count takes in both kinds of item.
    EXPECT_EQ(listed[0].itens, 3);
    // 890.10 + 2000 + 10. The first title counts by its valor_modalidade, not by its valor of
    // 1000, which would give 3010.
    EXPECT_DOUBLE_EQ(listed[0].total, 2900.10);
    EXPECT_EQ(listed[1].lote, b);
    EXPECT_EQ(listed[1].itens, 0);
    EXPECT_EQ(host::waiting_batches(*c, 2).size(), 1u);
}

// A clerk of company 1 never sends company 2's batch: the command refuses it before the plug-in
// runs, naming both companies, and the batch stays unsent.
TEST_F(HostSteps, ABatchOfAnotherCompanyIsNotSent) {
    const int64_t outro = batch(2, 341);
    fixtures::add_title_item(*c, outro, fixtures::add_title(*c, {.codigo_empresa = 2, .fornecedor = fornecedor}));
    // Lets go of the fixture's connection before the command opens the same file by itself. From
    // here on c is null, so the test can no longer use retorno() or batch().
    c.reset();
    const std::string file = (dir.path() / "veska.db").string();
    std::ostringstream out, err;
    EXPECT_EQ(host::run_cli({"remessa", "--lote", std::to_string(outro), "--db", file, "--empresa", "1", "--yes"}, out, err),
              host::kExitFailed);
    EXPECT_NE(err.str().find("O lote " + std::to_string(outro) +
                             " é da empresa (2) Comercial Sul Ltda, não da empresa da sessão, (1) Empresa Pagadora Ltda"),
              std::string::npos)
        << err.str();
    // A new connection reads what is really in the file after the command has ended; "A" means the
    // batch is still waiting.
    auto again = db::Connection::open(file);
    EXPECT_EQ(again->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                           {Variant::FromInt64(outro)})[0][0].AsString(),
              "A");
}

// Pairs each batch with a layout name and expects either the operation that sends it or a refusal.
TEST_F(HostSteps, ABatchIsSentInItsBanksLayoutOrInCnab240) {
    const int64_t itau = batch(1, 341), bradesco = batch(1, 237), brasil = batch(1, 1);
    struct Case {
        int64_t lote;
        std::string layout;
        std::string operation;  // "" when refused
    };
    // An empty layout means the bank's registered one, and naming that one gives the same
    // operation. cnab240 serves batches of any bank tried here, even bank 1, which registers none
    // and is refused without it. Another layout is refused, including bradescocnab240 for bank
    // 237, whose registered operation is a different one.
    for (const Case& k : {Case{itau, "", "ex_gera_pagamento_eletronico_itau"},
                          Case{itau, "itau", "ex_gera_pagamento_eletronico_itau"},
                          Case{itau, "cnab240", "ex_gera_pagamento_eletronico_cnab240"},
                          Case{itau, "safra", ""},
                          Case{bradesco, "", "ex_gera_pagamento_eletronico_bradesco"},
                          Case{bradesco, "bradescocnab240", ""},
                          Case{brasil, "", ""},
                          Case{brasil, "cnab240", "ex_gera_pagamento_eletronico_cnab240"}}) {
        SCOPED_TRACE(std::to_string(k.lote) + " " + k.layout);
        if (!k.operation.empty()) {
            EXPECT_EQ(host::batch_remittance_operation(*c, k.lote, k.layout), k.operation);
            continue;
        }
        EXPECT_THROW(host::batch_remittance_operation(*c, k.lote, k.layout), Exception);
    }
    // The refusal has to tell the clerk the batch, its bank, that bank's layout and the names that
    // would work, so the whole text is compared.
    try {
        host::batch_remittance_operation(*c, itau, "safra");
        ADD_FAILURE() << "a layout of another bank was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "O lote " + std::to_string(itau) +
                                 " é do banco 341 (Itau), cujo leiaute é itau; o leiaute safra não serve a ele (use itau ou cnab240)");
    }
    // A name that belongs to no layout is a mistake in the command itself, hence UsageError,
    // whereas safra above is refused with a message about the batch's bank.
    EXPECT_THROW(host::batch_remittance_operation(*c, itau, "nenhum"), host::UsageError);
}

// The reader a return file's header proposes on the return screen, by its layout's bank field.
TEST_F(HostSteps, AReturnsHeaderProposesItsBanksReader) {
    // Builds a blank line of the given length and writes each text at its position, counted from 1
    // as bank layouts do: {143, "2"} lands on index 142. Texts overwrite blanks of the same
    // length, so the line keeps its length as long as each text fits.
    auto line = [](size_t length, std::initializer_list<std::pair<size_t, std::string>> fields) {
        std::string l(length, ' ');
        for (const auto& [pos, text] : fields) l.replace(pos - 1, text.size(), text);
        return l;
    };
    struct Case {
        const char* what;
        std::string header;
        std::string reader;
    };
    // The line's length and the place of the bank's code decide together. In CNAB 240 the code
    // opens the line, and "03300000" is a file header while "03300011" is a batch header, which
    // proposes nothing. Bank 237 is proposed by reader name rather than by code, since its 240 and
    // 500 character files need different readers. The last line carries 409 at position 67 but
    // begins with "1", so it names no reader.
    for (const Case& k : {Case{"Santander CNAB 240", line(240, {{1, "03300000"}, {143, "2"}}), "33"},
                          Case{"Bradesco CNAB 240", line(240, {{1, "23700000"}}), "bradescocnab240"},
                          Case{"a CNAB 240 batch header", line(240, {{1, "03300011"}}), ""},
                          Case{"Safra", line(400, {{1, "02RETORNO"}, {77, "422"}}), "422"},
                          Case{"Unibanco", line(500, {{1, "0"}, {67, "409UNIBANCO"}}), "409"},
                          Case{"Pag-For", line(500, {{1, "000012345"}, {66, "202"}}), "bradesco"},
                          Case{"no bank's header", line(500, {{1, "1"}, {67, "409"}}), ""}}) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(host::reader_named_by_header(k.header), k.reader);
    }
}

// A return's bank as the person names it: by code, the registry's reader; by name, that reader.
TEST_F(HostSteps, AReturnsBankIsNamedByCodeOrByItsReader) {
    struct Case {
        std::string bank;
        std::string operation;  // else the refusal
    };
    // Names are matched without regard to case or surrounding blanks, as " Itau " and "CNAB240"
    // show. The two refusals differ: a number is looked up as a bank and reported as not
    // registered, while other text is reported as naming no reader.
    for (const Case& k : {Case{"341", "ex_processar_retorno_itau"}, Case{" Itau ", "ex_processar_retorno_itau"},
                          Case{"CNAB240", "ex_processar_retorno_cnab240"},
                          Case{"bradescocnab240", "ex_processar_retorno_bradescocnab240"},
                          Case{"999", "Banco 999 não cadastrado"},
                          Case{"xpto", "Não há leitura de retorno para o banco \"xpto\": informe o código do banco ou o nome"
                                       " do leiaute de retorno (como itau ou cnab240)"}}) {
        SCOPED_TRACE(k.bank);
        // One expected text serves both outcomes. If a refusal did not come, the operation
        // returned would differ from the expected message and the first check would fail, so no
        // separate failure line is needed.
        try {
            EXPECT_EQ(host::named_return_operation(*c, k.bank), k.operation);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, k.operation);
        }
    }
}

// Each row's answer on its item, in one go: accepted, refused, scheduled (still waiting), without
// a situation (refused by its first code, or left and named), of a batch never sent (left and
// named), and a transfer.
TEST_F(HostSteps, ProcessingRecordsEachAnswerOnItsItem) {
    // One batch already sent and one still waiting: an answer may be recorded only on items of the
    // first.
    const int64_t enviado = batch(1, 341, "E"), aberto = batch(1, 341);
    auto title = [&](const char* numero) { return fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = numero}); };
    const auto t1 = title("1"), t2 = title("2"), t3 = title("3"), t4 = title("4"), t5 = title("5"), t6 = title("6"),
               t7 = title("7");
    const int64_t aceito = fixtures::add_title_item(*c, enviado, t1), recusado = fixtures::add_title_item(*c, enviado, t2),
                  agendado = fixtures::add_title_item(*c, enviado, t3), sem = fixtures::add_title_item(*c, enviado, t4),
                  nao_enviado = fixtures::add_title_item(*c, aberto, t5),
                  recusado_sem_data = fixtures::add_title_item(*c, enviado, t6),
                  codigo_desconhecido = fixtures::add_title_item(*c, enviado, t7);
    const int64_t transferencia =
        fixtures::add_transfer(*c, enviado, {.conta_destino = fixtures::add_account(*c, {.codigo_agencia = "9", .parametros = false})});
    // A transfer's row of no modality (Safra's TIPO "X"), refused: by the key it names.
    const int64_t transferencia_x =
        fixtures::add_transfer(*c, enviado, {.conta_destino = fixtures::add_account(*c, {.codigo_agencia = "8", .parametros = false})});

    TF_Processar_Retorno screen(nullptr);
    TRetornoTable& q = *screen.Q_Retorno;
    q.Open();
    // Takes out the row the table holds once opened, so that only the rows appended below are
    // processed.
    q.Delete();
    // Appends one line of the result table. NUMERO_PAGAMENTO is padded with zeros, so it has to be
    // matched as a number and not as text. NUMERO_TITULO holds the title's key for type "D" and
    // the item's own key for the other types. An empty situation or code leaves its field unset
    // instead of storing an empty text.
    auto row = [&](int64_t item, const fixtures::TitleKeys& t, const char* situacao, int agendamento, const char* tipo = "D",
                   const char* codigo = "") {
        q.Append();
        if (*codigo) q.FieldByName("IR1")->SetAsString(codigo);
        q.FieldByName("NUMERO_PAGAMENTO")->SetAsString("000" + std::to_string(item));
        q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(static_cast<double>(t.id_titulo_pagar_modalidade));
        q.FieldByName("NUMERO_TITULO")->SetAsString(std::to_string(tipo[0] != 'D' ? item : t.sequencial_titulo_pagar));
        q.FieldByName("TIPO")->SetAsString(tipo);
        if (*situacao) q.FieldByName("SITUACAO")->SetAsString(situacao);
        q.FieldByName("AGENDAMENTO")->SetAsInteger(agendamento);
        q.Post();
    };
    row(aceito, t1, "OK", 0);
    row(recusado, t2, "REJEITADO", 0);
    row(agendado, t3, "OK", 1);
    // No situation and code "00": the code does not count as a refusal, so the item is left alone
    // and named in the message.
    row(sem, t4, "", 0, "D", "00");
    row(nao_enviado, t5, "OK", 0);
    row(transferencia, {}, "OK", 0, "T");
    row(transferencia_x, {}, "REJEITADO", 0, "X");
    row(recusado_sem_data, t6, "", 0, "D", "AG");
    row(codigo_desconhecido, t7, "", 0, "D", "ZZ");

    // Read for bank 341, whose table lists "AG" and not "ZZ".
    const host::ReturnTally tally = host::record_return(*c, screen, 341);
    // Accepted are the title and the "T" transfer; refused are the title marked REJEITADO, the "X"
    // transfer and the title with code AG. With one scheduled and three left unanswered, that
    // accounts for all nine rows.
    EXPECT_EQ(tally.aceitos, 2);
    EXPECT_EQ(tally.rejeitados, 3);
    EXPECT_EQ(tally.agendados, 1);
    // In the order joined: accepted O, refused R, scheduled, "00" and never sent all untouched, AG
    // refused R, ZZ untouched. A scheduled item must stay null, or the later confirmation of its
    // payment would find it already answered.
    EXPECT_EQ(retorno(aceito) + retorno(recusado) + retorno(agendado) + retorno(sem) + retorno(nao_enviado) +
                  retorno(recusado_sem_data) + retorno(codigo_desconhecido),
              "OR---R-");
    std::string transferencias;
    for (const auto& r : c->query("SELECT RETORNO FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA ORDER BY ID_ITEM_PAGAMENTO_TRANSF"))
        transferencias += r[0].AsString();
    EXPECT_EQ(transferencias, "OR");
    // The scheduled payment is counted apart from the three lines without an answer. Each of those
    // shows its code, or "sem código" when the row has none, and only ZZ is said to be unknown to
    // bank 341.
    EXPECT_EQ(host::tally_message(tally),
              "Retorno processado: 2 pagamento(s) aceito(s) e 3 rejeitado(s) registrados nos itens da remessa. "
              "1 agendamento(s) confirmado(s) aguardam a confirmação do pagamento. 3 linha(s) sem resposta registrada: "
              "item " + std::to_string(sem) + " (00), item " + std::to_string(nao_enviado) + " (sem código), item " +
                  std::to_string(codigo_desconhecido) + " (ZZ, código não cadastrado para o banco 341).");
    // Taken once: the accepted item is not answered again.
    EXPECT_EQ(host::record_return(*c, screen).aceitos, 0);

    // The rows say what was paid, whatever kind of file the reader took it for.
    c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = NULL");
    screen.TipoRetorno = 1;
    // One, not two: only the title items were cleared before this call, and the transfer still
    // holds its earlier answer.
    EXPECT_EQ(host::record_return(*c, screen).aceitos, 1);
    EXPECT_EQ(retorno(aceito) + retorno(agendado), "O-");

    // A write that fails after the first answers (here a transfer's) takes them
    // back: the reading is recorded whole or not at all, and can be processed again.
    screen.TipoRetorno = 0;
    // Both tables are cleared so that the next run has titles and transfers to write; a transfer
    // still answered would not be updated and the trigger set below would not fire.
    c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = NULL");
    c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET RETORNO = NULL");
    // Runs SQL on a second, plain SQLite handle, where the table's name with its dot is a single
    // quoted identifier. The handle is closed at once so that it holds nothing while record_return
    // works.
    auto plain = [&](const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "veska.db").c_str(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    };
    // ABORT undoes only the failing statement and leaves the transaction open, so the title
    // answers written before it vanish only if record_return rolls back itself.
    plain("CREATE TRIGGER FALHA_TRANSFERENCIA BEFORE UPDATE ON \"VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA\""
          " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    EXPECT_THROW(host::record_return(*c, screen), Exception);
    // The connection must come back with no transaction open, otherwise the next attempt would
    // start inside the failed one.
    EXPECT_FALSE(c->in_transaction());
    EXPECT_EQ(retorno(aceito) + retorno(recusado), "--");
    plain("DROP TRIGGER FALHA_TRANSFERENCIA");
    // With the trigger gone the same screen is processed again and both acceptances, the title's
    // and the transfer's, are recorded.
    EXPECT_EQ(host::record_return(*c, screen).aceitos, 2);
    EXPECT_EQ(retorno(aceito) + retorno(recusado), "OR");
}

// A batch sent again: the question names the payments the bank accepted from its last file.
TEST_F(HostSteps, TheQuestionBeforeASendAgainNamesWhatTheBankAccepted) {
    const int64_t lote = batch(1, 341, "E");
    // Has no WHERE clause because this test makes a single batch.
    c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = 'PG181200'");
    for (const char* numero : {"NF 1041", "NF 2002", "NF 3003"}) {
        const int64_t i = fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = numero}));
        // NF 2002 stays without an answer, so the question must leave it out and name the other
        // two.
        if (std::string(numero) != "NF 2002")
            c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                       {Variant::FromInt64(i)});
    }
    EXPECT_EQ(host::sending_again_question(lote, host::sending_record(*c, lote)),
              "O lote " + std::to_string(lote) +
                  " já foi enviado no arquivo PG181200. O banco já aceitou o pagamento de NF 1041, NF 3003, que não vai no "
                  "novo arquivo. Gerar o arquivo de novo?");
}

// Checks which table of meanings explains a row's codes: it depends on the row's own bank, the
// bank the return was read for and the reader used.
TEST_F(HostSteps, TheCodesOfTheCurrentRowShowTheirTexts) {
    TF_Processar_Retorno screen(nullptr);
    TRetornoTable& q = *screen.Q_Retorno;
    q.Open();
    // Edits the row that is there after Open, the same one the processing tests delete.
    q.Edit();
    q.FieldByName("IR1")->SetAsString("AG");
    q.FieldByName("IR2")->SetAsString("ZZ");
    q.FieldByName("IR3")->SetAsString("BW");
    q.Post();
    host::show_occurrences(*c, screen, 237);  // the reader left CODIGO_BANCO empty: the bank read for
    TMemTable& o = *screen.Q_Ocorrencias;
    std::vector<std::string> shown;
    for (o.First(); !o.Eof(); o.Next())
        shown.push_back(o.FieldByName("CAMPO")->AsString() + " " + o.FieldByName("CODIGO")->AsString() + " " +
                        o.FieldByName("DESCRICAO")->AsString());
    // One line for each code filled in, in field order. A code the bank's table lacks is still
    // shown, with a text saying so, rather than dropped.
    EXPECT_EQ(shown, (std::vector<std::string>{"IR1 AG Agência/conta corrente/DV inválido",
                                               "IR2 ZZ Ocorrência não cadastrada para o banco 237",
                                               "IR3 BW Pagamento efetuado"}));
    // Now the row names a bank itself, and that wins over the 237 passed in: the last text below
    // speaks of bank 341.
    q.Edit();
    q.FieldByName("CODIGO_BANCO")->SetAsInteger(341);
    q.Post();
    host::show_occurrences(*c, screen, 237);
    o.First();
    EXPECT_EQ(o.FieldByName("DESCRICAO")->AsString(), "Agência/conta corrente/DV inválido");
    // Two steps, from IR1 past IR2 to IR3: BW has a meaning for bank 237 but none for 341.
    o.Next();
    o.Next();
    EXPECT_EQ(o.FieldByName("DESCRICAO")->AsString(), "Ocorrência não cadastrada para o banco 341");

    // Bank 237's Pag-For reader shows its layout's own meaning of a code, not the CNAB 240 table's.
    q.Edit();
    // Empties the row's bank so that the 237 passed in decides again; otherwise 341 would still be
    // used.
    q.FieldByName("CODIGO_BANCO")->Clear();
    q.FieldByName("IR1")->SetAsString("HF");
    q.FieldByName("IR2")->SetAsString("HA");
    q.FieldByName("IR3")->Clear();
    q.Post();
    // Refills the occurrences for the given reader and joins their texts. IR3 was cleared, so two
    // texts are expected.
    const auto texts = [&](const std::string& leitura) {
        host::show_occurrences(*c, screen, 237, leitura);
        std::string t;
        for (o.First(); !o.Eof(); o.Next()) t += o.FieldByName("DESCRICAO")->AsString() + "; ";
        return t;
    };
    // The same codes mean opposite things: HF is a payment made in one layout and a lack of funds
    // in the other, so choosing the wrong table would show a failed payment as paid.
    EXPECT_EQ(texts("bradesco"), "Pagamento efetuado; Pagamento agendado; ");
    EXPECT_EQ(texts("bradescocnab240"), "Conta corrente da empresa com saldo insuficiente; Lote não aceito; ");
}

// A return that answers another company's payment is not taken by the session's clerk: the
// refusal names the title, its company and the session's, before anything is shown or recorded.
TEST_F(HostSteps, AReturnAnsweringAnotherCompanysPaymentIsRefused) {
    const int64_t proprio = batch(1, 341, "E"), outro = batch(2, 341, "E");
    const auto t1 = fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = "NF-1"});
    const auto t2 = fixtures::add_title(*c, {.codigo_empresa = 2, .fornecedor = fornecedor, .numero_titulo = "NF-2"});
    const int64_t i1 = fixtures::add_title_item(*c, proprio, t1), i2 = fixtures::add_title_item(*c, outro, t2);
    TF_Processar_Retorno screen(nullptr);
    TRetornoTable& q = *screen.Q_Retorno;
    q.Open();
    q.Delete();
    // A shorter row than in the processing test: NUMERO_TITULO is left out, so the title named in
    // the refusal must be found through the payment number or the modality's key.
    auto row = [&](int64_t item, const fixtures::TitleKeys& t) {
        q.Append();
        q.FieldByName("NUMERO_PAGAMENTO")->SetAsString(std::to_string(item));
        q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(static_cast<double>(t.id_titulo_pagar_modalidade));
        q.FieldByName("TIPO")->SetAsString("D");
        q.FieldByName("SITUACAO")->SetAsString("OK");
        q.Post();
    };
    row(i1, t1);
    // Checked while the table holds only company 1's row, to show that a return entirely of the
    // session's company passes.
    EXPECT_NO_THROW(host::check_return_company(*c, screen, 1));
    row(i2, t2);
    // The table now holds a row of each company, and each session is refused over the other's. For
    // company 1 the foreign row is the second, for company 2 the first, so the check cannot stop
    // at the first row.
    for (const auto& [empresa, refused] :
         {std::pair{1, "O título NF-2 do retorno (item " + std::to_string(i2) +
                           ") é da empresa (2) Comercial Sul Ltda, não da empresa da sessão, (1) Empresa Pagadora Ltda"},
          std::pair{2, "O título NF-1 do retorno (item " + std::to_string(i1) +
                           ") é da empresa (1) Empresa Pagadora Ltda, não da empresa da sessão, (2) Comercial Sul Ltda"}}) {
        try {
            host::check_return_company(*c, screen, empresa);
            ADD_FAILURE() << "another company's answer was taken by company " << empresa;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, refused);
        }
    }
}

}  // namespace host_steps_test
