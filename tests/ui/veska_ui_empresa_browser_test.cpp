// The session's company and the host's send and return steps in the page of `veska ui`: a
// second company chosen on the menu prints its cheque with its own city, finds only its own
// accounts and sends its own batch in its bank's layout; a bank's reply read, its codes shown as
// text and its answers recorded on the items, so the same file answers nothing twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "tests/fixtures/payment_batch.h"
#include "veska_ui_runner.h"

namespace veska_ui_empresa_test {

// Runs the real program against a demo database and works its page through a headless browser,
// then checks what is left in the database, in the printer's file and in the remittance folder.
// Extra rows and the printer variable are put in place before VeskaUi starts. The browser lives in
// an inner block, so it is gone before ui.interrupt() ends the program and its exit code is
// checked. Page state is described by JavaScript expressions kept as strings, which wait_for polls
// and text_of reads. A check that something is absent follows a wait for something present, so a
// list still empty cannot pass it.
class HostStepsInThePage : public DemoInThePage<> {
protected:
    HostStepsInThePage() : DemoInThePage("veska-ui-empresa-" + test_name()) {}
    // Two tests set this variable in the test process itself. Clearing it here rather than at the
    // end of a test body also covers a test that a failed ASSERT cut short, so the next one does
    // not inherit a port in another folder.
    void TearDown() override {
        ::unsetenv("VESKA_PRINTER_PORT");
        DemoInThePage::TearDown();
    }

    static std::string cheque(const char* id) { return control("F_Impressao_Cheque_Dravine", id); }
    // The Tab takes the focus off the field, so the page sees the value entered and the field
    // left, as with a person typing, before the next step begins.
    static void type_and_leave(HeadlessChromium& b, const std::string& selector, const std::string& text) {
        retype(b, selector, text);
        b.key("Tab");
    }
    // The select's option whose text starts with `text`, chosen as a person does.
    static void choose(HeadlessChromium& b, const std::string& select, const std::string& text) {
        // Setting selectedIndex from a script raises no event, so change is dispatched by hand;
        // without it the page would not learn of the choice. findIndex gives -1 when no option
        // starts with the text, and the script then returns false, which fails the comparison with
        // true. The first matching option wins, so the text must be long enough to single one out.
        ASSERT_EQ(b.eval("(s => { const i = [...s.options].findIndex(o => o.textContent.trim().startsWith(" +
                         quoted(text) + ")); if (i < 0) return false; s.selectedIndex = i;"
                         " s.dispatchEvent(new Event('change')); return true; })(document.querySelector(" +
                         quoted(select) + "))"),
                  true)
            << select << " offers no " << text;
    }
};

// A third company in the demo's database: its own city, an account at Bradesco (whose registry
// names the Bradesco CNAB 240 layout) beside one of the first company in the same agency, a
// cheque to print and a batch waiting to be sent; the first company has a batch waiting too.
TEST_F(HostStepsInThePage, ASecondCompanyChosenOnTheMenuPrintsSearchesAndSendsAsItself) {
    // Declared outside the block because the checks made after the program has ended look these
    // rows up by key.
    int64_t movimento = 0, lote_sul = 0, lote_matriz = 0;
    // The new account names this folder as its remittance directory, and the .REM file is looked
    // for here at the end.
    std::filesystem::create_directories(dir + "/sul");
    {
        auto db = database();
        fixtures::add_company(*db, {.codigo_empresa = 3, .razao_social = "Comercial Sul Ltda", .cgc = "11444777000161",
                                    .cidade = "Porto Alegre", .uf = "RS"});
        const int64_t conta_sul = fixtures::add_account(*db, {.codigo_banco = 237, .codigo_empresa = 3, .codigo_agencia = "2200",
                                                               .numero_conta = "77001", .nome = "Conta Sul Bradesco",
                                                               .cnpj = "11444777000161", .diretorio_remessa = dir + "/sul/"});
        // Selecting SEQUENCIAL_AGENCIA from the account just added puts this one, of company 1, in
        // the very same agency. Bank 237 and agency 2200 therefore match both accounts, and only a
        // filter by company can keep this one out of the search.
        db->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
                    " NUMERO_CONTA, DIGITO_CONTA, NOME) SELECT :1, SEQUENCIAL_AGENCIA, 1, '77002', '1', 'Conta Matriz Bradesco'"
                    " FROM VESKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :2",
                    {Variant::FromInt64(fixtures::next_value(*db, "VESKA_FIN.SQ_CONTA_CORRENTE")), Variant::FromInt64(conta_sul)});
        db->execute("UPDATE VESKA_FIN.BANCO SET QUANTIDADE_LINHAS = 12, LARGURA = 80, QUANTIDADE_CHEQUES = 1,"
                    " LINHA_VALOR = 2, COLUNA_VALOR = 50, LINHA_EXTENSO1 = 4, COLUNA_EXTENSO1 = 5, LINHA_EXTENSO2 = 5,"
                    " COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 7, COLUNA_NOMINAL = 8, LINHA_DATA = 9, COLUNA_DATA = 30,"
                    " LINHA_ANO = 9, COLUNA_ANO = 62 WHERE CODIGO_BANCO = 237");
        // The key is chosen here because the insert below has to name it and the last checks need
        // it again. NVL turns the null MAX of an empty table into 0, so the first key would be 1.
        movimento = db->query("SELECT NVL(MAX(SEQUENCIAL_MOVIMENTO_BANCARIO), 0) + 1 FROM VESKA_FIN.MOVIMENTO_BANCARIO")[0][0].AsInt64();
        // DOCUMENTO starts as '-' and must hold the cheque's number once it is printed. DATA is a
        // day number: 46010, counted from 30/12/1899, is 19/12/2025, which is why the cheque is
        // expected to read "Porto Alegre, 19".
        db->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                    " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, NOMINAL, VALOR, IMPRIME_RECIBO, CODIGO_EMPRESA)"
                    " VALUES (:1, :2, 'CHE', '-', 46010, 'Dora Campos', 980, 1, 3)",
                    {Variant::FromInt64(movimento), Variant::FromInt64(conta_sul)});
        // Which supplier it is does not matter to the checks; the title only needs one that
        // exists.
        const int64_t fornecedor = db->query("SELECT MIN(CODIGO_FORNECEDOR) FROM VESKA_MAT.FORNECEDOR")[0][0].AsInt64();
        const auto titulo = fixtures::add_title(*db, {.codigo_empresa = 3, .fornecedor = fornecedor, .numero_titulo = "SUL-1",
                                                      .valor = 2890.10, .codigo_banco_modalidade = 237,
                                                      .modalidade_pagamento = "41", .codigo_banco_fornecedor = 341});
        lote_sul = fixtures::add_batch(*db, {.codigo_empresa = 3, .conta = conta_sul});
        fixtures::add_title_item(*db, lote_sul, titulo);
        const int64_t conta_matriz = db->query("SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM VESKA_FIN.CONTA_CORRENTE C"
                                               " WHERE C.NUMERO_CONTA = '12345'")[0][0].AsInt64();
        // This batch gets no item. It is there to be listed for company 1, to disappear when
        // company 3 is chosen, and to be found still unsent at the end.
        lote_matriz = fixtures::add_batch(*db, {.codigo_empresa = 1, .conta = conta_matriz});
    }
    // The printer port is an ordinary file in the test's folder, so what the program prints can be
    // read back. The variable has to be set before VeskaUi is constructed, for the program to
    // start with it.
    const std::string port = dir + "/lp0";
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(menu("DBG_Lotes")) + ")"));
        // The first company's session: its own waiting batch only.
        ASSERT_TRUE(b.wait_for(grid_texts(menu("DBG_Lotes")) + ".startsWith(" + quoted(std::to_string(lote_matriz)) + ")"))
            << text_of(b, grid_texts(menu("DBG_Lotes")));
        EXPECT_EQ(text_of(b, grid_texts(menu("DBG_Lotes"))).find("Conta Sul"), std::string::npos);

        choose(b, menu("CB_Empresa"), "(3) Comercial Sul Ltda");
        ASSERT_TRUE(b.wait_for(grid_texts(menu("DBG_Lotes")) + ".includes('Conta Sul Bradesco')"))
            << text_of(b, grid_texts(menu("DBG_Lotes")));
        // Read once after the wait, so the checks below all judge the same state of the list. The
        // title's 2890.10 must appear in Brazilian form, as 2.890,10.
        const std::string listed = text_of(b, grid_texts(menu("DBG_Lotes")));
        EXPECT_NE(listed.find("237 - "), std::string::npos) << listed;
        EXPECT_NE(listed.find("2.890,10"), std::string::npos) << listed;
        EXPECT_NE(listed.find("22/12/2025"), std::string::npos) << listed;
        EXPECT_EQ(listed.find("Conta Movimento"), std::string::npos) << "the first company's batch is listed: " << listed;
        b.screenshot(binary_dir() + "/display-empresa-lotes.png");

        // The cheque screen: the account search offers the company's account, not the other's.
        b.click(menu("B_Impressao_Cheque"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(cheque("AdrockSpinEdit1")) + ")"));
        // Bank and agency are filled in before the search button is pressed, because they decide
        // which accounts the search opens with.
        type_and_leave(b, cheque("AdrockSpinEdit1"), "237");
        type_and_leave(b, cheque("Edit1"), "2200");
        b.click(cheque("SpeedButton4"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_PesquisaGlobal")) + ")"));
        // Opened with every account of the agency the session may use.
        const std::string found = grid_texts(control("F_PesquisaGlobal", "DBGrid1"));
        ASSERT_TRUE(b.wait_for(found + ".includes('Conta Sul Bradesco')")) << text_of(b, found);
        EXPECT_EQ(text_of(b, found).find("Conta Matriz"), std::string::npos) << text_of(b, found);
        b.screenshot(binary_dir() + "/display-empresa-pesquisa-conta.png");
        // No row is clicked first: OK takes the row the search already stands on. The wait on
        // Edit4 below proves that it was the company's own account.
        b.click(control("F_PesquisaGlobal", "B_OK"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_PesquisaGlobal")) + ")"))
            << "the search stayed open";
        ASSERT_TRUE(b.wait_for("(e => e && e.value === 'Conta Sul Bradesco')(document.querySelector(" +
                               quoted(cheque("Edit4")) + "))"))
            << value_of(b, cheque("Edit4"));
        // 501 goes in both fields, and is the number expected in the movement's DOCUMENTO after
        // printing.
        type_and_leave(b, cheque("AdrockSpinEdit3"), "501");
        type_and_leave(b, cheque("AdrockSpinEdit4"), "501");
        b.click(cheque("b_executa"));
        ASSERT_TRUE(b.wait_for(grid_texts(cheque("DBGrid1")) + ".includes('Dora Campos')"));
        b.click(cheque("B_Print"));
        // The questions come one after another and each must be answered for the next to appear.
        // Only the cheques get "Sim"; the backs, the copies and the list of issued cheques are
        // declined, so the port's file holds the cheque alone.
        answer(b, "Deseja imprimir o(s) cheque(s) ?", "Sim");
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.print')"));
        b.click(".dialog.print [data-button=\"ok\"]");
        answer(b, "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", "Não");
        answer(b, "Deseja imprimir a(s) cópia(s) de cheque(s) ?", "Não");
        answer(b, "Deseja imprimir a relação de cheques emitidos ?", "Não");
        b.click(form("F_Impressao_Cheque_Dravine") + " .caption .close");
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Impressao_Cheque_Dravine")) + ")"));

        // The company's batch sent from the list, in its bank's own layout.
        b.click(menu("DBG_Lotes") + " tbody tr td");
        b.click(menu("B_Enviar"));
        answer(b, "gerado", "OK");
        // A sent batch leaves the waiting list, and this was the company's only one, so the grid
        // must end up empty with no message left open.
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog') && " + grid_texts(menu("DBG_Lotes")) + " === ''"))
            << text_of(b, grid_texts(menu("DBG_Lotes"))) << dialog_text(b);
        b.screenshot(binary_dir() + "/display-empresa-enviado.png");
    }
    EXPECT_EQ(ui.interrupt(), 0);

    std::stringstream printed;
    // If the port's file is missing or empty, nothing is inserted and the string stays empty, so
    // the search for the city below fails rather than passing unnoticed.
    printed << std::ifstream(port, std::ios::binary).rdbuf();
    EXPECT_NE(printed.str().find("Porto Alegre, 19"), std::string::npos) << printed.str();
    EXPECT_EQ(printed.str().find("Curitiba"), std::string::npos) << printed.str();
    auto db = database();
    EXPECT_EQ(db->query("SELECT DOCUMENTO FROM VESKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                        {Variant::FromInt64(movimento)})[0][0].AsString(),
              "501");
    const auto sent = db->query("SELECT SEQUENCIAL_PAGAMENTO, SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO"
                                " WHERE SEQUENCIAL_PAGAMENTO IN (:1, :2) ORDER BY SEQUENCIAL_PAGAMENTO",
                                {Variant::FromInt64(lote_sul), Variant::FromInt64(lote_matriz)});
    ASSERT_EQ(sent.size(), 2u);
    // The rows come ordered by key, so each batch's place depends on which key is smaller: with
    // lote_sul 7 and lote_matriz 8, the first is row 0 and the second row 1. Column 1 is SITUACAO,
    // which must have become E for the batch sent and stayed A for the other.
    EXPECT_EQ(sent[lote_sul < lote_matriz ? 0 : 1][1].AsString(), "E");
    EXPECT_EQ(sent[lote_sul < lote_matriz ? 1 : 0][1].AsString(), "A") << "the other company's batch was sent";
    // NOME_ARQUIVO is stored without its extension, so .REM is added here. A file that is not
    // there makes the getline below fail.
    std::ifstream file(dir + "/sul/" + sent[lote_sul < lote_matriz ? 0 : 1][2].AsString() + ".REM", std::ios::binary);
    std::string header;
    ASSERT_TRUE(std::getline(file, header)) << "no remittance file";
    // A CNAB 240 record begins with the bank's three-digit code, so the first line shows whose
    // layout was used.
    EXPECT_EQ(header.substr(0, 3), "237");
}

// Started as the demo's second company: the menu shows that company chosen and lists its own
// batch, the one of its Bradesco account.
TEST_F(HostStepsInThePage, StartedWithACompanyTheMenuWorksAsIt) {
    VeskaUi ui(veska, dir + "/veska.db", dir, {"--empresa", "2"});
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(menu("DBG_Lotes")) + ")"));
        // Reads the text of the option selected on the page, which here comes from the --empresa
        // argument, as nothing is chosen by hand.
        const std::string chosen = "(s => s.options[s.selectedIndex].textContent.trim())(document.querySelector(" +
                                   quoted(menu("CB_Empresa")) + "))";
        EXPECT_EQ(text_of(b, chosen), "(2) Distribuidora Boreal Ltda");
        ASSERT_TRUE(b.wait_for(grid_texts(menu("DBG_Lotes")) + ".includes('237 - ')"))
            << text_of(b, grid_texts(menu("DBG_Lotes")));
        EXPECT_EQ(text_of(b, grid_texts(menu("DBG_Lotes"))).find("341 - "), std::string::npos);
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

// The demo's second company's clerk chooses it on the menu: the boletos listed are its own
// receivable titles only, and the one checked is printed.
TEST_F(HostStepsInThePage, ASecondCompanysClerkPrintsOnlyItsOwnBoletos) {
    // The key 90 is fixed because the title's check box on the menu carries it in its name,
    // CB_Titulo_Receber_90.
    database()->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                        " CODIGO_REPRESENTANTE, CODIGO_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO,"
                        " VALOR, MORA, SITUACAO) VALUES (90, 2, 1, 1, 1, 'NFB 701', 46000, 46040, 733.5, 0, 'A')");
    const std::string port = dir + "/lp0";
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        // Joins the labels of the receivable titles with bars. It is evaluated anew at each use,
        // so the same string serves before and after the company changes.
        const std::string listed = "[...document.querySelectorAll(" + quoted(menu("P_Titulos_Receber") + " label") +
                                   ")].map(l => l.textContent.trim()).join('|')";
        ASSERT_TRUE(b.wait_for(listed + ".includes('NFS 501')")) << text_of(b, listed);
        EXPECT_EQ(text_of(b, listed).find("NFB 701"), std::string::npos) << text_of(b, listed);

        choose(b, menu("CB_Empresa"), "(2) Distribuidora Boreal Ltda");
        ASSERT_TRUE(b.wait_for(listed + ".includes('NFB 701')")) << text_of(b, listed);
        // The shortened "NFS 50" also catches the neighbours of NFS 501, not just that one title.
        EXPECT_EQ(text_of(b, listed).find("NFS 50"), std::string::npos) << "another company's boleto: " << text_of(b, listed);
        b.click(menu("CB_Titulo_Receber_90"));
        choose(b, menu("CB_Boleto_Formulario"), "Bradesco");
        b.click(menu("B_Imprimir_Boletos"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.print')")) << dialog_text(b);
        b.click(".dialog.print [data-button=\"ok\"]");
        // The count in the message shows that just the one title checked was sent to the printer.
        answer(b, "1 boleto(s) enviada(s) para", "OK");
        b.screenshot(binary_dir() + "/display-empresa-boletos.png");
    }
    EXPECT_EQ(ui.interrupt(), 0);
    std::stringstream printed;
    printed << std::ifstream(port, std::ios::binary).rdbuf();
    EXPECT_NE(printed.str().find("NFB 701"), std::string::npos) << printed.str();
    EXPECT_EQ(printed.str().find("NFS 50"), std::string::npos) << printed.str();
}

// The demo's replies to its batch, read from the menu: the scheduling confirmation with its
// refused payment, whose code shows its text, processed; then the payment confirmation,
// processed; the same file read again answers nothing.
TEST_F(HostStepsInThePage, AReplyReadShowsItsCodesAndProcessingRecordsTheAnswersOnce) {
    std::string agendamento, pagamento;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("_AGENDAMENTO.RET")) agendamento = name;
        if (name.ends_with("_PAGAMENTO.RET")) pagamento = name;
    }
    ASSERT_FALSE(agendamento.empty() || pagamento.empty()) << "the demo wrote no replies in " << dir;
    // Gives one character per payment item of company 1, with '-' for an item not yet answered.
    // The order by title keeps each payment at the same position from call to call, so two results
    // can be compared character by character. The database is asked again on each call and so
    // shows what the program has stored meanwhile.
    auto retorno = [&] {
        std::string r;
        for (const auto& row : database()->query("SELECT NVL(I.RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                                 " JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO"
                                                 " WHERE P.CODIGO_EMPRESA = 1 ORDER BY I.SEQUENCIAL_TITULO_PAGAR"))
            r += row[0].AsString();
        return r;
    };
    ASSERT_EQ(retorno(), "----");
    const std::string screen = form("F_Processar_Retorno");
    const std::string rows = grid_texts(control("F_Processar_Retorno", "DBGrid1"));
    const std::string codes = grid_texts(control("F_Processar_Retorno", "DBGrid2"));

    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(menu("E_Banco")) + ")"));
        auto read = [&](const std::string& file) {
            retype(b, menu("E_Banco"), "341");
            // An ASSERT that fails inside a called function returns from that function only. The
            // wrapper makes this lambda stop as well, instead of waiting for a screen that cannot
            // open.
            ASSERT_NO_FATAL_FAILURE(choose_return_file(b, file));
            ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(screen) + ")"))
                << "the return screen did not open for bank \"" << value_of(b, menu("E_Banco")) << "\"; the page says "
                << dialog_text(b);
        };
        auto process = [&](const std::string& said) {
            b.click(control("F_Processar_Retorno", "b_processa"));
            answer(b, said, "OK");
            // Once a reply is processed the button must go disabled, so the same screen cannot
            // record its answers a second time.
            EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Processar_Retorno", "b_processa")) +
                                   ").disabled"))
                << "Processa Retorno stayed enabled";
        };
        auto close = [&] {
            b.click(screen + " .caption .close");
            ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(screen) + ")"));
        };

        read(agendamento);
        // The grid's rows are joined with bars, so four parts mean four rows, one for each item of
        // the batch.
        ASSERT_TRUE(b.wait_for(rows + ".split('|').length === 4")) << text_of(b, rows);
        EXPECT_NE(text_of(b, rows).find("1.250,00"), std::string::npos) << text_of(b, rows);
        EXPECT_TRUE(b.wait_for(codes + ".includes('Inclusão efetuada com sucesso')")) << text_of(b, codes);
        // The refused payment's row: its code as text.
        b.eval("[...document.querySelectorAll(" + quoted(control("F_Processar_Retorno", "DBGrid1") + " tbody tr") +
               ")].find(r => r.textContent.includes('REJEITADO')).querySelector('td').click()");
        // The second grid follows the row selected in the first, so its text changes only after
        // the click on the refused payment.
        ASSERT_TRUE(b.wait_for(codes + ".includes('Agência/conta corrente/DV inválido')")) << text_of(b, codes);
        b.screenshot(binary_dir() + "/display-retorno-ocorrencias.png");
        // The three payments merely scheduled count as neither accepted nor rejected, hence 0 and
        // 1 for a reply of four rows.
        process("0 pagamento(s) aceito(s) e 1 rejeitado(s)");
        close();
        EXPECT_EQ(retorno(), "--R-") << "the scheduled payments must keep waiting, the refused one recorded";

        read(pagamento);
        // The payment refused at scheduling has no row in this reply, which leaves three.
        ASSERT_TRUE(b.wait_for(rows + ".split('|').length === 3")) << text_of(b, rows);
        process("3 pagamento(s) aceito(s) e 0 rejeitado(s)");
        b.screenshot(binary_dir() + "/display-retorno-processado.png");
        close();
        // The three payments accepted fill the positions still open in "--R-", and the R recorded
        // by the first reply stays as it was: "OORO".
        EXPECT_EQ(retorno(), "OORO");

        read(pagamento);
        // Every item now holds an answer, so the file read again has nothing left to list.
        EXPECT_TRUE(b.wait_for(rows + " === ''")) << "the same reply answered again: " << text_of(b, rows);
        close();
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

}  // namespace veska_ui_empresa_test
