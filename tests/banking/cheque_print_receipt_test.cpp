// The payment receipts of the cheques chosen in the screen's grid: what a receipt says, which
// cheques get one, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "banking/U_Relatorio_Recibo.h"
#include "cheque_print_session.h"
#include "tests/fixtures/drawn_amounts.h"
#include "platform/report/PrintSink.h"
#include "platform/report/TextRender.h"

namespace {

// Checks the payment receipts made from the cheques selected in the grid: their number, sums,
// amounts in words, titles and issuing company. Most tests store cheques and payments, select
// rows, and let preview() go through the receipt form and return the text of all pages, which
// has_line and count then search. Titles are adjusted by SQL after pays() creates them, and before
// the screen opens, so that the receipts are built from the changed rows. The last test prints
// instead, into a recording sink.
class ChequeReceipt : public ChequePrintSession {
protected:
    // The base set-up runs first, because the update needs its connection and the row of company
    // 1. The accented name shows later how the receipt changes case: "São Luís" must read "SãO
    // LUíS".
    void SetUp() override {
        ChequePrintSession::SetUp();
        // The company's name upper-cased in the letters a to z only.
        connection->execute("UPDATE VESKA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Cooperativa São Luís' WHERE CODIGO_EMPRESA = 1");
    }
    // Chooses the queue's rows `linhas` (1-based) in the grid.
    static void choose(TF_Impressao_Cheque_Dravine& s, const std::vector<int>& linhas) {
        // Selecting works on the grid's current row, so each record is made current first; rows
        // selected earlier stay selected.
        for (int linha : linhas) {
            s.TB_Work_Cheque->SetRecNo(linha);
            s.DBGrid1->SetCurrentRowSelected(true);
        }
    }
    // The receipts previewed through the form (one print dialog first), as the text of every page.
    std::string preview(TF_Impressao_Cheque_Dravine& s) {
        // The preview handler appends to this local variable, so the preview must come while the
        // click below is running. All answers are registered before that click: the form, its one
        // print dialog, then the preview. Pages are counted from 1.
        std::string text;
        person.expect_modal("F_Relatorio_Recibo", [](TForm& form) {
            auto& f = dynamic_cast<TF_Relatorio_Recibo&>(form);
            EXPECT_EQ(f.Caption, "Impressão de Recibos");
            EXPECT_TRUE(f.B_Visualiza->Enabled());
            EXPECT_TRUE(f.B_Imprime->Enabled());
            ui::click(*f.B_Visualiza);
            ui::click(*f.B_Sair);
        });
        person.expect_print_dialog(true);
        person.expect_preview([&](const ui::PreviewRequest& r) {
            for (int p = 1; p <= r.page_count(); ++p) text += r.page_text(p);
        });
        ui::click(*s.SpeedButton2);
        return text;
    }
    // Whether one line of the text holds every part, in this order.
    static bool has_line(const std::string& text, const std::vector<std::string>& parts) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            size_t at = 0;
            bool all = true;
            // Each part is searched from the end of the one before, so order matters and matches
            // cannot overlap. In "DUP T-1" the parts "DUP", "T-1" match at 0 and 4, while "T-1",
            // "DUP" fail because the second search starts at 7. Parts are substrings: "5,00" is
            // also found in "15,00".
            for (const std::string& p : parts) {
                at = line.find(p, at);
                if (at == std::string::npos) {
                    all = false;
                    break;
                }
                at += p.size();
            }
            if (all) return true;
            start = end + 1;
        }
        return false;
    }
    // Counts the occurrences of a text, moving on by one character after each match, so
    // overlapping ones count too: "aa" occurs twice in "aaa". The tests use it on the heading to
    // count receipts.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Changes each title with this number. The assignment is pasted into the statement as it
    // stands, so it must be valid SQL with its own quotes, as in "ORIGEM = 'F'"; only the number
    // is bound as a parameter.
    void set_title(const std::string& numero, const std::string& set) {
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET " + set + " WHERE NUMERO_TITULO = :1", {Variant(numero)});
    }
};

TEST_F(ChequeReceipt, AReceiptSumsTheChequesPaymentsAndAChequeWithoutTitlesHasItsOwn) {
    const int64_t a = cheque({.nominal = "A Pagador", .valor = "300"});
    cheque({.nominal = "B Avulso", .valor = "50,25"});
    cheque({.nominal = "C Fora", .valor = "9"});
    pays(a, "DUP", "T-1", ".", "100");
    pays(a, "DUP", "T-2", ".", "200");
    // Only T-2 was paid with 200 net, so only its payment changes: 190 + 15 - 5 = 200 keeps the
    // net value. The receipt then sums 100 + 190 = 290 gross, 15 of additions and 5 of discounts,
    // which gives 300.
    connection->execute("UPDATE VESKA_FIN.PAGAMENTO_TITULO SET VALOR_BRUTO = 190, ACRESCIMO1 = 15, DESCONTO2 = 5"
                        " WHERE VALOR_LIQUIDO = 200");
    std::string text;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Rows 1 and 2 are A and B; C stays in the queue unselected and must leave no trace in the
        // text.
        choose(s, {1, 2});
        text = preview(s);
    });
    EXPECT_EQ(count(text, "R E C I B O"), 2);
    using Parts = std::vector<std::string>;
    // Each expectation is searched in the text of both receipts together, so this loop proves that
    // a line exists, not which receipt holds it.
    for (const Parts& expected :
         {Parts{"NUMERO DO CHEQUE:", "Banco:", "341 - Banco Teste"}, Parts{"VALOR............... R$", "290,00"},
          Parts{"ACRÉSCIMOS.......... R$", "15,00"}, Parts{"DESCONTOS........... R$", "0,00"},
          Parts{".....................R$", "5,00"}, Parts{"LÍQUIDO............. R$", "300,00"},
          Parts{"Recebemos de COOPERATIVA SãO LUíS"}, Parts{"A Importância de :"}, Parts{"TREZENTOS REAIS"},
          Parts{"Referente a:"}, Parts{"DUP T-1, DUP T-2"}, Parts{"CURITIBA, 19 de DEZEMBRO de 2025"},
          Parts{"Fornecedor Exemplo SA"}, Parts{"Av. Brasil 500"}, Parts{"Londrina PR"},
          Parts{"CNPJ/CPF", "04.252.011/0001-10"},
          // The cheque without titles: its own value and its payee.
          Parts{"VALOR............... R$", "50,25"}, Parts{"CINQUENTA REAIS E VINTE E CINCO CENTAVOS"},
          Parts{"B Avulso"}})
        EXPECT_TRUE(has_line(text, expected)) << expected.front() << "\n" << text;
    EXPECT_EQ(text.find("C Fora"), std::string::npos);
    // The amount in words is checked as well as the payee, since a receipt for C would read 9,00
    // in words.
    EXPECT_EQ(text.find("NOVE REAIS"), std::string::npos);
}

// A cheque of 1.000,00 paying two payees, and a title of another company: each payee's receipt
// reads its own figure in words and names only its own titles of the company.
TEST_F(ChequeReceipt, EachPayeesReceiptReadsItsOwnAmountAndTitles) {
    const int64_t a = cheque({.nominal = "Dois Favorecidos", .valor = "1000"});
    const int64_t outro = fixtures::add_supplier(*connection, {.razao_social = "Outro Favorecido Ltda"});
    // The payments of T-1 and T-2, 400 + 600, make up the cheque's 1.000. T-9 is moved to company
    // 3 below, so its 250 must enter neither receipt.
    pays(a, "DUP", "T-1", ".", "400");
    pays(a, "DUP", "T-2", ".", "600", outro);
    pays(a, "DUP", "T-9", ".", "250", outro);
    set_title("T-9", "CODIGO_EMPRESA = 3");
    std::string text;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        choose(s, {1});
        text = preview(s);
    });
    EXPECT_EQ(count(text, "R E C I B O"), 2) << text;
    // The second heading is searched one character after the first, and the text is cut there so
    // that each receipt can be checked apart.
    const size_t segundo = text.find("R E C I B O", text.find("R E C I B O") + 1);
    const std::vector<std::string> recibos{text.substr(0, segundo), text.substr(segundo)};
    // Each case gives the net figure, the same amount in words, the payee's own title and the
    // other payee's title.
    for (auto [liquido, extenso, titulos, alheio] : {std::tuple{"400,00", "QUATROCENTOS REAIS", "DUP T-1", "T-2"},
                                                     std::tuple{"600,00", "SEISCENTOS REAIS", "DUP T-2", "T-1"}}) {
        SCOPED_TRACE(liquido);
        // Copied into a plain variable for the lambda below, because capturing a structured
        // binding is not allowed before C++20.
        const std::string figura = liquido;
        // The receipt is found by its net figure, so the test does not depend on which payee comes
        // first.
        const auto de = std::find_if(recibos.begin(), recibos.end(), [&figura](const std::string& r) {
            return has_line(r, {"LÍQUIDO............. R$", figura});
        });
        ASSERT_NE(de, recibos.end()) << text;
        const std::string& recibo = *de;
        EXPECT_TRUE(has_line(recibo, {extenso})) << recibo;
        EXPECT_TRUE(has_line(recibo, {titulos})) << recibo;
        EXPECT_EQ(recibo.find(alheio), std::string::npos) << recibo;
        EXPECT_EQ(recibo.find("T-9"), std::string::npos) << recibo;
        // "MIL REAIS" would be the whole cheque of 1.000,00 in words instead of this payee's
        // share.
        EXPECT_EQ(recibo.find("MIL REAIS"), std::string::npos) << recibo;
    }
}

// A cheque of the largest amount: its figures and its words are drawn whole on the paper.
TEST_F(ChequeReceipt, TheLargestAmountAndItsWordsAreDrawnWhole) {
    const int64_t a = cheque({.nominal = "Maior", .valor = "99999999999,99"});
    // The same amount as the cheque's, written here with a decimal point where the cheque's has a
    // comma.
    pays(a, "DUP", "T-1", ".", "99999999999.99");
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        choose(s, {1});
        person.expect_modal("F_Relatorio_Recibo", [](TForm& form) {
            auto& f = dynamic_cast<TF_Relatorio_Recibo&>(form);
            ui::click(*f.B_Visualiza);
            ui::click(*f.B_Sair);
        });
        person.expect_print_dialog(true);
        person.expect_preview([&](const ui::PreviewRequest& r) {
            ASSERT_NE(r.document, nullptr);
            const std::string texto = r.page_text(1);
            EXPECT_NE(texto.find("99.999.999.999,99"), std::string::npos) << texto;
            // The cents close the amount in words, so finding them shows that the long text
            // reaches its end.
            EXPECT_NE(texto.find("NOVENTA E NOVE CENTAVOS"), std::string::npos) << texto;
            EXPECT_EQ(fixtures::amounts_drawn_cut(*r.document), std::vector<std::string>{});
            // Without this, the empty list of cut amounts would also pass on a document where no
            // amount was found.
            EXPECT_GT(fixtures::amounts_drawn(*r.document), 0);
        });
        ui::click(*s.SpeedButton2);
    });
}

TEST_F(ChequeReceipt, TheTitlesThatCountDependOnSpeciesOriginAndTheBankRule) {
    // The cheques' own values, 60 and 5, differ from A's titles on purpose of the check: A's
    // receipt must show the sum of the titles that count, not 60.
    const int64_t a = cheque({.nominal = "A", .valor = "60"});
    const int64_t b = cheque({.nominal = "B", .valor = "5"});
    pays(a, "DUP", "D-1", ".", "10");
    pays(a, "DUP", "D-2", ".", "20");
    pays(a, "REC", "R-1", ".", "100");   // a receivable's species: left out
    pays(a, "REC", "R-2", ".", "1000");  // unless the title came from the finance module itself
    pays(b, "DUP", "S-1", ".", "5");
    // R-1 and R-2 share the species REC; the origin 'F' alone makes R-2 count.
    set_title("R-2", "ORIGEM = 'F'");
    // Only D-1 and R-2 get a bank. D-2 and S-1 stay without one and drop out when the bank is
    // mandatory.
    set_title("D-1", "CODIGO_BANCO = 341");
    set_title("R-2", "CODIGO_BANCO = 341");
    struct Case {
        int obrigatorio;
        std::string liquido_a;  // the net sum of A's receipt
        bool recibo_b;          // B pays only a title without bank
    };
    // With the rule off, A sums 10 + 20 + 1000 = 1.030 and B has a receipt. With it on, A sums 10
    // + 1000 = 1.010. B then gets none: it has a title, though not one that counts, so it is not
    // treated as a cheque without titles.
    for (const Case& k : {Case{0, "1.030,00", true}, Case{1, "1.010,00", false}}) {
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET OBRIGATORIO_BANCO_PAGAR = :1", {Variant(k.obrigatorio)});
        std::string text;
        // The screen is opened anew for each case, after the setting has been changed.
        with_screen([&](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            ui::click(*s.B_selecionar);
            text = preview(s);
        });
        EXPECT_TRUE(has_line(text, {"LÍQUIDO............. R$", k.liquido_a})) << k.obrigatorio << text;
        // R-1's 100,00 must not appear under either setting; counted, it would raise the first sum
        // to 1.130,00.
        EXPECT_EQ(text.find("100,00"), std::string::npos) << k.obrigatorio;
        EXPECT_EQ(count(text, "R E C I B O"), k.recibo_b ? 2 : 1) << k.obrigatorio;
    }
}

// The session works as another company: its own account's cheques, the one paying its title
// and the one paying none, are received from that company, in its city.
TEST_F(ChequeReceipt, TheReceiptsAreOfTheCompanyTheSessionWorksAs) {
    fixtures::add_company(*connection, {.codigo_empresa = 2, .razao_social = "Comercial Sul Ltda", .cidade = "Porto Alegre"});
    const int64_t conta_sul = fixtures::add_account(
        *connection, {.codigo_empresa = 2, .codigo_agencia = "2200", .numero_conta = "55501", .parametros = false});
    const int64_t a = cheque({.nominal = "A Pagador", .valor = "70", .conta = conta_sul, .empresa = 2});
    cheque({.nominal = "B Avulso", .valor = "8", .conta = conta_sul, .empresa = 2});
    pays(a, "DUP", "S-1", ".", "70");
    // The title must belong to the company the session works as, or it would be left out like T-9
    // in the test of two payees.
    set_title("S-1", "CODIGO_EMPRESA = 2");
    // The company is switched before the screen opens, so the screen starts under company 2.
    packages->set_current_company(2);
    std::string text;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        // The bank, branch and account are entered field by field, because this account is not the
        // one the other tests choose.
        leave(s, *s.AdrockSpinEdit1, "341");
        leave(s, *s.Edit1, "2200");
        leave(s, *s.AdrockSpinEdit2, "55501");
        ui::click(*s.b_executa);
        choose(s, {1, 2});
        text = preview(s);
    });
    EXPECT_EQ(count(text, "R E C I B O"), 2) << text;
    // Both receipts must name company 2, the one built from a title and the one built from the
    // cheque alone.
    EXPECT_EQ(count(text, "Recebemos de COMERCIAL SUL LTDA"), 2) << text;
    EXPECT_EQ(count(text, "PORTO ALEGRE, 19 de DEZEMBRO de 2025"), 2) << text;
    EXPECT_TRUE(has_line(text, {"DUP S-1"})) << text;
    EXPECT_EQ(text.find("CURITIBA"), std::string::npos) << text;
}

TEST_F(ChequeReceipt, RefusalsAndCancelsShowNoReportAndImprimeAsksTwiceThenPrints) {
    cheque({.nominal = "A", .valor = "10"});
    // The sink is declared before the scope that uses it and so outlives it; what is printed
    // meanwhile is recorded there.
    report::RecordingSink sink;
    report::PrintSinkScope scope(sink);
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Nothing is selected yet, so the click must end in this message; the receipt form is
        // expected only for the later click.
        person.expect_dialog("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !", mtInformation, mrOk);
        ui::click(*s.SpeedButton2);  // no form opens

        ui::click(*s.B_selecionar);
        person.expect_modal("F_Relatorio_Recibo", [](TForm& form) {
            auto& f = dynamic_cast<TF_Relatorio_Recibo&>(form);
            ui::click(*f.B_Visualiza);  // cancelled in the dialog
            ui::click(*f.B_Imprime);    // cancelled in the second dialog
            ui::click(*f.B_Imprime);
            ui::click(*f.B_Sair);
        });
        // Five answers are used up in order by three clicks: the preview takes the first false,
        // the first print takes true then false, and the second print takes true twice.
        person.expect_print_dialog(false);
        person.expect_print_dialog(true);
        person.expect_print_dialog(false);
        person.expect_print_dialog(true);
        person.expect_print_dialog(true);
        ui::click(*s.SpeedButton2);
    });
    // One recorded document means that the print cancelled in its second dialog sent nothing. The
    // assertion is fatal because the lines below index the first document and its first page.
    ASSERT_EQ(sink.printed.size(), 1u);
    ASSERT_EQ(sink.printed[0].page_count(), 1);
    const std::string text = report::page_text(sink.printed[0].pages[0]);
    EXPECT_NE(text.find("DEZ REAIS"), std::string::npos) << text;
}

}  // namespace
