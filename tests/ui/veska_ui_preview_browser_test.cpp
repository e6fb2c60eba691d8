// The payable-title list's listing in the browser, as a clerk uses it: "Imprime" opens
// "Visualização", whose viewer shows each page as a picture; the page buttons and the zoom
// change that picture, and printing says which file it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "veska_ui_runner.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace veska_ui_preview_browser_test {

using nlohmann::json;

std::string element(const std::string& selector) { return "document.querySelector(" + HostPage::quoted(selector) + ")"; }

const std::string kSheet = HostPage::control("F_Preview", "ppViewer1") + " img.sheet";
const std::string kStatus = element(HostPage::control("F_Preview", "L_Status")) + ".textContent";

class VeskaUiPreview : public DemoInThePage<> {
protected:
    VeskaUiPreview() : DemoInThePage("veska-ui-preview-" + test_name()) {}
    void SetUp() override {
        DemoInThePage::SetUp();
        if (!ready()) return;
        // Enough open titles for a listing of several pages: copies of an open one.
        auto db = db::Connection::open(dir + "/veska.db");
        db->execute("CREATE TABLE VESKA_FIN.COPIA_TITULO AS SELECT * FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'CTE 8812'");
        for (int i = 1; i <= 70; ++i) {
            db->execute("UPDATE VESKA_FIN.COPIA_TITULO SET SEQUENCIAL_TITULO_PAGAR = :1, NUMERO_TITULO = :2",
                        {Variant(90000 + i), Variant("NF " + std::to_string(5000 + i))});
            db->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR SELECT * FROM VESKA_FIN.COPIA_TITULO");
        }
        db->execute("DROP TABLE VESKA_FIN.COPIA_TITULO");
        std::filesystem::create_directories(prints);
        ::setenv("VESKA_PRINT_DIR", prints.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VESKA_PRINT_DIR");
        DemoInThePage::TearDown();
    }

    // The sheet's picture once loaded: its width and height as drawn and as fetched.
    static json sheet(HeadlessChromium& b) {
        return b.eval("(async i => { await i.decode(); return [i.width, i.height, i.naturalWidth, i.naturalHeight, i.src]; })(" +
                      element(kSheet) + ")");
    }
    // The dark pixels of the sheet's picture: the page's text and lines.
    static int ink(HeadlessChromium& b) {
        return b.eval("(async i => { await i.decode(); const c = document.createElement('canvas');"
                      " c.width = i.naturalWidth; c.height = i.naturalHeight; const g = c.getContext('2d'); g.drawImage(i, 0, 0);"
                      " const d = g.getImageData(0, 0, c.width, c.height).data; let n = 0;"
                      " for (let p = 0; p < d.length; p += 4) if (d[p] < 96 && d[p + 1] < 96 && d[p + 2] < 96) ++n; return n; })(" +
                      element(kSheet) + ")")
            .get<int>();
    }
    static void choose_zoom(HeadlessChromium& b, const std::string& item) {
        b.eval("(s => { s.selectedIndex = [...s.options].findIndex(o => o.textContent === " + json(item).dump() +
               "); s.dispatchEvent(new Event('change')); })(" + element(control("F_Preview", "AdrockComboBox1")) + ")");
    }
    static bool on_page(HeadlessChromium& b, int page, int pages) {
        return b.wait_for(kStatus + " === " + json("Página " + std::to_string(page) + " de " + std::to_string(pages)).dump() +
                          " && " + element(control("F_Preview", "NumEdit1")) + ".value === '" + std::to_string(page) + "'");
    }

    const std::string prints = dir + "/prints";
};

TEST_F(VeskaUiPreview, TheListingPagesZoomsAndPrintsInThePage) {
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for(element(form("F_Veska_Menu"))));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr") +
                               ").length >= 50"));
        b.click(control("F_Titulo_Pagar", "B_Print"));
        ASSERT_TRUE(b.wait_for("(i => i && i.complete && i.naturalWidth > 0)(" + element(kSheet) + ")"))
            << "the preview shows no page";
        EXPECT_EQ(b.eval(element(form("F_Preview")) + ".querySelector('.caption .title').textContent"), "Visualização");
        const json status = b.eval(kStatus);
        ASSERT_TRUE(status.is_string());
        const std::string of = " de ";
        const int pages = std::stoi(status.get<std::string>().substr(status.get<std::string>().find(of) + of.size()));
        ASSERT_GE(pages, 2) << status;
        ASSERT_TRUE(on_page(b, 1, pages));
        // The viewer follows the box the page gives it: the page's width fits it, less the
        // dead space on both sides, without a horizontal scroll.
        const std::string viewer = element(control("F_Preview", "ppViewer1"));
        ASSERT_TRUE(b.wait_for(element(kSheet) + ".width === " + viewer + ".clientWidth - 60 && " + viewer +
                               ".scrollWidth === " + viewer + ".clientWidth"))
            << b.eval("(e => [e.clientWidth, e.scrollWidth, e.querySelector('img').width])(" + viewer + ")");
        const json first = sheet(b);
        EXPECT_GT(ink(b), 500) << "the first page's picture is blank";
        b.screenshot(binary_dir() + "/display-visualizacao.png");

        // Next, last, prior and first: the status, the page field and the picture follow.
        b.click(control("F_Preview", "SpeedButton5"));
        ASSERT_TRUE(on_page(b, 2, pages));
        ASSERT_TRUE(b.wait_for(element(kSheet) + ".src !== " + json(first[4]).dump()));
        EXPECT_GT(ink(b), 100) << "the second page's picture is blank";
        b.click(control("F_Preview", "SpeedButton6"));
        ASSERT_TRUE(on_page(b, pages, pages));
        b.click(control("F_Preview", "SpeedButton4"));
        ASSERT_TRUE(on_page(b, pages - 1, pages));
        b.click(control("F_Preview", "SpeedButton3"));
        ASSERT_TRUE(on_page(b, 1, pages));
        // A page typed in the page field, then Enter.
        b.click(control("F_Preview", "NumEdit1"));
        b.eval("document.activeElement.select()");
        b.type_keys("2");
        b.key("Enter");
        ASSERT_TRUE(on_page(b, 2, pages));
        b.click(control("F_Preview", "SpeedButton3"));
        ASSERT_TRUE(on_page(b, 1, pages));

        // "Página Inteira" fits the whole page into the viewer's box; "150%" draws it at
        // one and a half times its size (A4 is 794 units wide at 100%).
        const json box = b.eval("(e => [e.clientWidth, e.clientHeight])(" + viewer + ")");
        choose_zoom(b, "Página Inteira");
        ASSERT_TRUE(b.wait_for(element(kSheet) + ".width < " + json(first[0]).dump()));
        json whole = sheet(b);
        EXPECT_EQ(whole[1].get<int>(), box[1].get<int>() - 60) << "the whole page does not fit the box " << box;
        EXPECT_EQ(b.eval(viewer + ".scrollHeight === " + viewer + ".clientHeight"), true);
        EXPECT_EQ(whole[2], whole[0]) << "the picture is not drawn at the size shown";
        b.screenshot(binary_dir() + "/display-visualizacao-inteira.png");
        choose_zoom(b, "150%");
        ASSERT_TRUE(b.wait_for(element(kSheet) + ".width === 1191"));
        json large = sheet(b);
        EXPECT_EQ(large[2], 1191);
        EXPECT_EQ(large[3], 1684);
        choose_zoom(b, "Largura da Página");
        ASSERT_TRUE(b.wait_for(element(kSheet) + ".width === " + json(first[0]).dump()));

        // Printed: the print dialog in Portuguese, then the status names the file written.
        b.click(control("F_Preview", "B_Imprime"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector('.dialog button[data-button=\"ok\"]')"));
        EXPECT_EQ(b.eval("document.querySelector('.dialog button[data-button=\"cancel\"]').textContent"), "Cancelar");
        b.click(".dialog button[data-button=\"ok\"]");
        ASSERT_TRUE(b.wait_for(kStatus + ".startsWith('Impresso: ')")) << b.eval(kStatus);
        const std::string file = b.eval(kStatus).get<std::string>().substr(std::string("Impresso: ").size());
        EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(prints));
        std::ifstream in(file, std::ios::binary);
        std::string magic(5, '\0');
        ASSERT_TRUE(in.read(magic.data(), 5)) << "no file " << file;
        EXPECT_EQ(magic, "%PDF-");
        b.screenshot(binary_dir() + "/display-visualizacao-impresso.png");

        b.click(control("F_Preview", "B_Sair"));
        ASSERT_TRUE(b.wait_for("!" + element(form("F_Preview"))));
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

// Two receipts previewed one after the other, each of its own title: the second preview's
// page is another picture at another address, never the first one kept by the browser.
TEST_F(VeskaUiPreview, EachReceiptPreviewShowsItsOwnTitle) {
    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for(element(form("F_Veska_Menu"))));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        const std::string grid = control("F_Titulo_Pagar", "DBGrid1");
        ASSERT_TRUE(b.wait_for("document.querySelectorAll(" + quoted(grid + " tbody tr") + ").length > 0"));
        // The settled titles too, found by their numbers.
        b.click(control("F_Titulo_Pagar", "CheckBox2"));
        ASSERT_TRUE(b.wait_for(element(control("F_Titulo_Pagar", "CheckBox2") + " input") + ".checked"));
        retype(b, control("F_Titulo_Pagar", "Word_Search"), "NF-700");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for("['NF-7001', 'NF-7003'].every(n => [...document.querySelectorAll(" + quoted(grid + " tbody tr") +
                               ")].some(tr => tr.textContent.includes(n)))"));
        // The row of that title clicked and chosen (or let go) with Ctrl+Space.
        auto toggle = [&](const std::string& numero, bool chosen) {
            const int row = b.eval("[...document.querySelectorAll(" + quoted(grid + " tbody tr") +
                                   ")].findIndex(tr => tr.textContent.includes(" + json(numero).dump() + ")) + 1")
                                .get<int>();
            ASSERT_GT(row, 0) << numero;
            const std::string cell = grid + " tbody tr:nth-child(" + std::to_string(row) + ") td:nth-child(4)";
            b.click(cell);
            b.chord("Ctrl+Space");
            ASSERT_TRUE(b.wait_for(std::string(chosen ? "" : "!") + "document.querySelector(" +
                                   quoted(grid + " tbody tr:nth-child(" + std::to_string(row) + ")") +
                                   ").classList.contains('selected')"))
                << numero;
        };
        // The receipt previewed, once its page fits the viewer's box: its picture's address and
        // its pixels (read again while the page still changes its picture).
        auto receipt = [&] {
            b.click(control("F_Titulo_Pagar", "B_Recibo"));
            const std::string viewer = element(control("F_Preview", "ppViewer1"));
            EXPECT_TRUE(b.wait_for("(i => i && i.complete && i.naturalWidth > 0 && i.width === " + viewer +
                                   ".clientWidth - 60)(" + element(kSheet) + ")"))
                << "the preview shows no page";
            return b.eval("(async () => { for (let k = 0; k < 50; ++k) { const i = " + element(kSheet) + ";"
                          " try { await i.decode(); } catch (e) { await new Promise(r => setTimeout(r, 100)); continue; }"
                          " const c = document.createElement('canvas'); c.width = i.naturalWidth; c.height = i.naturalHeight;"
                          " c.getContext('2d').drawImage(i, 0, 0); return [i.getAttribute('src'), c.toDataURL()]; }"
                          " return null; })()");
        };
        toggle("NF-7001", true);
        const json first = receipt();
        b.screenshot(binary_dir() + "/display-recibo-primeiro.png");
        b.click(control("F_Preview", "B_Sair"));
        ASSERT_TRUE(b.wait_for("!" + element(form("F_Preview"))));

        toggle("NF-7001", false);
        toggle("NF-7003", true);
        const json second = receipt();
        b.screenshot(binary_dir() + "/display-recibo-segundo.png");
        EXPECT_NE(second[0], first[0]) << "both previews' pages have the same address";
        EXPECT_NE(second[1], first[1]) << "the second preview shows the first receipt";
        b.click(control("F_Preview", "B_Sair"));
        ASSERT_TRUE(b.wait_for("!" + element(form("F_Preview"))));
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

}  // namespace veska_ui_preview_browser_test
