// A treasurer prints the morning's cheques in the page of `veska ui`: the account chosen and the
// first number typed, the queue shown with its money, the run printed to the printer port and
// recorded, the next number proposed; a port that fails records nothing; an amount whose words
// do not fit is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "veska_ui_runner.h"

namespace {

class ChequesInThePage : public DemoInThePage<> {
protected:
    ChequesInThePage() : DemoInThePage("veska-ui-cheques-" + test_name()) {}
    void SetUp() override {
        DemoInThePage::SetUp();
        if (!ready()) return;
        // The demo's bank with a cheque form of one cheque a sheet, and three cheques of its
        // account to print: two of the morning and one too large for its words.
        auto db = database();
        db->execute("UPDATE VESKA_FIN.BANCO SET QUANTIDADE_LINHAS = 12, LARGURA = 80, QUANTIDADE_CHEQUES = 1,"
                    " LINHA_VALOR = 2, COLUNA_VALOR = 50, LINHA_EXTENSO1 = 4, COLUNA_EXTENSO1 = 5, LINHA_EXTENSO2 = 5,"
                    " COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 7, COLUNA_NOMINAL = 8, LINHA_DATA = 9, COLUNA_DATA = 30,"
                    " LINHA_ANO = 9, COLUNA_ANO = 62 WHERE CODIGO_BANCO = 341");
        const auto account = db->query("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.CODIGO_EMPRESA FROM VESKA_FIN.CONTA_CORRENTE C"
                                       " WHERE C.NUMERO_CONTA = '12345'");
        ASSERT_EQ(account.size(), 1u);
        // Past the keys of the demo's own movements.
        int64_t key = db->query("SELECT NVL(MAX(SEQUENCIAL_MOVIMENTO_BANCARIO), 0) FROM VESKA_FIN.MOVIMENTO_BANCARIO")[0][0].AsInt64();
        for (auto [nominal, valor] : {std::pair{"Ana Souza", 1234.5}, {"Bia Lima", 10.0}, {"Zeca Grande", 77777777.77}}) {
            db->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                        " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, NOMINAL, VALOR,"
                        " IMPRIME_RECIBO, CODIGO_EMPRESA) VALUES (:1, :2, 'CHE', '-', 46010, :3, :4, 1, :5)",
                        {Variant::FromInt64(++key), account[0][0], Variant(nominal), Variant(valor), account[0][1]});
            keys.push_back(key);
        }
    }
    void TearDown() override {
        ::unsetenv("VESKA_PRINTER_PORT");
        DemoInThePage::TearDown();
    }

    std::string documento(int64_t key) const {
        return database()->query("SELECT DOCUMENTO FROM VESKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                                 {Variant::FromInt64(key)})[0][0].AsString();
    }

    static std::string screen(const char* id) { return control("F_Impressao_Cheque_Dravine", id); }
    // The person types into a field (its text replaced) and leaves it with Tab.
    static void type_and_leave(HeadlessChromium& b, const char* id, const std::string& text) {
        retype(b, screen(id), text);
        b.key("Tab");
    }
    static std::string rows() {
        return "document.querySelectorAll(" + quoted(screen("DBGrid1") + " tbody tr") + ").length";
    }
    // The message dialog that says `text` answered with its button number `nth` (0: Yes or OK).
    static void answer(HeadlessChromium& b, const std::string& text, int nth) {
        const std::string says = "[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes(" +
                                 quoted(text) + "))";
        ASSERT_TRUE(b.wait_for(says)) << "no dialog saying \"" << text << "\"; the page shows "
                                      << b.eval("JSON.stringify([...document.querySelectorAll('.dialog')].map(d => d.textContent))");
        b.eval("[...document.querySelectorAll('.dialog')].find(d => [...d.querySelectorAll('p')].some(p => "
               "p.textContent.includes(" + quoted(text) + "))).querySelectorAll('.buttons button')[" +
               std::to_string(nth) + "].click()");
        ASSERT_TRUE(b.wait_for("!" + says)) << "the dialog stayed";
    }
    // Bank, agency and account typed, the first and last numbers, and the queue shown.
    void choose_account_and_show(HeadlessChromium& b) {
        ASSERT_TRUE(b.wait_for("document.querySelector('section[data-form=\"F_Veska_Menu\"]')"));
        b.click(control("F_Veska_Menu", "B_Impressao_Cheque"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(screen("AdrockSpinEdit1")) + ")"));
        type_and_leave(b, "AdrockSpinEdit1", "341");
        ASSERT_TRUE(b.wait_for("(e => e && e.value === 'Banco Itaú SA')(document.querySelector(" +
                               quoted(screen("Edit2")) + "))"));
        type_and_leave(b, "Edit1", "1500");
        type_and_leave(b, "AdrockSpinEdit2", "12345");
        ASSERT_TRUE(b.wait_for("(e => e && e.value === 'Conta Movimento Itaú')(document.querySelector(" +
                               quoted(screen("Edit4")) + "))"));
        type_and_leave(b, "AdrockSpinEdit3", "101");
        type_and_leave(b, "AdrockSpinEdit4", "102");
        b.click(screen("b_executa"));
        ASSERT_TRUE(b.wait_for(rows() + " === 3")) << b.eval(rows());
    }
    // "&Cheque": printing answered Yes and the printer dialog confirmed.
    static void print(HeadlessChromium& b) {
        b.click(screen("B_Print"));
        answer(b, "Deseja imprimir o(s) cheque(s) ?", 0);
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.print')"));
        b.click(".dialog.print [data-button=\"ok\"]");
    }

    std::vector<int64_t> keys;
};

TEST_F(ChequesInThePage, TheMorningsChequesArePrintedNumberedAndTheNextNumberProposed) {
    const std::string port = dir + "/lp0";
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        choose_account_and_show(b);
        // Money as the cheque writes it, in the queue and its total.
        EXPECT_EQ(b.eval("[...document.querySelectorAll(" + quoted(screen("DBGrid1") + " td") +
                         ")].some(td => td.textContent.trim() === '1.234,50')"),
                  true);
        EXPECT_EQ(value_of(b, screen("DBEdit1")), "77.779.022,27");
        b.screenshot(binary_dir() + "/display-cheques-fila.png");

        print(b);
        answer(b, "Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", 1);
        answer(b, "Deseja imprimir a(s) cópia(s) de cheque(s) ?", 1);
        answer(b, "Deseja imprimir a relação de cheques emitidos ?", 1);
        ASSERT_TRUE(b.wait_for(rows() + " === 1")) << b.eval(rows());
        EXPECT_TRUE(b.wait_for("(e => e && e.value === '103')(document.querySelector(" +
                               quoted(screen("AdrockSpinEdit3")) + "))"))
            << value_of(b, screen("AdrockSpinEdit3"));

        // The large cheque: its words do not fit the form, so it is refused and stays queued.
        type_and_leave(b, "AdrockSpinEdit4", "103");
        b.click(screen("B_Print"));
        answer(b, "Deseja imprimir o(s) cheque(s) ?", 0);
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes("
                               "'o valor por extenso não cabe'))"));
        b.screenshot(binary_dir() + "/display-cheques-extenso.png");
        answer(b, "o valor por extenso não cabe", 0);
        EXPECT_TRUE(b.wait_for(rows() + " === 1"));
        b.screenshot(binary_dir() + "/display-cheques-impressos.png");
    }
    EXPECT_EQ(ui.interrupt(), 0);

    std::ifstream in(port, std::ios::binary);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_NE(printed.str().find("Ana Souza"), std::string::npos) << printed.str();
    EXPECT_NE(printed.str().find("Bia Lima"), std::string::npos) << printed.str();
    EXPECT_EQ(printed.str().find("Zeca"), std::string::npos);
    EXPECT_EQ(documento(keys[0]), "101");
    EXPECT_EQ(documento(keys[1]), "102");
    EXPECT_EQ(documento(keys[2]), "-");
}

// The account's fields as the treasurer meets them: each search button stands right after the
// code it fills, on the same line and as tall as the field; a letter typed into a code is not taken.
TEST_F(ChequesInThePage, EachSearchStandsBesideItsFieldAndTheCodesTakeDigits) {
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector('section[data-form=\"F_Veska_Menu\"]')"));
        b.click(control("F_Veska_Menu", "B_Impressao_Cheque"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(screen("AdrockSpinEdit1")) + ")"));
        type_and_leave(b, "AdrockSpinEdit1", "3a41");
        ASSERT_TRUE(b.wait_for("(e => e && e.value === 'Banco Itaú SA')(document.querySelector(" +
                               quoted(screen("Edit2")) + "))"))
            << value_of(b, screen("AdrockSpinEdit1"));
        EXPECT_EQ(value_of(b, screen("AdrockSpinEdit1")), "341");
        for (auto [field, search] : {std::pair{"AdrockSpinEdit1", "b_conta"}, {"Edit1", "SpeedButton3"},
                                     {"AdrockSpinEdit2", "SpeedButton4"}}) {
            const nlohmann::json at = b.eval(
                "(([e, s]) => { const a = e.getBoundingClientRect(), c = s.getBoundingClientRect();"
                " return {gap: c.left - a.right, top: c.top - a.top, bottom: c.bottom - a.bottom}; })"
                "([document.querySelector(" + quoted(screen(field)) + "), document.querySelector(" +
                quoted(screen(search)) + ")])");
            ASSERT_TRUE(at.is_object()) << field << ": " << at.dump();
            EXPECT_GE(at["gap"].get<double>(), 0) << field << ": " << at.dump();
            EXPECT_LE(at["gap"].get<double>(), 4) << field << ": " << at.dump();
            EXPECT_NEAR(at["top"].get<double>(), 0, 0.5) << field << ": " << at.dump();
            EXPECT_NEAR(at["bottom"].get<double>(), 0, 0.5) << field << ": " << at.dump();
        }
        b.screenshot(binary_dir() + "/display-cheques-pesquisas.png");
        // The button beside the bank is the bank's search.
        b.click(screen("b_conta"));
        EXPECT_TRUE(b.wait_for("document.querySelector('section[data-form=\"F_PesquisaGlobal\"]')"));
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

TEST_F(ChequesInThePage, APortThatFailsNumbersNothingAndKeepsTheQueue) {
    const std::string port = dir + "/no-such-folder/lp0";
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        choose_account_and_show(b);
        print(b);
        const std::string memo = control("F_Erro", "Memo1");
        ASSERT_TRUE(b.wait_for("(m => m && m.value.includes('A impressora não recebeu os cheques'))(document.querySelector(" +
                               quoted(memo) + "))"))
            << "no error window; the page shows "
            << b.eval("JSON.stringify([...document.querySelectorAll('section.form, .dialog')].map(e => e.dataset.form || e.textContent))");
        EXPECT_NE(value_of(b, memo).find("Ana Souza"), std::string::npos) << value_of(b, memo);
        b.screenshot(binary_dir() + "/display-cheques-porta.png");
        b.click(control("F_Erro", "SpeedButton1"));
        ASSERT_TRUE(b.wait_for("!document.querySelector('section[data-form=\"F_Erro\"]')"));
        EXPECT_TRUE(b.wait_for(rows() + " === 3"));
        EXPECT_EQ(value_of(b, screen("AdrockSpinEdit3")), "101");
    }
    EXPECT_EQ(ui.interrupt(), 0);
    for (int64_t key : keys) EXPECT_EQ(documento(key), "-") << key;
}

}  // namespace
