// The list of issued cheques: one row per title paid, under each supplier with its total, a
// cheque without titles on its own, the bank on the header; from the button and from a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cheque_print_session.h"
#include "tests/fixtures/drawn_amounts.h"

namespace {

// Checks the rows, totals and drawn amounts of the list of issued cheques. Each test stores
// cheques, opens the screen, chooses the account and a range of numbers, and registers the preview
// handler before the click that produces the list. The first two tests copy page 1 out as lines
// and match them from top to bottom after the screen's block ends; the last inspects the document
// inside the handler. A preview that never comes leaves the page empty, and the ordered match then
// fails.
class ChequeList : public ChequePrintSession {
protected:
    // The page's lines that hold text, trailing blanks gone.
    static std::vector<std::string> text_lines(const std::string& page) {
        // Empty lines and lines of spaces are dropped, and a last line without a newline is kept:
        // "A\n  \nB" gives "A" and "B".
        std::vector<std::string> out;
        size_t start = 0;
        while (start < page.size()) {
            size_t end = page.find('\n', start);
            if (end == std::string::npos) end = page.size();
            std::string line = page.substr(start, end - start);
            if (line.find_first_not_of(' ') != std::string::npos) out.push_back(line);
            start = end + 1;
        }
        return out;
    }
    // Each expected text appears on a line of its own, in this order.
    static void expect_in_order(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& rows) {
        // The position is shared by all rows and ends one past the matched line, so two equal rows
        // need two lines. A row that is not found uses up the page, and the rows after it fail
        // too.
        size_t at = 0;
        for (const auto& row : rows) {
            bool found = false;
            for (; at < lines.size() && !found; ++at) {
                found = true;
                // The texts of one row may stand in any order on the line, and each matches as a
                // substring.
                for (const std::string& t : row) found = found && lines[at].find(t) != std::string::npos;
            }
            EXPECT_TRUE(found) << "no line with \"" << row.front() << "\" after the previous row";
        }
    }
};

TEST_F(ChequeList, TheRunsChequesAreListedUnderEachSupplierWithTheirTotals) {
    const int64_t alfa = fixtures::add_supplier(*connection, {.razao_social = "Alfa Ltda"});
    const int64_t beta = fixtures::add_supplier(*connection, {.razao_social = "Beta SA"});
    const int64_t a = cheque({.nominal = "A Pagador", .valor = "300"});
    cheque({.nominal = "B Avulso", .valor = "50"});
    const int64_t c = cheque({.nominal = "C Terceiro", .valor = "70"});
    cheque({.nominal = "D Fora", .valor = "9"});
    pays(a, "DUP", "T-1", "B-1", "100", alfa);
    pays(a, "DUP", "T-2", ".", "200", beta);
    pays(c, "DUP", "T-3", ".", "70", alfa);
    std::vector<std::string> page;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 301, 303);
        answers(true, false, false, true);
        person.expect_preview([&](const ui::PreviewRequest& r) {
            // A fatal assertion leaves only this handler; the page then stays empty and the
            // ordered check below reports it.
            ASSERT_EQ(r.page_count(), 1);
            page = text_lines(r.page_text(1));
        });
        ui::click(*s.B_Print);
    });
    // Cheque 301 is split between its suppliers, 100 under Alfa and 200 under Beta. Alfa's total
    // is 100 + 70 = 170, and the last line adds the groups: 50 + 170 + 200 = 420.
    expect_in_order(page, {{"Relação Cheques Emitidos"},
                           {"Banco: Banco Teste"},
                           {"Cta. Contabil", "No. Título", "Favorecido", "Valor"},
                           {"Fornecedor B Avulso"},
                           {"302", "B Avulso", "50,00"},
                           {"50,00"},
                           {"Fornecedor Alfa Ltda"},
                           {"T-1", "B-1", "19/12/2025", "301", "A Pagador", "100,00"},
                           {"T-3", "303", "C Terceiro", "70,00"},
                           {"170,00"},
                           {"Fornecedor Beta SA"},
                           {"T-2", "301", "A Pagador", "200,00"},
                           {"200,00"},
                           {"420,00"}});
    // The range 301 to 303 covers three cheques, so the fourth must not be listed.
    for (const std::string& line : page) EXPECT_EQ(line.find("D Fora"), std::string::npos) << line;
}

TEST_F(ChequeList, TheButtonListsTheFirstChequesOfTheQueue) {
    cheque({.nominal = "Ana", .valor = "10"});
    cheque({.nominal = "Bia", .valor = "20"});
    cheque({.nominal = "Caio", .valor = "30"});
    std::vector<std::string> page;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Two numbers for three cheques leave Caio out. The list must show 30,00 twice, as group
        // total and as general total; separate groups for Ana and Bia would total 10,00 and 20,00.
        numbers(s, 1, 2);
        person.expect_preview([&](const ui::PreviewRequest& r) { page = text_lines(r.page_text(1)); });
        ui::click(*s.b_relacao);
    });
    // Cheques without titles share the supplier code 0, so they make one group.
    expect_in_order(page, {{"Fornecedor Ana"}, {"Ana", "10,00"}, {"Bia", "20,00"}, {"30,00"}, {"30,00"}});
    for (const std::string& line : page) EXPECT_EQ(line.find("Caio"), std::string::npos) << line;
}

// Cheques of the largest amount, and their total: no amount of the list is drawn cut.
TEST_F(ChequeList, TheLargestAmountsAndTheirTotalAreDrawnWhole) {
    cheque({.nominal = "Ana", .valor = "99999999999,99"});
    cheque({.nominal = "Bia", .valor = "12345678,90"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 1, 2);
        person.expect_preview([&](const ui::PreviewRequest& r) {
            ASSERT_NE(r.document, nullptr);
            EXPECT_NE(r.page_text(1).find("100.012.345.678,89"), std::string::npos) << r.page_text(1);
            EXPECT_EQ(fixtures::amounts_drawn_cut(*r.document), std::vector<std::string>{});
        });
        ui::click(*s.b_relacao);
    });
}

}  // namespace
