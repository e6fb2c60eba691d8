// A clerk in the page of `veska ui` on the demo's data looks up a paid title whose first payment
// was reversed: its history tab lists the payments with the reversing movement in red and the
// totals that add up; back in the list, the title chosen with Ctrl+Space prints its receipt,
// saved from the preview as a PDF whose text names the payee, the amount and its words.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "veska_ui_runner.h"

namespace veska_ui_historico_browser_test {

std::string pdf_text(const std::string& path) {
    std::string out;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + path + "' - 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Whether the file shows up within 15 s (the page's action writes it after its dialog closes).
bool appears(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!std::filesystem::exists(path) || std::filesystem::file_size(path) == 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class HistoricoNaPagina : public DemoInThePage<> {
protected:
    HistoricoNaPagina() : DemoInThePage("veska-ui-historico-" + test_name()) {}

    static std::string text_of(HeadlessChromium& b, const char* form_id, const char* id) {
        const nlohmann::json t = b.eval("(e => e ? e.textContent.trim() : null)(document.querySelector(" +
                                        quoted(control(form_id, id)) + "))");
        return t.is_string() ? t.get<std::string>() : "(nothing at " + std::string(id) + ")";
    }
    // The colours of the history grid's cells whose text is `value`, in the grid's order.
    static nlohmann::json colours_of(HeadlessChromium& b, const std::string& value) {
        return b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar_Detalhe", "DBGrid1") + " tbody td") +
                      ")].filter(td => td.textContent === " + quoted(value) + ").map(td => getComputedStyle(td).color)");
    }
};

TEST_F(HistoricoNaPagina, APaidTitlesHistoryShowsTheReversalInRedAndItsReceiptPrintsFromTheList) {
    const std::string pdf = dir + "/recibo-nf-7003.pdf";
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for(shown("F_Veska_Menu")));
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " > 0")) << dialogs(b);

        // The settled titles too, searched by the title's number.
        b.click(control("F_Titulo_Pagar", "CheckBox2"));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(control("F_Titulo_Pagar", "CheckBox2") + " input") +
                               ").checked"));
        keys_into(b, control("F_Titulo_Pagar", "Word_Search"), "NF-7003");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar", "DBGrid1") + " === 1"))
            << "the search left " << b.eval(rows_of("F_Titulo_Pagar", "DBGrid1")) << " rows; " << dialogs(b);

        // The title opened on its payment history.
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for(shown("F_Titulo_Pagar_Detalhe"))) << dialogs(b);
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Histórico Pagamento");
        ASSERT_TRUE(b.wait_for(rows_of("F_Titulo_Pagar_Detalhe", "DBGrid1") + " === 3"))
            << "the history shows " << b.eval(rows_of("F_Titulo_Pagar_Detalhe", "DBGrid1")) << " rows";
        // The payment reversed and paid again in black, the reversing movement in red.
        const nlohmann::json red = {"rgb(255, 0, 0)", "rgb(255, 0, 0)"};       // its gross and net
        const nlohmann::json black = {"rgb(0, 0, 0)", "rgb(0, 0, 0)", "rgb(0, 0, 0)", "rgb(0, 0, 0)"};
        EXPECT_EQ(colours_of(b, "-450,00"), red);
        EXPECT_EQ(colours_of(b, "450,00"), black);
        // The totals add up: 450,00 of the title, 450,00 paid net of the reversal, nothing open.
        EXPECT_EQ(text_of(b, "F_Titulo_Pagar_Detalhe", "DBTextOriginal"), "450,00");
        EXPECT_EQ(text_of(b, "F_Titulo_Pagar_Detalhe", "DBTextNacional"), "450,00");
        EXPECT_EQ(text_of(b, "F_Titulo_Pagar_Detalhe", "DBText11"), "0,00");
        // Only national payments: no foreign row, and no amount without its caption.
        EXPECT_EQ(b.eval("[...document.querySelectorAll(" + quoted(control("F_Titulo_Pagar_Detalhe", "pMoedaNacional") +
                         " > *") + ")].map(e => e.textContent.trim()).filter(t => t).join(' ')"),
                  "Moeda Nacional (R$) Original 450,00 Atualizado 0,00 Liquidado 450,00 Em Aberto 0,00");
        b.screenshot(binary_dir() + "/display-historico-pagamento.png");

        // Closed without keeping anything: the tab cleared the quotation of a title with nothing open.
        b.click(control("F_Titulo_Pagar_Detalhe", "B_Sair"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector('.dialog') || " + gone("F_Titulo_Pagar_Detalhe"))) << dialogs(b);
        if (b.eval("!!document.querySelector('.dialog')") == true) {
            ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('Deseja gravar'))"))
                << dialogs(b);
            b.eval("[...document.querySelectorAll('.dialog .buttons button')].find(x => x.textContent.replace('&', '') === 'Não').click()");
        }
        ASSERT_TRUE(b.wait_for(gone("F_Titulo_Pagar_Detalhe"))) << dialogs(b);

        // The title chosen in the list with Ctrl+Space, its receipt previewed and saved as a PDF.
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.chord("Ctrl+Space");
        ASSERT_TRUE(b.wait_for("!!document.querySelector(" + quoted(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr.selected") + ")"))
            << "Ctrl+Space did not choose the row; the focus is in "
            << b.eval("(e => e.tagName + ' ' + (e.dataset.id || e.dataset.control || '') + ' ' + (e.closest('[data-id]') || {dataset: {}}).dataset.id)(document.activeElement)");
        b.click(control("F_Titulo_Pagar", "B_Recibo"));
        ASSERT_TRUE(b.wait_for(shown("F_Preview"))) << dialogs(b);
        b.screenshot(binary_dir() + "/display-recibo-preview.png");
        b.click(control("F_Preview", "B_Arquivo"));
        ASSERT_TRUE(b.wait_for("!!document.querySelector('.dialog.file input.name')")) << dialogs(b);
        // The dialog proposes the print folder; the clerk picks the folder `veska ui` runs in.
        b.eval("(s => { s.selectedIndex = 0; s.dispatchEvent(new Event('change')); })(document.querySelector('.dialog.file select.roots'))");
        ASSERT_TRUE(b.wait_for("document.querySelector('.dialog.file .where').textContent === '/' &&"
                               " document.querySelector('.dialog.file select.roots').selectedIndex === 0"))
            << b.eval("document.querySelector('.dialog.file').textContent");
        keys_into(b, ".dialog.file input.name", "recibo-nf-7003.pdf");
        b.click(".dialog.file [data-button=\"ok\"]");
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog.file')")) << dialogs(b);
        ASSERT_TRUE(appears(pdf)) << "no receipt saved at " << pdf << "; " << dialogs(b);
        b.click(control("F_Preview", "B_Sair"));
        ASSERT_TRUE(b.wait_for(gone("F_Preview"))) << dialogs(b);
    }
    EXPECT_EQ(ui.interrupt(), 0);

    // The receipt of the title alone: its payee, number, net amount and the amount in words.
    const std::string text = pdf_text(pdf);
    for (const char* part : {"RECIBO", "Madeireira Ipê Ltda", "NF-7003", "(quatrocentos e cinquenta reais)"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    const size_t liquido = text.find("LÍQUIDO");
    ASSERT_NE(liquido, std::string::npos) << text;
    EXPECT_NE(text.substr(liquido, text.find('\n', liquido) - liquido).find("450,00"), std::string::npos) << text;
}

}  // namespace veska_ui_historico_browser_test
