#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "veska_ui_runner.h"
#include "tests/fixtures/payables.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

// A person in the page, on `veska ui` over a database of the demo.
class VeskaUiPerson : public DemoInThePage<> {
protected:
    VeskaUiPerson() : DemoInThePage("veska-ui-person-" + test_name()) {}
    // The control the page's focus is in.
    static std::string focused(HeadlessChromium& b) {
        const nlohmann::json id = b.eval("(e => e && (e.dataset.control || e.dataset.id) || '')(document.activeElement)");
        return id.is_string() ? id.get<std::string>() : "";
    }
    // The revision of the screen's state that the page shows: it only grows, one step for each
    // answer of the screen drawn.
    static long long shown_revision(HeadlessChromium& b) {
        return b.eval("Number(document.body.dataset.revision || -1)").get<long long>();
    }
    // Waits until the page shows a state newer than `revision`: the screen's answer to what the
    // person did since, drawn (its controls made anew, so a click aimed at them now stays on them).
    static ::testing::AssertionResult answered_after(HeadlessChromium& b, long long revision) {
        if (b.wait_for("Number(document.body.dataset.revision) > " + std::to_string(revision)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the page still shows the state " << revision << " of the screen";
    }

};

TEST_F(VeskaUiPerson, SearchesOpensAndSavesATitleAndSendsABatchFromThePage) {
    auto db = database();
    // A supplier whose name is markup: the page must show it as those characters.
    const std::string markup = "<script>alert(1)</script>";
    db->execute("UPDATE VESKA_MAT.FORNECEDOR SET RAZAO_SOCIAL = :1 WHERE CODIGO_FORNECEDOR ="
                " (SELECT CODIGO_FORNECEDOR FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 1041')",
                {Variant(markup)});
    const auto batch =
        db->query("SELECT SEQUENCIAL_PAGAMENTO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE CODIGO_EMPRESA = 1");
    ASSERT_EQ(batch.size(), 1u);
    const std::string lote = batch[0][0].AsString();
    const std::string sent_before = batch[0][1].AsString();
    // The batch waits to be sent; the demo's second company is on the menu.
    db->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE CODIGO_EMPRESA = 1");
    db.reset();

    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        // The list, opened from the menu, with every open title.
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4")) << b.eval(rows_of("F_Titulo_Pagar", "DBGrid1"));
        EXPECT_EQ(b.eval("[...document.querySelectorAll('td')].filter(td => td.textContent === " +
                         nlohmann::json(markup).dump() + ").length"), 1);
        EXPECT_EQ(b.eval("document.scripts.length"), 1);
        b.screenshot(binary_dir() + "/display-titulo-pagar-lista.png");

        // A search typed and run: only the title it names stays.
        retype(b, control("F_Titulo_Pagar", "Word_Search"), "cte");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 1"))
            << "the search left " << b.eval(rows_of("F_Titulo_Pagar", "DBGrid1")) << " rows";
        EXPECT_EQ(b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " td") +
                         ")].some(td => td.textContent === 'CTE 8812')"), true);

        // The title opened.
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")"));
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(form("F_Titulo_Pagar")) + ").inert"), true);
        b.screenshot(binary_dir() + "/display-titulo-pagar-detalhe.png");

        // A tab chosen shows its page, and the first tab again.
        b.click(control("F_Titulo_Pagar_Detalhe", "PageControl1") + " .tabs button:nth-child(2)");
        EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "b_adiciona")) + ")"))
            << "the page of the financial distribution did not show";
        b.click(control("F_Titulo_Pagar_Detalhe", "PageControl1") + " .tabs button:nth-child(1)");
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBEdit7")) + ")"));

        // Enter moves the focus to the next control.
        b.click(control("F_Titulo_Pagar_Detalhe", "DBEdit8"));
        b.key("Enter");
        EXPECT_TRUE(b.wait_for("(e => e && e.dataset.control === 'dbMultaPerc')(document.activeElement)"))
            << "Enter in DBEdit8 left the focus in " << focused(b);

        // A company not permitted is refused on leaving its field: the message comes in the
        // error window above the title, and once answered the focus is on the field it names.
        retype(b, control("F_Titulo_Pagar_Detalhe", "DBEdit13"), "99");
        b.click(control("F_Titulo_Pagar_Detalhe", "DBEdit14"));
        ASSERT_TRUE(b.wait_for("(m => m && m.value.includes('Empresa não permitida!'))(document.querySelector(" +
                               quoted(control("F_Erro", "Memo1")) + "))"))
            << "no error window with the refusal; the page shows "
            << b.eval("JSON.stringify([...document.querySelectorAll('section.form, .dialog')].map(e => e.dataset.form || e.textContent))");
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ").inert"), true);
        b.click(control("F_Erro", "SpeedButton1"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Erro")) + ")"));
        EXPECT_TRUE(b.wait_for("(e => e && e.dataset.control === 'DBEdit13')(document.activeElement)"))
            << "the focus is in " << focused(b);

        // Typed and saved: the row in the database as typed.
        retype(b, control("F_Titulo_Pagar_Detalhe", "DBEdit13"), "1");
        retype(b, control("F_Titulo_Pagar_Detalhe", "DBEdit14"), "30,50");
        b.click(control("F_Titulo_Pagar_Detalhe", "B_Grava"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")"))
            << "the title stayed open after saving";
        b.click(form("F_Titulo_Pagar") + " .caption .close");
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar")) + ")"));

        // The batch, listed as waiting, is sent by another send behind the page: the menu asks
        // before writing it again, and No writes nothing.
        auto files = [&] {
            int n = 0;
            for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().extension() == ".REM";
            return n;
        };
        const int files_before = files();
        const std::string listed = "[...document.querySelectorAll(" + quoted(control("F_Veska_Menu", "DBG_Lotes") + " tbody tr") +
                                   ")].map(r => r.textContent).join('|')";
        ASSERT_TRUE(b.wait_for(listed + ".startsWith(" + quoted(lote) + ")")) << b.eval(listed);
        database()->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = :1",
                            {Variant(sent_before)});
        b.click(control("F_Veska_Menu", "B_Enviar"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector('.dialog')"));
        b.screenshot(binary_dir() + "/display-enviar-banco.png");
        answer(b, "já foi enviado", "Não");
        EXPECT_EQ(files(), files_before) << "No wrote a file";
        EXPECT_TRUE(b.wait_for(listed + " === ''")) << "the batch sent meanwhile is still listed: " << b.eval(listed);
        // Waiting again, it is listed when the company's list is read again (another company
        // chosen and then this one); sent meanwhile once more, Yes writes it again in its bank's
        // layout.
        database()->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE CODIGO_EMPRESA = 1");
        for (const char* empresa : {"(2) Distribuidora Boreal Ltda", "(1) "})
            b.eval("(s => { s.selectedIndex = [...s.options].findIndex(o => o.textContent.startsWith(" + quoted(empresa) +
                   ")); s.dispatchEvent(new Event('change')); })(document.querySelector(" +
                   quoted(control("F_Veska_Menu", "CB_Empresa")) + "))");
        ASSERT_TRUE(b.wait_for(listed + ".startsWith(" + quoted(lote) + ")")) << b.eval(listed);
        database()->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE CODIGO_EMPRESA = 1");
        b.click(control("F_Veska_Menu", "B_Enviar"));
        answer(b, "já foi enviado", "Sim");
        answer(b, "gerado", "OK");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog') && document.querySelector(" +
                               quoted(form("F_Veska_Menu")) + ").inert === false"));
    }
    EXPECT_EQ(ui.interrupt(), 0);

    db = database();
    const auto titulo = db->query(
        "SELECT DESPESAS, CODIGO_EMPRESA_LOCAL FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'CTE 8812'");
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_EQ(titulo[0][0].AsFloat(), 30.5);
    EXPECT_EQ(titulo[0][1].AsInteger(), 1);
    const auto sent =
        db->query("SELECT SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE CODIGO_EMPRESA = 1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].AsString(), "E");
    const std::string file = sent[0][1].AsString();
    EXPECT_NE(file, sent_before) << "the batch was not written again";
    // The account's remittance folder is the demo's.
    std::ifstream in(dir + "/" + file + ".REM", std::ios::binary);
    std::string header;
    ASSERT_TRUE(std::getline(in, header)) << "no remittance file " << file;
    EXPECT_EQ(header.substr(0, 3), "341");
}

// The demo's title NF 1041, opened from the list: its cost tab shows its row and totals, and a
// click on its attachment's file name writes a private copy and offers it to the page, which
// downloads that file; the desktop's opener of the machine `veska ui` runs on (the test's own,
// which writes down its arguments) is not run. An attachments folder that is a link is refused.
TEST_F(VeskaUiPerson, TheCostTabShowsTheDistributionAndAClickOnAnAttachmentReachesThePage) {
    const std::string prints = dir + "/prints";
    const std::string bin = dir + "/bin";
    const std::string log = dir + "/aberto.log";
    std::filesystem::create_directories(bin);
    {
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\necho \"$#|$1\" >> '" << log << "'\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    ::setenv("VESKA_PRINT_DIR", prints.c_str(), 1);
    struct Unset {
        ~Unset() { ::unsetenv("VESKA_PRINT_DIR"); }
    } unset;
    auto opened = [&] {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    };
    const std::string copy = prints + "/anexos/nota-fiscal-1041.txt";

    VeskaUi ui(veska, dir + "/veska.db", "", {}, bin);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));
        retype(b, control("F_Titulo_Pagar", "Word_Search"), "1041");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 1"));
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")"));
        // The tab clicked, and the page showing the screen's answer: the page brought to the front.
        auto tab = [&](const char* caption) {
            const long long before = shown_revision(b);
            b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar_Detalhe", "PageControl1") + " .tabs button") +
                   ")].find(t => t.textContent === " + nlohmann::json(caption).dump() + ").click()");
            ASSERT_TRUE(answered_after(b, before)) << caption;
        };
        auto cells = [&](const char* grid) {
            return b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar_Detalhe", grid) + " tbody td") +
                          ")].map(td => td.textContent)");
        };
        tab("Distribuição Financeira");
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar_Detalhe", "DBGrid2") + " === 1")) << cells("DBGrid2");
        EXPECT_EQ(cells("DBGrid2"), (nlohmann::json{"1.250,00", "(7) Administrativo", "(1) Despesas"}));
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBText_ADistribuir")) +
                         ").textContent"),
                  "0,00");
        b.screenshot(binary_dir() + "/display-titulo-pagar-distribuicao.png");

        tab("Anexos");
        const std::string link = control("F_Titulo_Pagar_Detalhe", "cxGridAnexos") + " a.link";
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(link) + ")")) << cells("cxGridAnexos");
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(link) + ").textContent"), "nota-fiscal-1041.txt");
        b.screenshot(binary_dir() + "/display-titulo-pagar-anexos.png");
        const std::string downloads = dir + "/baixados";
        std::filesystem::create_directories(downloads);
        b.allow_downloads(downloads);
        // The click answered before the next one: the answer draws the grid anew, and a click
        // whose press and release met two drawings of the link would open nothing.
        const long long before_open = shown_revision(b);
        b.click(link);
        ASSERT_TRUE(answered_after(b, before_open));
        const std::string offer = ".dialog.download a.download";
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(offer) + ")"))
            << b.eval("JSON.stringify([...document.querySelectorAll('.dialog')].map(e => e.textContent))");
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(offer) + ").textContent"), "Baixar \"nota-fiscal-1041.txt\"");
        b.screenshot(binary_dir() + "/display-titulo-pagar-anexo-baixar.png");
        b.click(offer);
        const std::string downloaded = downloads + "/nota-fiscal-1041.txt";
        auto bytes_of = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const std::string expected = "Nota fiscal 1041\r\nServicos de manutencao: 1.250,00\r\n";
        for (int i = 0; i < 500 && bytes_of(downloaded) != expected; ++i) ::usleep(10000);
        EXPECT_EQ(bytes_of(downloaded), expected) << "the page did not download the attachment";
        EXPECT_EQ(bytes_of(copy), expected);
        EXPECT_EQ(std::filesystem::status(prints + "/anexos").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        EXPECT_TRUE(opened().empty()) << "the server's desktop opener ran";
        // Only the file offered, and only while it is: another dialog number is no download.
        const std::string other = b.eval("fetch('download?dialog=999').then(r => r.status)").dump();
        EXPECT_EQ(other, "404");
        b.click(".dialog.download [data-button=\"close\"]");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog.download')"));

        // The folder replaced by a link to a folder of others: refused, nothing written there.
        const std::string elsewhere = dir + "/elsewhere";
        std::filesystem::create_directories(elsewhere);
        std::filesystem::remove_all(prints + "/anexos");
        std::filesystem::create_directory_symlink(elsewhere, prints + "/anexos");
        b.click(link);
        ASSERT_TRUE(b.wait_for("(m => m && m.value.includes('é um link'))(document.querySelector(" +
                               quoted(control("F_Erro", "Memo1")) + "))"))
            << b.eval("JSON.stringify([...document.querySelectorAll('section.form, .dialog')].map(e => e.dataset.form || e.textContent))");
        b.screenshot(binary_dir() + "/display-titulo-pagar-anexos-recusa.png");
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
        EXPECT_TRUE(opened().empty());
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

TEST(VeskaUiInTheBrowser, TheMenuOpensThePayableTitleList) {
    if (!HeadlessChromium::installed())
        GTEST_SKIP() << HeadlessChromium::kPath << " is missing: the display's browser tests need Debian's chromium";
    const std::string veska = binary_dir() + "/host/veska";
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        GTEST_SKIP() << "veska and libbrevant.so are not built in " << binary_dir() << " (build every target first)";
    const std::string dir = binary_dir() + "/veska-ui-test";
    std::filesystem::remove_all(dir);
    ASSERT_EQ(std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()), 0);

    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium browser;
        browser.open(ui.url());
        ASSERT_TRUE(browser.wait_for("document.querySelector('section[data-form=\"F_Veska_Menu\"]')"));
        browser.click("section[data-form=\"F_Veska_Menu\"] [data-id=\"B_Titulo_Pagar\"]");
        const bool opened = browser.wait_for("document.querySelector('section[data-form=\"F_Titulo_Pagar\"] .grid')");
        browser.screenshot((binary_dir() + "/display-titulo-pagar.png").c_str());
        ASSERT_TRUE(opened) << "the payable-title list did not open with its grid";
        EXPECT_EQ(browser.eval("document.querySelector('section[data-form=\"F_Veska_Menu\"]').inert"), true);
    }
    EXPECT_EQ(ui.interrupt(), 0);
    std::filesystem::remove_all(dir);
}

TEST(VeskaUiInTheBrowser, AReturnFileChosenInThePageFillsTheResultGrid) {
    if (!HeadlessChromium::installed())
        GTEST_SKIP() << HeadlessChromium::kPath << " is missing: the display's browser tests need Debian's chromium";
    const std::string veska = std::filesystem::absolute(binary_dir() + "/host/veska").string();
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        GTEST_SKIP() << "veska and libbrevant.so are not built in " << binary_dir() << " (build every target first)";
    const std::string dir = std::filesystem::absolute(binary_dir() + "/veska-ui-return-test").string();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()), 0);
    std::string answer;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().ends_with("_PAGAMENTO.RET")) answer = entry.path().filename().string();
    ASSERT_FALSE(answer.empty()) << "the demo wrote no payment confirmation in " << dir;

    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium browser;
        browser.open(ui.url());
        const std::string menu = "section[data-form=\"F_Veska_Menu\"]";
        ASSERT_TRUE(browser.wait_for("document.querySelector('" + menu + "')"));
        browser.click(menu + " [data-id=\"E_Banco\"] ");
        browser.type("341");
        browser.click(menu + " [data-id=\"B_Ler_Retorno\"]");
        const std::string file = ".dialog.file [data-file=\"" + answer + "\"]";
        ASSERT_TRUE(browser.wait_for("document.querySelector('" + file + "')")) << "the open dialog does not list " << answer;
        browser.click(file);
        browser.click(".dialog [data-button=\"ok\"]");
        const bool filled = browser.wait_for("document.querySelectorAll('section[data-form=\"F_Processar_Retorno\"] .grid tbody tr').length > 0");
        browser.screenshot((binary_dir() + "/display-retorno.png").c_str());
        ASSERT_TRUE(filled) << "the return screen's result grid stayed empty";
        EXPECT_TRUE(browser.eval("[...document.querySelectorAll('section.form.modal input')].some(i => i.value.endsWith('" +
                                 answer + "'))"))
            << "the return screen does not name the file chosen";
    }
    EXPECT_EQ(ui.interrupt(), 0);
    std::filesystem::remove_all(dir);
}

// The clerk's road on the demo database, typed with the keyboard in the page: a title entered
// with its supplier chosen by the search, its amount typed with the thousands separator and
// its dates in the mask, a slip modality whose typeable line is pasted with Ctrl+V; a second
// title with a PIX phone key typed as the clerk has it written down.
class VeskaUiClerk : public VeskaUiPerson {
protected:
    // The select of the form whose options include `text`, set to it as a person's choice.
    static std::string choose(const char* form_id, const std::string& text) {
        return "(s => { if (!s) return false; s.selectedIndex = [...s.options].findIndex(o => o.textContent.trim() === " +
               nlohmann::json(text).dump() + "); s.dispatchEvent(new Event('change')); return true; })"
               "([...document.querySelectorAll(" + quoted(form(form_id) + " select") + ")].find(s => [...s.options]"
               ".some(o => o.textContent.trim() === " + nlohmann::json(text).dump() + ")))";
    }
    // The radio of a group whose caption reads `caption`, clicked.
    static void option(HeadlessChromium& b, const char* form_id, const char* group, const std::string& caption) {
        const std::string find = "[...document.querySelectorAll(" + quoted(control(form_id, group) + " label") +
                                 ")].find(l => l.textContent.trim() === " + nlohmann::json(caption).dump() + ")";
        ASSERT_TRUE(b.wait_for(find)) << group << " has no option " << caption;
        b.eval("(" + find + ").querySelector('input').click()");
    }
    // The title's modality screen, opened from its tab "Modalidade Pagamento".
    static void open_modality(HeadlessChromium& b) {
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Modalidade Pagamento");
        click_when(b, control("F_Titulo_Pagar_Detalhe", "SpeedButton1"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe_Modalidade")) + ")")) << dialogs(b);
    }
    // On the modality screen, bank 341 typed and Itaú's page set to a slip of another bank.
    static void choose_itau_slip(HeadlessChromium& b) {
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Modalidade", "DBEdit2"), "341");
        b.key("Tab");
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "edtCodBarItau")) + ")"))
            << dialogs(b);
        ASSERT_TRUE(b.wait_for(choose("F_Titulo_Pagar_Detalhe_Modalidade", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS")));
        settle(b);
    }
    // "Grava" on the modality's screen, then on the title's: each closes as it saves.
    static void save_modality_and_title(HeadlessChromium& b) {
        for (const char* screen : {"F_Titulo_Pagar_Detalhe_Modalidade", "F_Titulo_Pagar_Detalhe"}) {
            b.click(control(screen, "B_Grava"));
            ASSERT_TRUE(b.wait_for(gone(screen))) << dialogs(b);
        }
    }
    // Clicked once it shows.
    static void click_when(HeadlessChromium& b, const std::string& selector) {
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(selector) + ")")) << "nothing shows at " << selector;
        b.click(selector);
    }
    // Waits until the page has answered every action sent (the revision stays).
    // Until the page shows the answer to every action made.
    static void settle(HeadlessChromium& b) {
        EXPECT_TRUE(b.wait_for("document.getElementById('display').dataset.waiting === '0'")) << "the page waits still";
    }
    // A new title of the list: its supplier chosen by the search, its number, due date and
    // amount typed; the detail stays open.
    static void enter_title(HeadlessChromium& b, const std::string& numero, const std::string& fornecedor,
                            const std::string& vencimento, const std::string& valor) {
        b.click(control("F_Titulo_Pagar", "B_Novo"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")"));
        b.click(control("F_Titulo_Pagar_Detalhe", "b_Fornecedor"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_PesquisaGlobal5")) + ")")) << dialogs(b);
        keys_into(b, control("F_PesquisaGlobal5", "Word_Search"), fornecedor);
        b.click(control("F_PesquisaGlobal5", "B_Localiza"));
        ASSERT_TRUE(b.wait_for(rows_of("F_PesquisaGlobal5", "DBGrid1") + " >= 1")) << "the search found no supplier";
        b.click(control("F_PesquisaGlobal5", "DBGrid1") + " tbody tr td");
        b.click(control("F_PesquisaGlobal5", "B_OK"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_PesquisaGlobal5")) + ")"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBEdit2")) +
                               ").value !== ''"))
            << dialogs(b);
        keys_into(b, control("F_Titulo_Pagar_Detalhe", "DBEdit1"), numero);
        keys_into(b, control("F_Titulo_Pagar_Detalhe", "DBDateEdit2"), vencimento);
        keys_into(b, control("F_Titulo_Pagar_Detalhe", "DBEdit7"), valor);
        b.key("Tab");
        settle(b);
    }
};

TEST_F(VeskaUiClerk, EntersTwoTitlesWithASlipAndAPixKeyByTheKeyboard) {
    constexpr const char* kLinhaItau = "34191.57007 00000.012344 56789.012343 1 15000000000000";
    const std::string vencimento = FormatDateTime("ddmmyyyy", Date() + 30);
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        // The token left the address with the first load.
        EXPECT_EQ(b.eval("location.search"), "");
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));


        // The first title, paid by a slip of bank 341 whose typeable line is pasted.
        ASSERT_NO_FATAL_FAILURE(enter_title(b, "NF 7001", "Papelaria", vencimento, "1.234,56"));
        // The amount typed with its thousands separator shows, with the focus elsewhere, formatted.
        EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBEdit7")) +
                               ").value === '1.234,56'"))
            << b.eval("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBEdit7")) + ").value");
        b.screenshot(binary_dir() + "/display-clerk-titulo.png");
        ASSERT_NO_FATAL_FAILURE(open_modality(b));
        ASSERT_NO_FATAL_FAILURE(choose_itau_slip(b));
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Modalidade", "dbtCodBancoFornItau"), "341");
        b.key("Tab");
        option(b, "F_Titulo_Pagar_Detalhe_Modalidade", "rgTipoLayoutItau", "Linha Digitável");
        settle(b);
        b.set_clipboard(kLinhaItau);
        b.click(control("F_Titulo_Pagar_Detalhe_Modalidade", "edtCodBarItau"));
        b.chord("Ctrl+V");
        b.key("Tab");
        settle(b);
        b.screenshot(binary_dir() + "/display-modalidade-341.png");
        // The bank registry, from the editor's "Cadastrar Bancos" button.
        b.click(control("F_Titulo_Pagar_Detalhe_Modalidade", "SpeedButton7"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Banco")) + ")")) << dialogs(b);
        b.screenshot(binary_dir() + "/display-banco.png");
        b.click(control("F_Banco", "B_Sair"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Banco")) + ")")) << dialogs(b);
        ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));

        // The second title, paid by a PIX transfer of bank 237 to a phone key.
        ASSERT_NO_FATAL_FAILURE(enter_title(b, "NF 7002", "Transportes", vencimento, "1.234,56"));
        ASSERT_NO_FATAL_FAILURE(open_modality(b));
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Modalidade", "DBEdit2"), "237");
        b.key("Tab");
        settle(b);
        // The collection page, looked at before the clerk settles on PIX: every field named.
        ASSERT_TRUE(b.wait_for(choose("F_Titulo_Pagar_Detalhe_Modalidade",
                                      "Pagamento de Contas e Tributos com Código de Barras")))
            << dialogs(b);
        ASSERT_TRUE(b.wait_for(
            "document.querySelector(" +
            quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "edtCodBarraBradescoCtaTriComCodigoBarra")) + ")"))
            << dialogs(b);
        settle(b);
        b.screenshot(binary_dir() + "/display-modalidade-cobranca.png");
        for (const char* field : {"edtCodBarraBradescoCtaTriComCodigoBarra", "edtDataPagamentoCtaTriComCodigoBarra"})
            EXPECT_TRUE(b.eval("!!document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", field)) +
                               ")?.closest('label.labelled')"))
                << field << " has no label";
        ASSERT_TRUE(b.wait_for(choose("F_Titulo_Pagar_Detalhe_Modalidade", "Pix Transferência"))) << dialogs(b);
        settle(b);
        tab(b, "F_Titulo_Pagar_Detalhe_Modalidade", "pgFormaLancBradesco", "PIX");
        option(b, "F_Titulo_Pagar_Detalhe_Modalidade", "cxDBRG_tipo_chave_pix", "Telefone");
        settle(b);
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Modalidade", "DBM_chave_pix"), "11a98765-4321");
        EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "DBM_chave_pix")) +
                               ").value === '+5511987654321'"));
        b.screenshot(binary_dir() + "/display-modalidade-pix.png");
        ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));
    }
    EXPECT_EQ(ui.interrupt(), 0);

    auto db = database();
    const auto titulos = db->query("SELECT T.NUMERO_TITULO, T.VALOR, M.CODIGO_BANCO_MODALIDADE, M.VALOR, M.CAMPO_LIVRE,"
                                   " M.FATOR_VENCIMENTO, M.CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR T JOIN"
                                   " VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                                   " WHERE T.NUMERO_TITULO IN ('NF 7001', 'NF 7002') ORDER BY T.NUMERO_TITULO");
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_DOUBLE_EQ(titulos[0][1].AsFloat(), 1234.56);
    EXPECT_EQ(titulos[0][2].AsInteger(), 341);
    EXPECT_EQ(titulos[0][4].AsString(), "1570000000012345678901234");
    EXPECT_EQ(titulos[0][5].AsString(), "1500");
    EXPECT_DOUBLE_EQ(titulos[1][1].AsFloat(), 1234.56);
    EXPECT_EQ(titulos[1][2].AsInteger(), 237);
    EXPECT_EQ(titulos[1][6].AsString(), "+5511987654321");
}

// A PIX key of Itaú pasted as the clerk has it copied: a CPF of wrong digits is refused on
// leaving the key, a phone number with its country code and punctuation is stored as the key
// the bank pays. Before that, the account page of an Itaú credit: every field under its label.
TEST_F(VeskaUiClerk, PastesPixKeysOnItausPage) {
    const std::string vencimento = FormatDateTime("ddmmyyyy", Date() + 30);
    const char* ed = "F_Titulo_Pagar_Detalhe_Modalidade";
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));
        ASSERT_NO_FATAL_FAILURE(enter_title(b, "NF 7003", "Transportes", vencimento, "321,00"));
        ASSERT_NO_FATAL_FAILURE(open_modality(b));
        keys_into(b, control(ed, "DBEdit2"), "341");
        b.key("Tab");
        ASSERT_TRUE(b.wait_for(choose(ed, "CRÉDITO EM CONTA CORRENTE NO ITAÚ"))) << dialogs(b);
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control(ed, "dbAgFornItau")) + ")")) << dialogs(b);
        settle(b);
        b.screenshot(binary_dir() + "/display-modalidade-itau-conta.png");
        for (const char* field : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"})
            EXPECT_TRUE(b.eval("!!document.querySelector(" + quoted(control(ed, field)) + ")?.closest('label.labelled')"))
                << field << " has no label";
        // Bradesco Pag-For's slip entry and the searches of other banks' pages are no controls
        // of this page; the payee bank's search says what it does.
        for (const char* other : {"ed_Codigo_Barra", "SpeedButton2", "SpeedButton29"})
            EXPECT_FALSE(b.eval("!!document.querySelector(" + quoted(control(ed, other)) + ")")) << other;
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(control(ed, "psqBancoItau1")) + ").title"),
                  "Pesquisa o banco do favorecido");

        ASSERT_TRUE(b.wait_for(choose(ed, "PIX TRANSFERÊNCIA"))) << dialogs(b);
        settle(b);
        tab(b, ed, "pgFormaLancItau", "PIX");
        option(b, ed, "cxTipoChave", "CPF/CNPJ");
        settle(b);
        const std::string key = control(ed, "memoChave");
        b.set_clipboard("123.456.789-00");
        b.click(key);
        b.chord("Ctrl+A");
        b.chord("Ctrl+V");
        b.key("Tab");
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog')")) << "a CPF of wrong digits was taken";
        EXPECT_NE(dialogs(b).find("Tipo Chave CPF/CNPJ inválido!"), std::string::npos) << dialogs(b);
        b.screenshot(binary_dir() + "/display-modalidade-pix-cpf.png");
        b.click(".dialog button");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog')"));

        // The focus stays in the key: the person puts the digits right, then takes another key
        // type after all (which empties Itaú's key) and pastes the phone number as copied.
        keys_into(b, key, "12345678909");
        settle(b);
        option(b, ed, "cxTipoChave", "Telefone");
        settle(b);
        b.set_clipboard("+55 (11) 98765-4321");
        b.click(key);
        b.chord("Ctrl+A");
        b.chord("Ctrl+V");
        EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(key) + ").value === '+5511987654321'"))
            << b.eval("document.querySelector(" + quoted(key) + ").value");
        b.key("Tab");
        settle(b);
        b.screenshot(binary_dir() + "/display-modalidade-pix-telefone.png");
        ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));
    }
    EXPECT_EQ(ui.interrupt(), 0);
    const auto rows = database()->query(
        "SELECT M.CODIGO_BANCO_MODALIDADE, M.TIPO_CHAVE, M.CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR T JOIN"
        " VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.NUMERO_TITULO = 'NF 7003'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].AsInteger(), 341);
    EXPECT_EQ(rows[0][1].AsString(), "01");
    EXPECT_EQ(rows[0][2].AsString(), "+5511987654321");
}

// A new title paid by bank 341 against a slip of bank 237, on the demo database as it comes:
// the clerk pastes the slip's typeable line as printed, with no payee bank typed. The line's
// bank and its default bar-code type are taken, the line is read into the slip's free field,
// due-date factor and amount, and the title is saved with its slip. A slip row left without its
// line is refused by "Grava", saying what is missing.
class VeskaUiSlipLine : public VeskaUiClerk {
protected:
    // The title FAT-3 of `valor` entered with a slip modality whose line is pasted; its modality's payee
    // bank, bar-code type's bank, amount, due-date factor and free field as stored.
    void paste_and_save(const char* linha, const std::string& banco, const std::string& valor,
                        std::vector<std::string>& stored) {
        const std::string vencimento = FormatDateTime("ddmmyyyy", Date() + 30);
        VeskaUi ui(veska, dir + "/veska.db");
        {
            HeadlessChromium b;
            b.open(ui.url());
            ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
            b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
            ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));
            ASSERT_NO_FATAL_FAILURE(enter_title(b, "FAT-3", "Papelaria", vencimento, valor));
            ASSERT_NO_FATAL_FAILURE(open_modality(b));
            ASSERT_NO_FATAL_FAILURE(choose_itau_slip(b));
            option(b, "F_Titulo_Pagar_Detalhe_Modalidade", "rgTipoLayoutItau", "Linha Digitável");
            settle(b);

            // Saved before the line is given: refused, naming what is missing.
            b.click(control("F_Titulo_Pagar_Detalhe_Modalidade", "B_Grava"));
            answer(b, "falta o Código de Barra ou a Linha Digitável do boleto", "OK");
            ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe_Modalidade")) + ")"));

            b.set_clipboard(linha);
            b.click(control("F_Titulo_Pagar_Detalhe_Modalidade", "edtCodBarItau"));
            b.chord("Ctrl+V");
            b.key("Tab");
            settle(b);
            EXPECT_EQ(dialogs(b), "[]");
            EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "dbtCodBancoFornItau")) +
                                   ").value === " + nlohmann::json(banco).dump()))
                << dialogs(b);
            b.screenshot(binary_dir() + "/display-modalidade-boleto-" + banco + ".png");
            ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));
        }
        EXPECT_EQ(ui.interrupt(), 0);

        auto db = database();
        const auto rows = db->query("SELECT M.CODIGO_BANCO_FORNECEDOR, T.CODIGO_BANCO, M.VALOR_DOCUMENTO, M.FATOR_VENCIMENTO,"
                                    " M.CAMPO_LIVRE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
                                    " JOIN VESKA_FIN.TITULO_PAGAR P ON P.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                                    " JOIN VESKA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = M.ID_TIPO_CODBAR"
                                    " WHERE P.NUMERO_TITULO = 'FAT-3'");
        ASSERT_EQ(rows.size(), 1u);
        stored = {rows[0][0].AsString(), rows[0][1].AsString(), std::to_string(std::llround(rows[0][2].AsFloat() * 100)),
                  rows[0][3].AsString(), rows[0][4].AsString()};
    }
};

TEST_F(VeskaUiSlipLine, ASlipLinePastedOnTheDemoDatabaseIsReadIntoAmountAndDueDate) {
    // The type of the line's bank is taken; 1751 is 15/03/2027.
    std::vector<std::string> stored;
    paste_and_save("23791.23405 90000.041229 07007.654309 7 17510000123456", "237", "1.234,56", stored);
    EXPECT_EQ(stored, (std::vector<std::string>{"237", "237", "123456", "1751", "1234090000041220700765430"}));
}

// A slip of the Caixa (104), whose registry row comes from init with the common bar-code type.
TEST_F(VeskaUiSlipLine, ACaixaSlipLinePastedOnTheDemoDatabaseIsReadByTheCommonType) {
    std::vector<std::string> stored;
    paste_and_save("10491.23456 67890.123457 67890.123457 4 17510000250000", "104", "2.500,00", stored);
    EXPECT_EQ(stored, (std::vector<std::string>{"104", "104", "250000", "1751", "1234567890123456789012345"}));
}

// The demo's second company's clerk distributes the cost of its title 3301 (4.120,50) to its own
// commitment 3, "Despesas", and the cost object it carries.
TEST_F(VeskaUiClerk, ASecondCompanysClerkDistributesACostToItsOwnCommitment) {
    // Due in the list's first period, as the first company's titles are.
    database()->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :1 WHERE NUMERO_TITULO = '3301'",
                        {Variant::FromDate(Date() + 3)});
    VeskaUi ui(veska, dir + "/veska.db", "", {"--empresa", "2"});
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " >= 1"));
        retype(b, control("F_Titulo_Pagar", "Word_Search"), "3301");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 1"))
            << dialogs(b) << b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr") +
                                    ")].map(tr => tr.textContent).join('|')");
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")")) << dialogs(b);
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Distribuição Financeira");
        click_when(b, control("F_Titulo_Pagar_Detalhe", "b_adiciona"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe_Custo")) + ")")) << dialogs(b);
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Custo", "DBEdit3"), "3");
        b.key("Tab");
        settle(b);
        keys_into(b, control("F_Titulo_Pagar_Detalhe_Custo", "DBEdit2"), "7");
        b.key("Tab");
        settle(b);
        EXPECT_EQ(dialogs(b), "[]");
        b.click(control("F_Titulo_Pagar_Detalhe_Custo", "B_Grava"));
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe_Custo")) + ")")) << dialogs(b);
        const std::string cells = "[...document.querySelectorAll(" +
                                  quoted(control("F_Titulo_Pagar_Detalhe", "DBGrid2") + " tbody td") +
                                  ")].map(td => td.textContent).join('|')";
        ASSERT_TRUE(b.wait_for(cells + ".includes('(3) Despesas')")) << b.eval(cells);
        EXPECT_EQ(b.eval(cells), nlohmann::json("4.120,50|Administrativo|(3) Despesas"));
        b.screenshot(binary_dir() + "/display-empresa-distribuicao.png");
    }
    EXPECT_EQ(ui.interrupt(), 0);
    const auto rows = database()->query("SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR FROM VESKA_FIN.CUSTO_TITULO_PAGAR C"
                                        " JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
                                        " WHERE T.NUMERO_TITULO = '3301' AND T.CODIGO_EMPRESA = 2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].AsInteger(), 3);
    EXPECT_EQ(rows[0][1].AsInteger(), 7);
    EXPECT_DOUBLE_EQ(rows[0][2].AsFloat(), 4120.50);
}

// Closing the menu's window ends `veska ui`, as closing the host's main window ends the host:
// the person is asked first, and "Não" keeps the menu.
TEST_F(VeskaUiClerk, ClosingTheMenuWindowAsksBeforeEndingVeskaUi) {
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        const std::string close = form("F_Veska_Menu") + " header.caption button.close";
        b.click(close);
        answer(b, "Deseja sair do Veska?", "Não");
        EXPECT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        EXPECT_EQ(ui.exit_within(1), -1) << "veska ui ended although the person said no";
        b.click(close);
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('Deseja sair do Veska?'))"));
        b.screenshot(binary_dir() + "/display-menu-sair.png");
        b.eval("[...document.querySelectorAll('.dialog .buttons button')].find(x => x.textContent.replace('&', '') === 'Sim').click()");
    }
    EXPECT_EQ(ui.exit_within(15), 0);
}

// The menu's boletos: the receivable titles checked, the slip form chosen, the print dialog
// answered in the page, and the page says where the pages went.
TEST_F(VeskaUiClerk, PrintsTheBoletosOfTheReceivableTitlesChecked) {
    const std::string port = dir + "/porta-impressora.txt";
    ::setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    VeskaUi ui(veska, dir + "/veska.db");
    ::unsetenv("VESKA_PRINTER_PORT");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Veska_Menu", "GB_Boletos")) + ")"));
        // Nothing checked: the page says what to do.
        b.click(control("F_Veska_Menu", "B_Imprimir_Boletos"));
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p, textarea')].some(p => (p.textContent || p.value)"
                               ".includes('Marque os títulos a receber'))"))
            << dialogs(b);
        b.screenshot(binary_dir() + "/display-boletos-nada.png");
        b.eval("[...document.querySelectorAll('.dialog .buttons button, section[data-form=\"F_Erro\"] button')].forEach(x => x.click())");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog') && !document.querySelector(" + quoted(form("F_Erro")) + ")"))
            << dialogs(b);
        b.click(control("F_Veska_Menu", "CB_Titulo_Receber_1"));
        ASSERT_TRUE(b.wait_for(choose("F_Veska_Menu", "Bradesco")));
        settle(b);
        b.click(control("F_Veska_Menu", "B_Imprimir_Boletos"));
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.print')")) << dialogs(b);
        b.click(".dialog.print [data-button=\"ok\"]");
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('enviada(s) para'))"))
            << dialogs(b);
        b.screenshot(binary_dir() + "/display-boletos.png");
        EXPECT_EQ(b.eval("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes(" +
                         nlohmann::json(port).dump() + "))"),
                  true)
            << dialogs(b);
    }
    EXPECT_EQ(ui.interrupt(), 0);
    EXPECT_TRUE(std::filesystem::exists(port)) << "nothing was sent to the printer port";
}

// What the clerk reads of a title 30 days late (1.000,00, a fine of 20,00 and 1,00 a day): one
// updated value, 1.050,00, in the list, the payment history and the modality proposed; and the
// wallet of a title whose 900,00 paid was reversed before 450,00 was paid: 550,00, with
// "Ad&iciona" there to place it.
TEST_F(VeskaUiClerk, ReadsOneUpdatedValueAndAWalletThatCountsAReversalOnce) {
    {
        auto db = database();
        const auto demo = db->query("SELECT CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO FROM VESKA_FIN.TITULO_PAGAR"
                                    " WHERE NUMERO_TITULO = 'CTE 8812'");
        ASSERT_EQ(demo.size(), 1u);
        const fixtures::Payable base{.fornecedor = demo[0][0].AsInt64(), .especie = demo[0][1].AsInt64(),
                                     .data_emissao = Date() - 40};
        fixtures::Payable atrasado = base;
        atrasado.numero_titulo = "ATR 30";
        atrasado.data_vencimento = Date() - 30;
        db->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET MULTA = 20, MORA_DIARIA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                    {Variant::FromInt64(fixtures::add_payable(*db, atrasado))});
        fixtures::Payable estornado = base;
        estornado.numero_titulo = "EST 550";
        estornado.data_vencimento = Date() + 10;
        const int64_t chave = fixtures::add_payable(*db, estornado);
        const Variant estorno = db->query("SELECT NVL(MAX(ID_ESTORNO_PAGAMENTO), 0) + 1 FROM VESKA_FIN.ESTORNO_PAGAMENTO")[0][0];
        db->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO,"
                    " ID_MOVIMENTO_GERADO, DATA) VALUES (:1, 0, 0, :2)",
                    {estorno, Variant::FromDate(Date() - 3)});
        db->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
                    " MOEDA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:1, :2, 1, 900, 900)",
                    {estorno, Variant::FromInt64(chave)});
        fixtures::add_title_payment(*db, chave, 450, Date() - 1);
    }
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " > 0"));
        // The title's row, with the overdue titles too: its cell under "Valor Atualizado".
        const auto cell = [&](const std::string& numero) {
            const std::string grid = quoted(control("F_Titulo_Pagar", "DBGrid1"));
            return "(g => { const c = [...g.querySelectorAll('thead th')].findIndex(h => h.textContent === 'Valor Atualizado');"
                   " const r = [...g.querySelectorAll('tbody tr')].find(r => [...r.cells].some(d => d.textContent === " +
                   quoted(numero) + ")); return r && c >= 0 ? r.cells[c].textContent : ''; })(document.querySelector(" + grid + "))";
        };
        b.click(control("F_Titulo_Pagar", "CheckBox3"));
        retype(b, control("F_Titulo_Pagar", "Word_Search"), "ATR");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(cell("ATR 30") + " !== ''")) << dialogs(b);
        EXPECT_EQ(b.eval(cell("ATR 30")), "1.050,00");
        b.screenshot(binary_dir() + "/display-valor-atualizado-lista.png");

        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")")) << dialogs(b);
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Histórico Pagamento");
        const std::string atualizado = "(e => e ? e.value || e.textContent : '')(document.querySelector(" +
                                       quoted(control("F_Titulo_Pagar_Detalhe", "DBTextAtualizado")) + "))";
        EXPECT_TRUE(b.wait_for(atualizado + ".trim() === '1.050,00'")) << b.eval(atualizado);
        b.screenshot(binary_dir() + "/display-valor-atualizado-historico.png");
        ASSERT_NO_FATAL_FAILURE(open_modality(b));
        const std::string proposto = "document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe_Modalidade", "DBEdit1")) + ").value";
        EXPECT_TRUE(b.wait_for(proposto + " === '1.050,00'")) << b.eval(proposto);
        b.screenshot(binary_dir() + "/display-valor-atualizado-modalidade.png");
        b.click(form("F_Titulo_Pagar_Detalhe_Modalidade") + " .caption .close");
        answer(b, "Deseja gravar o registro?", "Não");
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe_Modalidade")) + ")")) << dialogs(b);
        b.click(form("F_Titulo_Pagar_Detalhe") + " .caption .close");
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")")) << dialogs(b);

        retype(b, control("F_Titulo_Pagar", "Word_Search"), "EST");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 1")) << dialogs(b);
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Titulo_Pagar_Detalhe")) + ")")) << dialogs(b);
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Modalidade Pagamento");
        const std::string carteira = "document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "dbValorCarteira")) + ").value";
        EXPECT_TRUE(b.wait_for(carteira + " === '550,00'")) << b.eval(carteira);
        EXPECT_EQ(b.eval("document.querySelector(" + quoted(control("F_Titulo_Pagar_Detalhe", "SpeedButton1")) + ").disabled"), false);
        b.screenshot(binary_dir() + "/display-carteira-estorno.png");
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

// A tax clerk pays a DARF through Banco do Brasil in the page: the title typed, the DARF's
// period, revenue code and contributor typed on bank 1's tax page, the title put in a batch of
// the company's account at bank 1, sent from the menu; its segment N carries what was typed.
TEST_F(VeskaUiClerk, ADarfTypedOnBankOnesPageReachesItsSegmentN) {
    const char* ed = "F_Titulo_Pagar_Detalhe_Modalidade";
    auto db = database();
    // The company's account at bank 1, its files in the demo account's folder; the demo's batch sent.
    const int64_t agencia = db->query("SELECT NVL(MAX(SEQUENCIAL_AGENCIA), 0) + 1 FROM VESKA_FIN.AGENCIA")[0][0].AsInt64();
    const int64_t conta =
        db->query("SELECT NVL(MAX(SEQUENCIAL_CONTA_CORRENTE), 0) + 1 FROM VESKA_FIN.CONTA_CORRENTE")[0][0].AsInt64();
    db->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)"
                " VALUES (:1, 1, '3064', '7', 'Curitiba Centro')", {Variant::FromInt64(agencia)});
    db->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
                " NUMERO_CONTA, DIGITO_CONTA, NOME, CODIGO_CONVENIO_PAGFOR, CNPJ) SELECT :1, :2, 1, '55501', '3', 'Conta BB',"
                " '000123456', CGC"
                " FROM VESKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1",
                {Variant::FromInt64(conta), Variant::FromInt64(agencia)});
    db->execute("INSERT INTO VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                " DIRETORIO_ARQUIVO_REMESSA, DIRETORIO_ARQUIVO_RETORNO, NUMERO_PAGAMENTO, SEQUENCIAL_PAGA_ELETRONICO)"
                " SELECT :1, 1, DIRETORIO_ARQUIVO_REMESSA, DIRETORIO_ARQUIVO_RETORNO, '1', 0"
                " FROM VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE CODIGO_BANCO = 341",
                {Variant::FromInt64(conta)});
    const std::string pasta = db->query("SELECT DIRETORIO_ARQUIVO_REMESSA FROM VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                        " WHERE CODIGO_BANCO = 341")[0][0].AsString();
    db->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE CODIGO_EMPRESA = 1");
    const Variant pagamento = db->query("SELECT DATA_PAGAMENTO FROM VESKA_FIN.PAGAMENTO_ELETRONICO"
                                        " WHERE CODIGO_EMPRESA = 1")[0][0];
    db.reset();

    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));
        ASSERT_NO_FATAL_FAILURE(
            enter_title(b, "DARF 0424", "Papelaria", FormatDateTime("ddmmyyyy", Date() + 30), "1.234,56"));
        ASSERT_NO_FATAL_FAILURE(open_modality(b));
        keys_into(b, control(ed, "DBEdit2"), "1");
        b.key("Tab");
        settle(b);
        ASSERT_TRUE(b.wait_for(choose(ed, "Tributo - DARF Normal"))) << dialogs(b);
        settle(b);
        click_when(b, control(ed, "dbeExercicioBB"));
        keys_into(b, control(ed, "dbeExercicioBB"), "30042024");
        keys_into(b, control(ed, "dbeCodReceitaBB"), "2372");
        option(b, ed, "rgTipoContribuinteBB", "CNPJ");
        keys_into(b, control(ed, "dbeIdContribuinteBB"), "44555666000199");
        keys_into(b, control(ed, "dbeNomeContribuinteBB"), "Papelaria Contribuinte");
        keys_into(b, control(ed, "dbeNumReferenciaBB"), "7788");
        b.key("Tab");
        settle(b);
        b.screenshot(binary_dir() + "/display-modalidade-darf-bb.png");
        ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));

        // The title in a batch of the account at bank 1, listed when the menu's list is read again.
        db = database();
        const auto titulo = db->query("SELECT T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE FROM"
                                      " VESKA_FIN.TITULO_PAGAR T JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
                                      " ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                                      " WHERE T.NUMERO_TITULO = 'DARF 0424'");
        ASSERT_EQ(titulo.size(), 1u);
        db->execute("INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
                    " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO)"
                    " VALUES (9001, 1, :1, :2, '1', 'E', 'A')",
                    {Variant::FromInt64(conta), pagamento});
        db->execute("INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                    " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (9001, 9001, :1, :2)",
                    {titulo[0][0], titulo[0][1]});
        db.reset();
        b.click(form("F_Titulo_Pagar") + " .caption .close");
        ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(form("F_Titulo_Pagar")) + ")"));
        const std::string listed = "[...document.querySelectorAll(" + quoted(control("F_Veska_Menu", "DBG_Lotes") + " tbody tr") +
                                   ")].map(r => r.textContent).join('|')";
        b.click(control("F_Veska_Menu", "B_Atualizar_Lotes"));
        ASSERT_TRUE(b.wait_for(listed + ".startsWith('9001')")) << b.eval(listed);
        b.click(control("F_Veska_Menu", "B_Enviar"));
        answer(b, "gerado", "OK");
    }
    EXPECT_EQ(ui.interrupt(), 0);

    db = database();
    const auto sent = db->query("SELECT SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9001");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].AsString(), "E");
    std::ifstream in(std::filesystem::path(pasta) / (sent[0][1].AsString() + ".REM"), std::ios::binary);
    std::string line, n;
    while (std::getline(in, line))
        if (line.size() >= 240 && line[7] == '3' && line[13] == 'N') n = line;
    ASSERT_FALSE(n.empty()) << "no segment N in " << sent[0][1].AsString();
    EXPECT_EQ(n.substr(57, 30), "PAPELARIA CONTRIBUINTE        ");  // 58-87
    EXPECT_EQ(n.substr(110, 6), "002372");                          // 111-116
    EXPECT_EQ(n.substr(116, 2), "02");                              // 117-118
    EXPECT_EQ(n.substr(118, 14), "44555666000199");                 // 119-132
    EXPECT_EQ(n.substr(134, 8), "30042024");                        // 135-142
}

// The clerk's GPS on Banco do Brasil's tax page and a vehicle's IPVA on Itaú's: what is typed on
// each page is what the row holds.
TEST_F(VeskaUiClerk, AGpsAndAnIpvaTypedInThePageAreStoredAsTyped) {
    const char* ed = "F_Titulo_Pagar_Detalhe_Modalidade";
    const std::string vencimento = FormatDateTime("ddmmyyyy", Date() + 30);
    using Typed = std::vector<std::pair<const char*, const char*>>;  // control, text
    const Typed gps = {{"dbeExercicioBB", "032024"}, {"dbeCodReceitaBB", "2100"},
                       {"dbeIdContribuinteBB", "44555666000199"}, {"dbeNomeContribuinteBB", "Papelaria GPS"}};
    const Typed ipva = {{"dbeRenavamItau", "00123456789"}, {"dbePlacaItau", "ABC1D23"}, {"dbeUfVeiculoItau", "SP"},
                        {"dbeMunicipioItau", "7107"}, {"dbeExercicioIpvaItau", "2024"},
                        {"dbeCodReceitaIpvaItau", "1"}, {"dbeIdContribuinteIpvaItau", "12345678909"},
                        {"dbeNomeContribuinteIpvaItau", "Dono do Carro"}};
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(form("F_Veska_Menu")) + ")"));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 4"));
        const auto pay = [&](const char* numero, const char* banco, const char* kind, const Typed& typed,
                             const char* contributor, const char* person) {
            ASSERT_NO_FATAL_FAILURE(enter_title(b, numero, "Papelaria", vencimento, "321,00"));
            ASSERT_NO_FATAL_FAILURE(open_modality(b));
            keys_into(b, control(ed, "DBEdit2"), banco);
            b.key("Tab");
            settle(b);
            ASSERT_TRUE(b.wait_for(choose(ed, kind))) << dialogs(b);
            settle(b);
            for (const auto& [edit, text] : typed) {
                click_when(b, control(ed, edit));
                keys_into(b, control(ed, edit), text);
            }
            option(b, ed, contributor, person);
            b.key("Tab");
            settle(b);
            b.screenshot(binary_dir() + "/display-modalidade-tributo-" + banco + ".png");
            ASSERT_NO_FATAL_FAILURE(save_modality_and_title(b));
        };
        pay("GPS 0324", "1", "Tributo - GPS (Guia da Previdência Social)", gps, "rgTipoContribuinteBB", "CNPJ");
        pay("IPVA 2024", "341", "IPVA", ipva, "rgTipoContribuinteIpvaItau", "CPF");
    }
    EXPECT_EQ(ui.interrupt(), 0);

    const auto row = [&](const char* numero, const char* columns) {
        const auto rows = database()->query(std::string("SELECT ") + columns +
                                            " FROM VESKA_FIN.TITULO_PAGAR T JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
                                            " ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                                            " WHERE T.NUMERO_TITULO = :1",
                                            {Variant(numero)});
        std::vector<std::string> out;
        if (rows.size() == 1)
            for (const auto& v : rows[0]) out.push_back(v.AsString());
        return out;
    };
    EXPECT_EQ(row("GPS 0324", "M.MODALIDADE_PAGAMENTO, M.EXERCICIO, M.CODIGO_RECEITA_TRIBUTO, M.TIPO_CONTRIBUINTE,"
                              " M.ID_CONTRIBUINTE, M.NOME_CONTRIBUINTE"),
              (std::vector<std::string>{"17", "032024", "2100", "2", "44555666000199", "Papelaria GPS"}));
    EXPECT_EQ(row("IPVA 2024", "M.MODALIDADE_PAGAMENTO, M.RENAVAM, M.PLACA, M.UNIDADE_FEDERATIVA, M.CODIGO_MUNICIPIO,"
                               " M.EXERCICIO, M.CODIGO_RECEITA_TRIBUTO, M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE,"
                               " M.NOME_CONTRIBUINTE"),
              (std::vector<std::string>{"25", "00123456789", "ABC1D23", "SP", "7107", "2024", "1", "1", "12345678909",
                                        "Dono do Carro"}));
}
