// A clerk in the page of `veska ui` on the demo's data, while the bank holds the sent batch: a
// title taken out of it asks first, naming the file, and the bank's payment of it is named when
// the reply is processed; a title still waiting at the bank keeps its modality as the bank has
// it; the batch sent again names the payments the bank accepted, and its new file pays only the
// others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "veska_ui_runner.h"

namespace veska_ui_no_banco_test {

// Drives the real page against the demo's database and checks each step twice: in what the screen
// says and in what the tables or the written file hold. One batch goes through the whole test, so
// the steps depend on their order: a title leaves the batch, the bank's reply is processed, a
// waiting title refuses an edit, and the batch is sent again. The batch number and file name read
// at the start are what later dialogs must quote, and the returns stored per item decide what the
// last file may pay.
class NoBancoNaPagina : public DemoInThePage<> {
protected:
    // The test's name is part of the label given to the base, so tests added to this class get
    // different ones.
    NoBancoNaPagina() : DemoInThePage("veska-ui-no-banco-" + test_name()) {}
};

// The batch starts with four unanswered titles. Removing CTE 8812 leaves three, the reply accepts
// DUP 2207-1 and NF 1041, and RPA 0315 alone is left for the new file.
TEST_F(NoBancoNaPagina, ATitleTakenOutIsNamedWhenPaidAWaitingOneKeepsItsModalityAndASendAgainPaysNothingTwice) {
    std::string pagamento;
    // Only the file name is kept, without its folder, because that is what the return-file chooser
    // is given later.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().ends_with("_PAGAMENTO.RET")) pagamento = entry.path().filename().string();
    ASSERT_FALSE(pagamento.empty()) << "the demo wrote no payment confirmation in " << dir;
    const auto lote = database()->query(
        "SELECT SEQUENCIAL_PAGAMENTO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE CODIGO_EMPRESA = 1");
    // Exactly one batch for the company: it makes the indexing below valid, and the later updates
    // filtered by company alone touch just this batch.
    ASSERT_EQ(lote.size(), 1u);
    const std::string numero_lote = lote[0][0].AsString();
    const std::string arquivo = lote[0][1].AsString();
    // The batch's items as "number:return" joined by spaces, read from the database at each call.
    // A null return becomes '-', and the ordering by title number lets the whole text be compared;
    // an item removed from the batch drops out of it.
    auto retorno = [&] {
        std::string r;
        for (const auto& row : database()->query(
                 "SELECT T.NUMERO_TITULO || ':' || NVL(I.RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                 "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                 " WHERE I.SEQUENCIAL_PAGAMENTO = :1 ORDER BY T.NUMERO_TITULO",
                 {Variant(numero_lote)}))
            r += (r.empty() ? "" : " ") + row[0].AsString();
        return r;
    };
    ASSERT_EQ(retorno(), "CTE 8812:- DUP 2207-1:- NF 1041:- RPA 0315:-");

    // Declared outside the inner block, so the browser is gone before the program is interrupted
    // and its exit code checked.
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for(shown("F_Veska_Menu")));

        // CTE 8812 taken out of the sent batch: the screen asks, naming the file.
        b.click(control("F_Veska_Menu", "B_Cancelamento_Pagfor"));
        ASSERT_TRUE(b.wait_for(shown("F_CancelamentoTituloPagfor"))) << dialogs(b);
        // Typed as eight digits without separators and counted from today, so the date does not go
        // stale. Tab then takes the focus out of the field before the rows are awaited.
        keys_into(b, control("F_CancelamentoTituloPagfor", "AdrockDateTimeEdit2"), FormatDateTime("ddmmyyyy", Date() + 30));
        b.key("Tab");
        const std::string itens = grid_texts(control("F_CancelamentoTituloPagfor", "cxGrid1"));
        // The grid's text separates rows with '|', so four parts are four rows, the whole batch.
        ASSERT_TRUE(b.wait_for(itens + ".split('|').length === 4")) << text_of(b, itens) << " " << dialogs(b);
        // The row is found by its title, not its position, so a change in the grid's order cannot
        // tick another payment.
        b.eval("[...document.querySelectorAll(" + quoted(control("F_CancelamentoTituloPagfor", "cxGrid1") + " tbody tr") +
               ")].find(r => r.textContent.includes('CTE 8812')).querySelector('input[type=checkbox]').click()");
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll(" +
                               quoted(control("F_CancelamentoTituloPagfor", "cxGrid1") + " tbody tr") +
                               ")].find(r => r.textContent.includes('CTE 8812')).querySelector('input[type=checkbox]').checked"));
        b.click(control("F_CancelamentoTituloPagfor", "B_Cancel"));
        // The three dialogs come one after another and must be answered in this order; the title
        // leaves the batch only after both questions get "Sim".
        answer(b, "Deseja remover o vínculo", "Sim");
        answer(b, "O arquivo " + arquivo + " com o título CTE 8812 já foi enviado ao banco; cancele o pagamento também no banco.",
               "Sim");
        answer(b, "Processamento concluído", "OK");
        b.click(form("F_CancelamentoTituloPagfor") + " .caption .close");
        ASSERT_TRUE(b.wait_for(gone("F_CancelamentoTituloPagfor"))) << dialogs(b);
        EXPECT_EQ(retorno(), "DUP 2207-1:- NF 1041:- RPA 0315:-");

        // The bank paid it all the same: its row says so, and processing names it.
        retype(b, menu("E_Banco"), "341");
        // A fatal assertion inside the helper would return only from the helper; this wrapper ends
        // the test there too.
        ASSERT_NO_FATAL_FAILURE(choose_return_file(b, pagamento));
        ASSERT_TRUE(b.wait_for(shown("F_Processar_Retorno"))) << dialogs(b);
        const std::string linhas = grid_texts(control("F_Processar_Retorno", "DBGrid1"));
        ASSERT_TRUE(b.wait_for(linhas + ".split('|').length === 3")) << text_of(b, linhas);
        // All three texts must be in the same row; found in separate rows they would not count.
        EXPECT_TRUE(b.wait_for(linhas + ".split('|').some(r => r.includes('REMOVIDO') && r.includes('TRANSPORTES SERRA AZUL')"
                                        " && r.includes('3.480,90'))"))
            << text_of(b, linhas);
        b.click(control("F_Processar_Retorno", "b_processa"));
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('Retorno processado'))"))
            << dialogs(b);
        // Taken while the dialog is still open, since answering closes it.
        const std::string said = dialogs(b);
        EXPECT_NE(said.find("2 pagamento(s) aceito(s)"), std::string::npos) << said;
        EXPECT_NE(said.find("o título CTE 8812"), std::string::npos) << said;
        EXPECT_NE(said.find("retirado da remessa " + arquivo), std::string::npos) << said;
        answer(b, "Retorno processado", "OK");
        b.click(form("F_Processar_Retorno") + " .caption .close");
        ASSERT_TRUE(b.wait_for(gone("F_Processar_Retorno"))) << dialogs(b);
        // The two accepted titles now carry 'O'. RPA 0315 is still unanswered, and processing did
        // not put CTE 8812 back in the batch.
        EXPECT_EQ(retorno(), "DUP 2207-1:O NF 1041:O RPA 0315:-");

        // RPA 0315 still waits at the bank: its modality is not changed under the file.
        b.click(control("F_Veska_Menu", "B_Titulo_Pagar"));
        ASSERT_TRUE(b.wait_for(grid_texts(control("F_Titulo_Pagar", "DBGrid1")) + ".includes('RPA 0315')")) << dialogs(b);
        keys_into(b, control("F_Titulo_Pagar", "Word_Search"), "RPA 0315");
        b.click(control("F_Titulo_Pagar", "B_Pesquisa"));
        ASSERT_TRUE(b.wait_for(grid_texts(control("F_Titulo_Pagar", "DBGrid1")) + ".split('|').length === 1"))
            << text_of(b, grid_texts(control("F_Titulo_Pagar", "DBGrid1")));
        b.click(control("F_Titulo_Pagar", "DBGrid1") + " tbody tr td:nth-child(4)");
        b.click(control("F_Titulo_Pagar", "B_Altera"));
        ASSERT_TRUE(b.wait_for(shown("F_Titulo_Pagar_Detalhe"))) << dialogs(b);
        tab(b, "F_Titulo_Pagar_Detalhe", "PageControl1", "Modalidade Pagamento");
        ASSERT_TRUE(b.wait_for(grid_texts(control("F_Titulo_Pagar_Detalhe", "DBGrid3")) + " !== ''"));
        b.click(control("F_Titulo_Pagar_Detalhe", "SpeedButton2"));
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('antes de alterá-lo'))"))
            << dialogs(b);
        // The whole list of open dialogs is compared, so a second message beside this one would
        // fail as well.
        EXPECT_EQ(dialogs(b), "[\"Atenção! O pagamento está na remessa " + arquivo + " (lote " + numero_lote +
                                  "); retire-o da remessa antes de alterá-lo.\"]");
        answer(b, "antes de alterá-lo", "OK");
        EXPECT_TRUE(b.wait_for(gone("F_Titulo_Pagar_Detalhe_Modalidade"))) << "the modality editor opened";
        b.click(control("F_Titulo_Pagar_Detalhe", "B_Sair"));
        // The form may close at once or first ask about saving; either is accepted, and "Não"
        // discards the changes.
        ASSERT_TRUE(b.wait_for("!!document.querySelector('.dialog') || " + gone("F_Titulo_Pagar_Detalhe"))) << dialogs(b);
        if (b.eval("!!document.querySelector('.dialog')") == true) answer(b, "Deseja gravar", "Não");
        ASSERT_TRUE(b.wait_for(gone("F_Titulo_Pagar_Detalhe"))) << dialogs(b);
        b.click(form("F_Titulo_Pagar") + " .caption .close");
        ASSERT_TRUE(b.wait_for(gone("F_Titulo_Pagar")));

        // The batch sent again: the question names what the bank accepted, and the new file
        // pays only RPA 0315.
        const std::string lotes = grid_texts(control("F_Veska_Menu", "DBG_Lotes"));
        // The status is 'A' just while the list reloads. It goes back to 'E' once the batch is
        // shown, so the send finds a batch already sent.
        database()->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE CODIGO_EMPRESA = 1");
        b.click(control("F_Veska_Menu", "B_Atualizar_Lotes"));
        ASSERT_TRUE(b.wait_for(lotes + ".startsWith(" + quoted(numero_lote) + ")")) << text_of(b, lotes);
        database()->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE CODIGO_EMPRESA = 1");
        b.click(control("F_Veska_Menu", "B_Enviar"));
        ASSERT_TRUE(b.wait_for("[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes('já foi enviado'))"))
            << dialogs(b);
        EXPECT_EQ(dialogs(b), "[\"O lote " + numero_lote + " já foi enviado no arquivo " + arquivo +
                                  ". O banco já aceitou o pagamento de NF 1041, DUP 2207-1, que não vai no novo arquivo."
                                  " Gerar o arquivo de novo?\"]");
        answer(b, "já foi enviado", "Sim");
        answer(b, "gerado", "OK");
        // Waits until no dialog is open and the menu takes input again, so the browser is not
        // closed in the middle of the send.
        ASSERT_TRUE(b.wait_for("!document.querySelector('.dialog') && document.querySelector(" +
                               quoted(form("F_Veska_Menu")) + ").inert === false"))
            << dialogs(b);
    }
    EXPECT_EQ(ui.interrupt(), 0);

    const auto depois = database()->query("SELECT SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE CODIGO_EMPRESA = 1");
    // Still one row: sending again updated the batch with a new file name instead of adding
    // another batch.
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_EQ(depois[0][0].AsString(), "E");
    const std::string novo = depois[0][1].AsString();
    ASSERT_NE(novo, arquivo) << "no new file recorded";
    // The recorded name has no extension. A file that cannot be opened yields an empty string,
    // which the next assertion catches.
    std::ifstream in(dir + "/" + novo + ".REM", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << "no file " << novo;
    EXPECT_NE(bytes.find("85000"), std::string::npos) << "RPA 0315 (850,00) is not in the new file";
    // Amounts are searched as digits in cents: as 850,00 is 85000, these are 1.250,00 and
    // 2.199,99.
    for (const char* pago : {"125000", "219999"})
        EXPECT_EQ(bytes.find(pago), std::string::npos) << "the new file pays again " << pago;
}

}  // namespace veska_ui_no_banco_test
