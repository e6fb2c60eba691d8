// The back side of the queued cheques (the titles each pays, two cheques to a sheet) and their
// plain-text copies in Cheque.txt, sent to the printer port as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "banking/U_Impressao_Cheque_Dravine_Numero.h"
#include "cheque_print_session.h"
#include "platform/core/Encoding.h"

namespace {

// Each test queues cheques and the titles they pay, works the screen through simulated clicks,
// then compares what the port recorded with expected texts or with Cheque.txt. The helpers cut the
// recorded bytes into lines and answer the dialog that asks for the first copy's number.
class ChequeVersoCopy : public ChequePrintSession {
protected:
    // Converts each line from code page 1252 to UTF-8, so that expected texts can be written with
    // plain accented literals. For "A\r\nB\r\n" the result is A and B, and start ends at 6, the
    // size of the input; a tail without CR LF is left out of the result and fails the check after
    // the loop.
    static std::vector<std::string> lines_of(const std::string& bytes) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(core::cp1252_to_utf8(bytes.substr(start, end - start)));
        EXPECT_EQ(start, bytes.size()) << "the last line has no CR LF";
        return out;
    }
    // Binary mode keeps every CR LF as it was written, which the byte-for-byte comparison with the
    // port needs. A file that cannot be opened gives an empty string.
    static std::string file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // "Cóp&ia ": the first copy's number typed into "Cópia" and OK, or the dialog cancelled.
    void copies(TF_Impressao_Cheque_Dravine& s, const char* first) {
        // The expectation has to stand before the click, since the click is what opens the dialog.
        // A null number leaves the field untouched and presses B_Cancela.
        person.expect_modal("F_Impressao_Cheque_Dravine_Numero", [first](TForm& f) {
            fixtures::Hands number(f);
            if (first) number.type("AdrockSpinEdit1", first).leave();
            number.click(first ? "B_OK" : "B_Cancela");
        });
        fixtures::Hands(s).click("SpeedButton1");
    }
};

TEST_F(ChequeVersoCopy, BackSidesShareTheSheetAndAChequeWithoutTitlesTakesNoPlace) {
    layout({.por_folha = 2});
    const int64_t a = cheque({.nominal = "A"});
    // B pays no title, so C takes the second place of the first sheet and D opens the second
    // sheet.
    cheque({.nominal = "B"});
    const int64_t c = cheque({.nominal = "C"});
    const int64_t d = cheque({.nominal = "D"});
    // The text after the number replaces it in the list unless it is "-" or ".": this title shows
    // as DUP-123, while the NF below shows as NF-88123.
    pays(a, "DUP", "123", "-", "10");
    pays(a, "NF", "77", "88123", "20");
    for (const char* n : {"1000001", "1000002", "1000003"}) pays(c, "DUP", n, ".", "5");
    pays(d, "BOL", "9", "555", "1");
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        person.expect_print_dialog(true);
        fixtures::Hands(s).click("b_verso");
    });
    // ASSERT, not EXPECT: the lines below index this job and its two pages, and must not run when
    // they are absent.
    ASSERT_EQ(port.sent.size(), 1u);
    const auto& pages = port.sent[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const std::string caption = "Este cheque destina-se ao pagamento de: ";
    struct Placed {
        size_t page;
        int line, column;
        std::string text;
    };
    // The caption is 40 characters, so the list starts 41 columns after it: 5 + 41 = 46, and 85 +
    // 41 = 126 for the second place, which lies 80 columns to the right. C's list has 37
    // characters: 20 fit beside the caption and the other 17 go to the next line, back at the
    // caption's own column.
    const std::vector<Placed> expected = {
        {0, 4, 5, caption},    {0, 4, 46, "DUP-123, NF-88123"},
        {0, 4, 85, caption},   {0, 4, 126, "DUP-1000001, DUP-100"},
        {0, 5, 85, "0002, DUP-1000003"},
        {1, 4, 5, caption},    {1, 4, 46, "BOL-555"},
    };
    // Both sides become "line,column: text" strings, grouped by page, so that a failure shows
    // readable positions.
    std::vector<std::vector<std::string>> want(2), got(2);
    for (const Placed& p : expected)
        want[p.page].push_back(std::to_string(p.line) + "," + std::to_string(p.column) + ": " + p.text);
    for (size_t i = 0; i < 2; ++i)
        for (const auto& t : pages[i].texts)
            got[i].push_back(std::to_string(t.line) + "," + std::to_string(t.column) + ": " + t.text);
    EXPECT_EQ(got, want);
}

TEST_F(ChequeVersoCopy, CopiesAreNumberedFromTheFirstAndLongOnesContinue) {
    // The third cheque pays no title; the single line of its copy takes its description from this
    // row.
    connection->execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (7, 'Compra de material')");
    const int64_t a = cheque({.nominal = "Ana", .valor = "140"});
    const int64_t b = cheque({.nominal = "Bia", .valor = "150"});
    cheque({.nominal = "Caio", .valor = "300", .empenho = 7});
    // Fourteen titles are the most that one part of 34 lines holds. The fifteen of the next cheque
    // need a second part, hence 68 lines.
    for (int i = 0; i < 14; ++i) pays(a, "DUP", "A" + std::to_string(i), ".", "10");
    for (int i = 0; i < 15; ++i) pays(b, "DUP", "B" + std::to_string(i), ".", "10");
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        copies(s, "50");
    });
    ASSERT_EQ(port.sent.size(), 1u);
    const std::string bytes = file("Cheque.txt");
    EXPECT_EQ(port.sent[0].bytes, bytes);
    const std::vector<std::string> lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 34u + 68u + 34u);
    // The number before the slash rises with the cheque and the one after it with the part: 50/1,
    // then 51/1 and 51/2, then 52/1. Each start is the sum of the parts before it: 34, 34 + 34 =
    // 68, 68 + 34 = 102.
    const std::vector<std::pair<size_t, std::string>> starts = {
        {0, std::string(46, ' ') + "Copia: 50/1"},
        {34, std::string(46, ' ') + "Copia: 51/1"},
        {68, "       CONTINUACAO DA COPIA ANTERIOR         Copia: 51/2"},
        {102, std::string(46, ' ') + "Copia: 52/1"},
    };
    for (const auto& [line, text] : starts) EXPECT_EQ(lines[line], text) << line;
    // The title lines: species, number and the supplier's name padded by the statement.
    EXPECT_EQ(lines[12], "     DUP " + std::string("A0") + std::string(8, ' ') + " " +
                             std::string("Fornecedor Exemplo SA") + std::string(19, ' ') + "        10,00");
    // Titles begin at index 12, so fourteen of them fill 12 to 25 and the first line after them is
    // blank.
    EXPECT_EQ(lines[12 + 14], "");
    // A cheque that pays no title: one line with its commitment and its own value.
    EXPECT_EQ(lines[102 + 7], "       TREZENTOS REAIS");
    EXPECT_EQ(lines[102 + 12], std::string(7, ' ') + "-" + "  -" + std::string(9, ' ') + "Compra de material" +
                                   std::string(20, ' ') + " " + std::string(6, ' ') + "300,00");
    EXPECT_EQ(lines[102 + 13], "");
}

TEST_F(ChequeVersoCopy, ACopyReachesThePortInPlainLetters) {
    const int64_t a = cheque({.nominal = "João Conceição", .valor = "3"});
    pays(a, "DUP", "Nº1", ".", "3");
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        copies(s, "1");
    });
    ASSERT_EQ(port.sent.size(), 1u);
    // The byte is read as unsigned char because a signed char holds values from 0x80 up as
    // negatives, which would pass this comparison.
    for (unsigned char b : port.sent[0].bytes) ASSERT_LT(b, 0x80) << port.sent[0].bytes;
    const std::vector<std::string> lines = lines_of(port.sent[0].bytes);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[10], std::string(29, ' ') + "Joao Conceicao");
    EXPECT_NE(lines[12].find("No1"), std::string::npos) << lines[12];
}

TEST_F(ChequeVersoCopy, TheCopyNumberTakesDigitsOnly) {
    cheque({});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Letters, signs and blanks are dropped and the digits keep their order, so this entry
        // counts as 50.
        copies(s, "x5-0 ");
    });
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(lines_of(port.sent[0].bytes).at(0), std::string(46, ' ') + "Copia: 50/1");
}

TEST_F(ChequeVersoCopy, CancellingTheCopyNumberWritesAndSendsNothing) {
    cheque({});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        copies(s, nullptr);
    });
    EXPECT_TRUE(port.sent.empty());
    // The stream is good only if the file could be opened, so a Cheque.txt already present in the
    // working directory also fails this check.
    EXPECT_FALSE(std::ifstream("Cheque.txt").good());
}

}  // namespace

namespace {

// The amount in words in capitals on the cheque and on its copy, the letters that lose their
// accent at the printer included: "TRÊS" goes out as "TRES", never "TReS".
TEST_F(ChequeVersoCopy, TheWordsAreInCapitalsOnTheChequeAndOnItsCopy) {
    struct Case {
        const char* valor;
        std::vector<std::string> words;  // what the words' lines must hold
    };
    const std::vector<Case> cases = {
        {"3", {"TRES REAIS"}},
        {"1000000", {"UM MILHAO DE REAIS"}},
        {"2345678,90", {"DOIS MILHOES", "TREZENTOS E QUARENTA E CINCO MIL", "NOVENTA CENTAVOS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
        // The record is emptied for each case, otherwise jobs of earlier cases would break the
        // count of two below.
        port.sent.clear();
        const int64_t a = cheque({.nominal = "Ana", .valor = c.valor});
        pays(a, "DUP", "1", ".", c.valor);
        with_screen([&](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            // The copy goes out before the cheque, so job 0 is the copy and job 1 the cheque.
            copies(s, "1");
            numbers(s, 101, 101);
            answers(true);
            ui::click(*s.B_Print);
        });
        ASSERT_EQ(port.sent.size(), 2u);
        for (size_t job = 0; job < 2; ++job) {
            SCOPED_TRACE(job == 0 ? "copy" : "cheque");
            // The words, one text across the lines they take, with what stands around them.
            std::string words;
            // Only lines holding a piece of the amount are gathered. The others, such as the
            // supplier's name on the copy, have lower-case letters that would fail the check for
            // capitals.
            std::istringstream text(core::cp1252_to_utf8(port.sent[job].bytes));
            for (std::string line; std::getline(text, line);)
                if (line.find("REA") != std::string::npos || line.find("MIL") != std::string::npos ||
                    line.find("CENTAVOS") != std::string::npos)
                    words += line + "\n";
            // Lines are joined with a line feed, so an expected part is found only when it stands
            // whole on one printed line; long amounts are therefore given as several parts.
            for (const std::string& part : c.words) EXPECT_NE(words.find(part), std::string::npos) << words;
            for (char ch : words) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << words;
        }
    }
}

}  // namespace
