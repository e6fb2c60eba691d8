// The cheque's texts apart from the printer: the amount in words over the form's two lines,
// the payee's stars, the date, the back side's title list and the copies' pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banking/cheque_text.h"
#include "platform/core/DateTime.h"
#include "routines/Rotinas.h"

namespace {

std::string stars(int n) { return RepeteCaractere(U'*', n); }

TEST(ChequeText, TheAmountInWordsFillsTheTwoLinesAndClosesWithStars) {
    const std::string w30(30, 'A');
    const std::string w54(54, 'B');
    const std::string w60 = std::string(55, 'C') + "DEFGH";
    const std::string w120(120, 'D');
    struct Case {
        std::string words;
        std::string amount;
        bool amount_first;
        std::string line1, line2;
    };
    const std::vector<Case> cases = {
        // The words end on line 1: it is filled to 55 characters and line 2 is all stars.
        {w30, "1.234,56", false, "(" + w30 + stars(23) + ")", "(" + stars(54) + ")"},
        // One blank after the words, then the close: 54 characters leave no room for stars.
        {w54, "1,00", false, "(" + w54, stars(53) + ")"},
        // The words run on into line 2, which has no parenthesis of its own.
        {w60, "1,00", false, "(" + std::string(55, 'C'), "DEFGH" + stars(48) + ")"},
        // Words beyond the two lines are not printed, and nothing closes them.
        {w120, "1,00", false, "(" + std::string(55, 'D'), std::string(55, 'D')},
        // With the amount in front, line 1 gives it room: 52 - 8 = 44 positions for the words.
        {w30, "1.234,56", true, "(1.234,56)(" + w30 + stars(12) + ")", "(" + stars(111 - 8 - 46) + ")"},
        {w60, "1,00", true, "(1,00)(" + std::string(48, 'C'), std::string(7, 'C') + "DEFGH" + stars(103 - 62) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        const banking::WordsLines lines = banking::cheque_words_lines(c.words, c.amount, c.amount_first);
        EXPECT_EQ(lines.line1, c.line1);
        EXPECT_EQ(lines.line2, c.line2);
    }
}

TEST(ChequeText, PayeeDateAndTheBackSidesTitles) {
    EXPECT_EQ(banking::cheque_payee("José"), "José" + stars(51));
    EXPECT_EQ(banking::cheque_payee(std::string(55, 'X')), std::string(55, 'X'));
    EXPECT_EQ(banking::cheque_payee(std::string(60, 'X')), std::string(60, 'X'));
    EXPECT_EQ(banking::cheque_city_date("Curitiba", EncodeDate(2025, 3, 7)), "Curitiba, 07    Março");
    EXPECT_EQ(banking::cheque_year(EncodeDate(2025, 3, 7)), "2025");
    EXPECT_EQ(banking::cheque_words("um milhão e três reais"), "UM MILHÃO E TRÊS REAIS");

    EXPECT_EQ(banking::verso_titles({{"DUP", "123", "-"}, {"NF", "77", "."}, {"BOL", "9", "88123"}}),
              "DUP-123, NF-77, BOL-88123");
    const std::vector<banking::PlacedText> short_list = banking::verso_texts("DUP-1, DUP-2");
    ASSERT_EQ(short_list.size(), 2u);
    EXPECT_EQ(short_list[0].text.size(), 40u);
    EXPECT_EQ(short_list[1].column, 41);

    // 330 characters: 20 beside the caption, then five lines of 60; the last 10 are dropped.
    std::string list;
    for (int i = 0; i < 33; ++i) list += std::string(1, static_cast<char>('a' + i % 26)) + "123456789";
    const std::vector<banking::PlacedText> long_list = banking::verso_texts(list);
    ASSERT_EQ(long_list.size(), 7u);
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(long_list[i].line, i - 1);
        EXPECT_EQ(long_list[i].column, 0);
        EXPECT_EQ(long_list[i].text, list.substr(20 + 60 * (i - 2), 60));
    }
}

TEST(ChequeText, ACopyIs34LinesAPartAndContinuesAfter14Titles) {
    banking::CopiaCheque cheque{"Banco Teste", "1234", EncodeDate(2025, 12, 19), "101",
                                Currency::FromString("1500"), "MIL E QUINHENTOS REAIS", "Fornecedor Exemplo"};
    auto linhas = [](int n) {
        std::vector<banking::CopiaLinha> out;
        for (int i = 0; i < n; ++i) out.push_back({"DUP", "NF-" + std::to_string(i), "Fornecedor", Currency::FromInt(10)});
        return out;
    };
    struct Case {
        int titles;
        size_t lines;
        std::vector<std::pair<size_t, std::string>> parts;  // the line that starts each part
    };
    const std::vector<Case> cases = {
        {1, 34, {{0, "Copia: 7/1"}}},
        {14, 34, {{0, "Copia: 7/1"}}},
        {15, 68, {{0, "Copia: 7/1"}, {34, "CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2"}}},
        // A part between two others has the longer continuation header and the closing lines.
        {29, 103, {{0, "Copia: 7/1"}, {34, "Copia: 7/2"}, {69, "Copia: 7/3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles);
        const std::vector<std::string> out = banking::copy_lines(cheque, linhas(c.titles), 7);
        ASSERT_EQ(out.size(), c.lines);
        for (const auto& [line, text] : c.parts) EXPECT_NE(out[line].find(text), std::string::npos) << out[line];
        if (c.titles >= 15) {
            EXPECT_EQ(out[30], "       CONTINUA NA PROXIMA COPIA");
        }
    }
    const std::vector<std::string> one = banking::copy_lines(cheque, linhas(1), 7);
    const std::vector<std::string> header = {
        std::string(46, ' ') + "Copia: 7/1",
        std::string(12, ' ') + "Banco Teste",
        std::string(12, ' ') + "1234" + std::string(44, ' ') + "19/12/2025",
        "",
        "",
        std::string(8, ' ') + "       101" + std::string(30, ' ') + "1.500,00",
        "",
        std::string(7, ' ') + "MIL E QUINHENTOS REAIS",
        std::string(7, ' '),
        "",
        std::string(29, ' ') + "Fornecedor Exemplo",
        std::string(5, ' ') + std::string(69, '='),
        "     DUP     NF-0 Fornecedor        10,00",
    };
    for (size_t i = 0; i < header.size(); ++i) EXPECT_EQ(one[i], header[i]) << "line " << i + 1;
}

}  // namespace
