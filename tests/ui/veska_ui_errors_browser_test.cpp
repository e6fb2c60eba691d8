// A clerk in the page of `veska ui` meets a database error: a save while another user holds the
// database, a bank registered under a code that is taken, a batch whose stored account type is
// no number. The error window (or the menu's message) says so in Portuguese, with no SQL and no
// engine text, those go to the error log (VESKA_LOG); and the database stays as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "platform/db/Connection.h"
#include "veska_ui_runner.h"

namespace veska_ui_errors_browser_test {

class ErrosNaPagina : public DemoInThePage<> {
protected:
    ErrosNaPagina() : DemoInThePage("veska-ui-erros-" + test_name()) {}
    void SetUp() override {
        DemoInThePage::SetUp();
        if (!ready()) return;
        // The technical text of each error goes to this file.
        ::setenv("VESKA_LOG", log_file.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VESKA_LOG");
        DemoInThePage::TearDown();
    }

    static std::string memo() { return "document.querySelector(" + quoted(control("F_Erro", "Memo1")) + ")"; }
    static std::string shown_forms(HeadlessChromium& b) {
        return b.eval("JSON.stringify([...document.querySelectorAll('section.form, .dialog')].map(e => e.dataset.form || "
                      "e.textContent))")
            .get<std::string>();
    }
    // What the error window or the message says, once it says `text`; none of the engine's
    // words or the SQL in it.
    static std::string message_saying(HeadlessChromium& b, const std::string& text) {
        const std::string shown_text = "((m => m ? m.value : '')(" + memo() +
                                       ") + [...document.querySelectorAll('.dialog p')].map(p => p.textContent).join(' '))";
        EXPECT_TRUE(b.wait_for(shown_text + ".includes(" + quoted(text) + ")")) << shown_forms(b);
        const nlohmann::json value = b.eval(shown_text);
        std::string shown = value.is_string() ? value.get<std::string>() : "";
        while (!shown.empty() && std::isspace(static_cast<unsigned char>(shown.back()))) shown.pop_back();
        for (const char* word : {"statement", "SELECT", "INSERT", "UPDATE", "constraint", "UNIQUE", "invalid", "SQL",
                                 "VESKA_FIN.", "TIPO_CONTA"})
            EXPECT_EQ(shown.find(word), std::string::npos) << word << " in: " << shown;
        return shown;
    }
    // From the menu, the list of titles and its first title opened with "Altera".
    static void open_first_title(HeadlessChromium& b) {
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr") +
                               ").length > 0"));
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
    }
    std::string log_text() const {
        std::ifstream in(log_file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The files of the folder that are not the database's own nor the log.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with("veska.")) names.insert(name);
        }
        return names;
    }

    const std::string log_file = dir + "/veska.log";
};

TEST_F(ErrosNaPagina, ASaveWhileAnotherUserHoldsTheDatabaseIsToldInPortugueseWithoutSql) {
    VeskaUi ui(veska, dir + "/veska.db", dir);
    auto other = db::Connection::open(dir + "/veska.db");
    const auto despesas = [&] {
        return other->query("SELECT SUM(NVL(DESPESAS, 0)) FROM VESKA_FIN.TITULO_PAGAR")[0][0].AsString();
    };
    const std::string before = despesas();
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        open_first_title(b);
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBEdit14")) + ")"));
        b.click(control("F_Titulo_Pagar_Detalhe", "DBEdit14"));  // Despesas
        b.chord("Ctrl+A");
        b.type_keys("30,50");

        // Another user writes and keeps the database held while the title is saved.
        other->start_transaction();
        other->execute("UPDATE VESKA_FIN.BANCO SET NOME = NOME");
        b.click(control("F_Titulo_Pagar_Detalhe", "B_Grava"));
        const std::string memo = "document.querySelector(" + quoted(control("F_Erro", "Memo1")) + ")";
        ASSERT_TRUE(b.wait_for("(m => m && m.value.includes('banco de dados bloqueado por outro usuário; tente novamente "
                               "em instantes'))(" + memo + ")"))
            << b.eval("JSON.stringify([...document.querySelectorAll('section.form, .dialog')].map(e => e.dataset.form || e.textContent))");
        const std::string shown = b.eval("(" + memo + ").value").get<std::string>();
        for (const char* word : {"statement", "UPDATE", "locked", "SQL"})
            EXPECT_EQ(shown.find(word), std::string::npos) << word << " in: " << shown;
        b.screenshot(binary_dir() + "/display-erro-bloqueio.png");
        other->rollback();
        b.click(control("F_Erro", "SpeedButton1"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Erro")) + ")"));
        // The title stays open with what was typed; nothing was written.
        EXPECT_TRUE(b.wait_for("!!document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")"));
    }
    EXPECT_EQ(despesas(), before);
    EXPECT_EQ(ui.interrupt(), 0);
    EXPECT_NE(log_text().find("database is locked"), std::string::npos) << log_text();
}

TEST_F(ErrosNaPagina, ABankRegisteredUnderATakenCodeIsToldInPortugueseAndNothingIsStored) {
    auto other = db::Connection::open(dir + "/veska.db");
    const auto banks = [&] {
        std::string all;
        for (const auto& row : other->query("SELECT CODIGO_BANCO, NOME FROM VESKA_FIN.BANCO ORDER BY CODIGO_BANCO"))
            all += row[0].AsString() + "=" + row[1].AsString() + ";";
        return all;
    };
    const std::string before = banks();
    ASSERT_NE(before.find("341=Banco Itaú SA;"), std::string::npos) << before;
    // The bank refused the demo batch's payments, so their modalities may be opened and changed
    // (a payment the bank holds keeps its modality as the bank has it).
    other->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'R'");
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        // The bank registry, from a title's payment modality: "Cadastrar Bancos".
        open_first_title(b);
        const std::string modalidade_tab =
            "[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar_Detalhe", "PageControl1") + " > .tabs button") +
            ")].find(t => t.textContent === 'Modalidade Pagamento')";
        ASSERT_TRUE(b.wait_for(modalidade_tab)) << shown_forms(b);
        b.eval("(" + modalidade_tab + ").click()");
        // The title's modality row opened ("Modifica").
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "SpeedButton2")) + ")"));
        b.click(control("F_Titulo_Pagar_Detalhe", "SpeedButton2"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7")) +
                               ")"))
            << shown_forms(b);
        b.click(control("F_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Banco", "B_Novo")) + ")")) << shown_forms(b);
        b.click(control("F_Banco", "B_Novo"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Banco_Detalhe", "DBEdit1")) + ")"))
            << shown_forms(b);
        // The clerk types the code of a bank already registered, and a name of their own.
        b.click(control("F_Banco_Detalhe", "DBEdit1"));
        b.type_keys("341");
        b.click(control("F_Banco_Detalhe", "DBEdit_Nome"));
        // Leaving the code brings the stored bank's name; the clerk types over it.
        ASSERT_TRUE(b.wait_for("(e => e && e.value === 'Banco Itaú SA')(document.querySelector(" +
                               quoted(control("F_Banco_Detalhe", "DBEdit_Nome")) + "))"))
            << shown_forms(b);
        b.chord("Ctrl+A");
        b.type_keys("Banco Repetido");
        b.click(control("F_Banco_Detalhe", "B_Grava"));
        EXPECT_EQ(message_saying(b, "já existe um registro com esta chave em BANCO"),
                  "já existe um registro com esta chave em BANCO");
        b.screenshot(binary_dir() + "/display-erro-banco-repetido.png");
        b.click(control("F_Erro", "SpeedButton1"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Erro")) + ")"));
        // The bank stays open with what was typed, to be mended or left.
        EXPECT_TRUE(b.wait_for("(e => e && e.value === 'Banco Repetido')(document.querySelector(" +
                               quoted(control("F_Banco_Detalhe", "DBEdit_Nome")) + "))"))
            << b.eval("document.querySelector(" + quoted(control("F_Banco_Detalhe", "DBEdit_Nome")) + ")?.value");
    }
    EXPECT_EQ(ui.interrupt(), 0);
    EXPECT_EQ(banks(), before);
    const std::string log = log_text();
    EXPECT_NE(log.find("UNIQUE constraint failed: VESKA_FIN.BANCO.CODIGO_BANCO in statement: INSERT"), std::string::npos)
        << log;
}

TEST_F(ErrosNaPagina, ABatchWhoseStoredAccountTypeIsNoNumberIsToldInPortugueseAndNothingIsSent) {
    auto other = db::Connection::open(dir + "/veska.db");
    // Another program stored account types that are neither CC, PP nor a number; the clerk only
    // sends the batch.
    other->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE CODIGO_EMPRESA = 1");
    other->execute("UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET TIPO_CONTA = 'X1' WHERE CODIGO_BANCO_MODALIDADE <> 33");
    const auto batch = [&] {
        std::string all;
        for (const auto& row : other->query("SELECT SEQUENCIAL_PAGAMENTO, SITUACAO, NVL(NOME_ARQUIVO, '-')"
                                            " FROM VESKA_FIN.PAGAMENTO_ELETRONICO ORDER BY 1"))
            all += row[0].AsString() + " " + row[1].AsString() + " " + row[2].AsString() + ";";
        return all;
    };
    const std::string before = batch();
    const std::set<std::string> files_before = files();
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(control("F_Veska_Menu", "DBG_Lotes") + " tbody tr") +
                               ").length > 0"))
            << shown_forms(b);
        b.click(control("F_Veska_Menu", "DBG_Lotes") + " tbody tr td");
        b.click(control("F_Veska_Menu", "B_Enviar"));
        // As `veska remessa` prints it: without the engine's code in front.
        EXPECT_EQ(message_saying(b, "número inválido: 'X1'"), "número inválido: 'X1'");
        b.screenshot(binary_dir() + "/display-erro-numero-invalido.png");
        b.click(".dialog .buttons button");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));
        // Still waiting on the menu, to be sent once the data is mended.
        EXPECT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(control("F_Veska_Menu", "DBG_Lotes") + " tbody tr") +
                               ").length > 0"));
    }
    EXPECT_EQ(ui.interrupt(), 0);
    EXPECT_EQ(batch(), before);
    EXPECT_EQ(files(), files_before);
    const std::string log = log_text();
    EXPECT_NE(log.find("ORA-01722: invalid number: 'X1' in statement: "), std::string::npos) << log;
}

}  // namespace veska_ui_errors_browser_test
