// Text, padding and date routines of Rotinas.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "routines/Rotinas.h"

namespace {

// Runs the text routines through two tables of cases and the remaining ones through plain tests.
// Each table row carries a pointer to the routine beside its input and expected result, so one
// test body serves every routine of that signature, and a new case needs only a new row. Text is
// UTF-8 in std::string, but widths, replacements and repetitions work on whole characters; many
// cases use accented letters because byte-wise code would pass on plain ASCII and fail on them.
struct TextCase {
    // Printed when a case fails, since the function pointer alone would not tell which routine it
    // was.
    const char* name;
    std::string (*routine)(const std::string&);
    std::string input;
    std::string expected;
};

class TextRoutines : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRoutines, GivesTheExpectedText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.routine(c.input), c.expected) << c.name << " of [" << c.input << "]";
}

// CNPJComZeros fills to 15 digits and CEPComZeros to 8, both after dropping punctuation and
// leading zeros: "0000000000012" becomes 12 and then "00000012". A number already longer than the
// width comes back whole, so callers writing fixed-width fields can't rely on the length.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, TextRoutines,
    ::testing::Values(
        TextCase{"ApenasNumeros", ApenasNumeros, "12.345-6/ab7", "1234567"},
        TextCase{"ApenasNumeros", ApenasNumeros, "abc ção", ""},
        TextCase{"ApenasNumeros", ApenasNumeros, "²³", ""},  // superscripts are not digits
        TextCase{"RetiraEspacos", RetiraEspacos, "   ab  ", "ab"},
        TextCase{"RetiraEspacos", RetiraEspacos, "a b", "a b"},
        TextCase{"RetiraEspacos", RetiraEspacos, "\tab\t ", "\tab\t"},  // tabs are not blanks
        TextCase{"RetiraEspacos", RetiraEspacos, "   ", ""},
        TextCase{"RetiraEspacosEsquerda", RetiraEspacosEsquerda, "    x", "x"},
        TextCase{"RetiraEspacosEsquerda", RetiraEspacosEsquerda, "  ab  ", "ab  "},
        TextCase{"RetiraEspacosEsquerda", RetiraEspacosEsquerda, "  ", ""},
        TextCase{"RetiraEspacosDireita", RetiraEspacosDireita, "  ab  ", "  ab"},
        TextCase{"RetiraEspacosDireita", RetiraEspacosDireita, "ab\r\n", "ab\r\n"},
        TextCase{"RetiraEspacosDireita", RetiraEspacosDireita, " ", ""},
        TextCase{"CNPJComZeros", CNPJComZeros, "12.345.678/0001-95", "012345678000195"},
        TextCase{"CNPJComZeros", CNPJComZeros, "sem número", "000000000000000"},
        TextCase{"CNPJComZeros", CNPJComZeros, "000", "000000000000000"},
        // Leading zeros belong to no number: 16 digits of which one is a leading zero.
        TextCase{"CNPJComZeros", CNPJComZeros, "0123456789012345", "123456789012345"},
        // A longer number keeps every digit, exactly (no floating-point rounding).
        TextCase{"CNPJComZeros", CNPJComZeros, "98765432109876543210", "98765432109876543210"},
        TextCase{"CEPComZeros", CEPComZeros, "", "00000000"},
        TextCase{"CEPComZeros", CEPComZeros, "1234-5", "00012345"},
        TextCase{"CEPComZeros", CEPComZeros, "01310-100", "01310100"},
        TextCase{"CEPComZeros", CEPComZeros, "0000000000012", "00000012"},
        TextCase{"CEPComZeros", CEPComZeros, "123456789", "123456789"}));

struct PadCase {
    std::string (*routine)(const std::string&, int);
    std::string input;
    // Minimum width in characters, not a limit; zero or less adds no padding.
    int size;
    std::string expected;
};

class PaddingRoutines : public ::testing::TestWithParam<PadCase> {};

TEST_P(PaddingRoutines, AlignsTheTrimmedTextWithoutCutting) {
    const PadCase& c = GetParam();
    EXPECT_EQ(c.routine(c.input, c.size), c.expected) << "[" << c.input << "] in " << c.size;
}

// Trimming comes before filling: " 12 " in 5 becomes "12" and then takes three zeros. "Ação" has 4
// characters but 6 bytes, so a width measured in bytes would add no blanks in 6.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, PaddingRoutines,
    ::testing::Values(PadCase{ZerosEsquerda, "123", 7, "0000123"},
                      PadCase{ZerosEsquerda, " 12 ", 5, "00012"},
                      PadCase{ZerosEsquerda, "", 3, "000"},
                      PadCase{ZerosEsquerda, "12345", 3, "12345"},
                      PadCase{EspacosEsquerda, "1.234,56", 10, "  1.234,56"},
                      PadCase{EspacosEsquerda, "123456", 3, "123456"},
                      PadCase{EspacosEsquerda, "  ab ", 4, "  ab"},
                      // Width counts characters: "Ação" is four of them.
                      PadCase{EspacosEsquerda, "Ação", 6, "  Ação"},
                      PadCase{EspacosEsquerda, "x", -2, "x"}));

TEST(Rotinas, RepeatsCharactersOnlyForAPositiveCount) {
    EXPECT_EQ(RepeteCaractere(U'x', 0), "");
    EXPECT_EQ(RepeteCaractere(U'x', -1), "");
    EXPECT_EQ(RepeteCaractere(U'-', 3), "---");
    // The character is passed as one code point and comes back as UTF-8, so this result has two
    // characters but four bytes.
    EXPECT_EQ(RepeteCaractere(U'ç', 2), "çç");
    EXPECT_EQ(Espacos(-3), "");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(4), "    ");
}

TEST(Rotinas, RemoveAcentosMapsEveryEntryToOneCharacter) {
    // Both strings run in the same order, one character for one: Æ gives a single A, not AE.
    // Adding an entry to one means adding its counterpart at the same place in the other.
    const std::string acentuado =
        "ÀÁÂÃÄÅÆàáâãäåæ¦ªÇç¢ÈÉÊËèéêëÌÍÎÏ¡ìíîïÐÑñÒÓÔÕÖØòóôõöø§°ºÙÚÛùúûµÝŸýÿ¥ß²³ŒœŠŽžƒ";
    const std::string limpo =
        "AAAAAAAaaaaaaaaaCccEEEEeeeeIIIIIiiiiDNnOOOOOOooooooooo"
        "UUUuuuuYYyyyb23RSSZzf";
    EXPECT_EQ(RemoveAcentos(acentuado), limpo);

    const std::string em_branco = "\"'£¤©¬±¶¼½¾¿Þþ÷”†‡";
    // Length counts characters, whereas size() would count bytes and expect too many blanks, as £
    // takes two bytes and † three.
    EXPECT_EQ(RemoveAcentos(em_branco), std::string(static_cast<std::size_t>(Length(em_branco)), ' '));
}

TEST(Rotinas, RemoveAcentosKeepsWhatIsOutsideTheMap) {
    EXPECT_EQ(RemoveAcentos("Ação São Paulo"), "Acao Sao Paulo");
    EXPECT_EQ(RemoveAcentos("D'Ávila"), "D Avila");
    EXPECT_EQ(RemoveAcentos("Müller"), "Müller");
    // Ü and ü stay although Ù, Ú and Û lose their accents, so the result of RemoveAcentos is not
    // necessarily ASCII.
    EXPECT_EQ(RemoveAcentos("Üüð×«»¨®´¹š€"), "Üüð×«»¨®´¹š€");
    EXPECT_EQ(RemoveAcentos(""), "");
}

TEST(Rotinas, SubstituiCaractereReplacesEveryOccurrence) {
    EXPECT_EQ(SubstituiCaractere("1.234.567", U'.', U','), "1,234,567");
    EXPECT_EQ(SubstituiCaractere("São João", U'ã', U'a'), "Sao Joao");
    // The replacement may take more bytes than the original: the hyphen has one and the dash
    // three, so the string can grow.
    EXPECT_EQ(SubstituiCaractere("a-b", U'-', U'—'), "a—b");
    EXPECT_EQ(SubstituiCaractere("abc", U'x', U'y'), "abc");
}

TEST(Rotinas, MesPorExtensoNamesTheTwelveMonthsOnly) {
    const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(MesPorExtenso(mes), nomes[mes - 1]);
    // A month outside 1 to 12 gives an empty name rather than an error.
    EXPECT_EQ(MesPorExtenso(0), "");
    EXPECT_EQ(MesPorExtenso(13), "");
    EXPECT_EQ(MesPorExtenso(-1), "");
}

TEST(Rotinas, DecompoeDataHoraSplitsDateAndTime) {
    const TDataHoraDecomposta d =
        DecompoeDataHora(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250));
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 13);
    EXPECT_EQ(d.Minuto, 45);
    EXPECT_EQ(d.Segundo, 30);
    EXPECT_EQ(d.Milissegundo, 250);

    // A TDateTime counts days from 30 December 1899, so 0.0 is midnight of that day, not an empty
    // date.
    const TDataHoraDecomposta zero = DecompoeDataHora(0.0);
    EXPECT_EQ(zero.Ano, 1899);
    EXPECT_EQ(zero.Mes, 12);
    EXPECT_EQ(zero.Dia, 30);
    EXPECT_EQ(zero.Hora + zero.Minuto + zero.Segundo + zero.Milissegundo, 0);
}

}  // namespace
