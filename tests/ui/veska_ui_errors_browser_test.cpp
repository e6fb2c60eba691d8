// A clerk in the page of `veska ui` saves a title while another user holds the database: the
// error window says so in Portuguese, with no SQL and no engine text, and the title stays as
// it was in the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "platform/db/Connection.h"
#include "veska_ui_runner.h"

namespace veska_ui_errors_browser_test {

class ErrosNaPagina : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = why_no_browser_test(veska); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(fresh_demo(veska, dir));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }
    static std::string form(const char* id) { return "section[data-form=\"" + std::string(id) + "\"]"; }
    static std::string control(const char* form_id, const char* id) {
        return form(form_id) + " [data-id=\"" + id + "\"]";
    }

    const std::string veska = std::filesystem::absolute(binary_dir() + "/host/veska").string();
    const std::string dir = std::filesystem::absolute(binary_dir() + "/veska-ui-erros").string();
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
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr") +
                               ").length > 0"));
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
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
}

}  // namespace veska_ui_errors_browser_test
