// Bank-slip bar codes and typeable lines: the conversion between them and the checks of an entry.
#include <gtest/gtest.h>

#include <string>

#include "modality/bar_codes.h"
#include "platform/core/Exceptions.h"
#include "routines/Rotinas.h"
#include "tests/modality/modality_fixture.h"
#include "tests/modality/slip_texts.h"

using modality::SlipEntry;
using modality::check_slip_entry;

namespace {
using modality_test::kCodigoIncorreto;

// Runs one table of matched bar codes and lines through two layers. The plain conversions and
// validators are called directly and need no fixture. The entry check runs inside a fixture,
// because a refusal shows a dialog and then raises a silent abort, so its cases script the dialog
// before the call. Accepted entries come back as bare digits in the form they were typed. The
// refusal cases start from the bank 341 row and spoil one thing at a time.
struct Slip {
    const char* bank;
    // A remainder from 2 to 9 gives the digit 11 minus itself: 5 for bank 341 gives 6, which is
    // the fifth digit of its bar code and the 33rd of its line.
    int rest;  // S mod 11 of the general digit's sum
    const char* bar_code;
    const char* line;
};

// Slips of eleven banks, one for each remainder of the general digit's sum (0, 1 and 10 give
// the digit 1).
const Slip kSlips[] = {
    {"001", 0, "00191136900619677925291703423667127684268465", "00195291710342366712476842684656113690061967792"},
    {"033", 1, "03391247900190242118452984153776020776426565", "03398452998415377602007764265653124790019024211"},
    {"041", 2, "04199561600399663634463478612213878375762833", "04194463497861221387283757628330956160039966363"},
    {"104", 3, "10498865200193839367372890257974756612500905", "10497372899025797475966125009051886520019383936"},
    {"237", 4, "23797303300503294867627320730231952716017553", "23797627312073023195627160175538730330050329486"},
    {"341", 5, "34196882300155170635253027827246632049452471", "34195253022782724663120494524711688230015517063"},
    {"356", 6, "35695947000520614377518326552399481742610689", "35697518312655239948217426106898594700052061437"},
    {"399", 7, "39994628900193176743542041915379600369070933", "39993542064191537960003690709336462890019317674"},
    {"422", 8, "42293465100059028292925074694713693646703122", "42292925057469471369936467031229346510005902829"},
    {"745", 9, "74592324200401730585803371295896583976413238", "74595803337129589658439764132385232420040173058"},
    {"756", 10, "75691125200087831616503966630404633535644739", "75696503986663040463135356447397112520008783161"},
};

// Positions count from 1, as in the slip layout, and must lie within the text, since the index is
// not checked. The text is taken by value, so the caller's valid slip stays intact.
std::string with(std::string text, int position, char digit) {
    text[static_cast<std::size_t>(position - 1)] = digit;
    return text;
}

// The result is a decimal digit that differs from the given one, with 9 wrapping to 0, so a case
// built with it breaks the digits and not the character check.
char other(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }

// Both sentences belong to digits that disagree; a line holding a letter or a dash gets the first
// sentence alone.
const std::string kLinhaIncorreta = "Atenção! Linha Digitável Incorreta!\r\nDac´s da Linha Digitável não conferem!";
const std::string kCodigoQuantidade = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
const std::string kLinhaQuantidade = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";

}  // namespace

// The code comes back both as the result and through the second argument, so both are compared.
// The way back must also rebuild the three field digits, which the bar code does not hold.
TEST(SlipCodes, EveryLineConvertsToItsBarCodeAndBack) {
    for (const Slip& s : kSlips) {
        SCOPED_TRACE(s.bank);
        std::string code;
        EXPECT_EQ(LinhaDigitavelParaCodBarra(s.line, code), s.bar_code);
        EXPECT_EQ(code, s.bar_code);
        EXPECT_TRUE(ValidaCodigoBarras(code));
        EXPECT_TRUE(ValidaLinhaDigitavel(s.line));
        EXPECT_EQ(modality::typeable_line_of_bar_code(s.bar_code), s.line);
    }
}

// The tenth character, 2, is the first field's digit and is dropped; 278 opens the second field.
// The general digit, factor and value lie past the end and add nothing, so callers must check the
// length themselves.
TEST(SlipCodes, AShortLineGivesAShortCodeWithoutAnyCheck) {
    std::string code;
    EXPECT_EQ(LinhaDigitavelParaCodBarra("3419525302278", code), "3419" "52530" "278");
    EXPECT_EQ(LinhaDigitavelParaCodBarra("", code), "");
}

class SlipEntryTest : public ModalityTest {};

// A typeable line is returned as a line, not converted to its bar code.
TEST_F(SlipEntryTest, ValidCodesAndLinesOfEveryBankAreAccepted) {
    for (const Slip& s : kSlips) {
        SCOPED_TRACE(s.bank);
        EXPECT_EQ(check_slip_entry(s.bar_code, SlipEntry::BarCode), s.bar_code);
        EXPECT_EQ(check_slip_entry(s.line, SlipEntry::TypeableLine), s.line);
    }
}

TEST_F(SlipEntryTest, TheDotsAndBlanksOfAPrintedSlipAreRemovedBeforeTheChecks) {
    const std::string printed = "34195.25302 27827.246631 20494.524711 6 88230015517063";
    EXPECT_EQ(check_slip_entry(printed, SlipEntry::TypeableLine), kSlips[5].line);
    EXPECT_EQ(check_slip_entry(" 3419688230015 5170635253027827246632049452471 ", SlipEntry::BarCode),
              kSlips[5].bar_code);
    // Copied from a page or a PDF: no-break, thin and narrow spaces, tabs and a line break.
    EXPECT_EQ(check_slip_entry("34195.25302\u00A027827.246631\u200920494.524711\t6\u202F88230015517063\r\n",
                               SlipEntry::TypeableLine),
              kSlips[5].line);
    EXPECT_EQ(check_slip_entry("3419\t6882300155170635253027827246632049452471", SlipEntry::BarCode),
              kSlips[5].bar_code);
}

// The cases fix the order of the checks: foreign characters first, then the count of digits, then
// the check digits.
TEST_F(SlipEntryTest, WrongDigitsAreRefusedWithTheEntrysMessage) {
    struct Case {
        const char* what;
        std::string text;
        SlipEntry entry;
        std::string message;
    };
    const std::string line = kSlips[5].line;
    const std::string code = kSlips[5].bar_code;
    // In the free field case the last digit goes from 1 to 2. It has weight 2, so the remainder
    // moves from 5 to 7 and calls for the digit 4, while the code still holds 6.
    const Case cases[] = {
        {"field 1 digit", with(line, 10, other(line[9])), SlipEntry::TypeableLine, kLinhaIncorreta},
        {"field 2 digit", with(line, 21, other(line[20])), SlipEntry::TypeableLine, kLinhaIncorreta},
        {"field 3 digit", with(line, 32, other(line[31])), SlipEntry::TypeableLine, kLinhaIncorreta},
        // The field digits agree; only the bar code the line gives can tell.
        {"general digit of a line", with(line, 33, other(line[32])), SlipEntry::TypeableLine, kLinhaIncorreta},
        {"value of a line", with(line, 47, other(line[46])), SlipEntry::TypeableLine, kLinhaIncorreta},
        {"general digit", with(code, 5, other(code[4])), SlipEntry::BarCode, kCodigoIncorreto},
        {"free field", with(code, 44, other(code[43])), SlipEntry::BarCode, kCodigoIncorreto},
        // Exactly 44 or 47 digits, whatever digit was dropped: a missing one is no 0.
        {"a code of 43 digits", code.substr(0, 43), SlipEntry::BarCode, kCodigoQuantidade},
        {"a code of 4 digits", "3419", SlipEntry::BarCode, kCodigoQuantidade},
        {"a line of 31 digits", line.substr(0, 31), SlipEntry::TypeableLine, kLinhaQuantidade},
        {"a line of 46 digits", line.substr(0, 46), SlipEntry::TypeableLine, kLinhaQuantidade},
        {"a code of 45 digits", code + "0", SlipEntry::BarCode, kCodigoQuantidade},
        {"a line of 48 digits", line + "0", SlipEntry::TypeableLine, kLinhaQuantidade},
        {"a letter in a code", with(code, 20, 'A'), SlipEntry::BarCode, "Atenção! Código de Barra Incorreto!"},
        {"a letter in a line", with(line, 2, 'o'), SlipEntry::TypeableLine, "Atenção! Linha Digitável Incorreta!"},
        {"a dash in a line", "34195-25302" + line.substr(10), SlipEntry::TypeableLine,
         "Atenção! Linha Digitável Incorreta!"},
        {"a minus sign in a code", "3419-" + code.substr(4), SlipEntry::BarCode, "Atenção! Código de Barra Incorreto!"},
        // A letter past the length: still no code, never the conversion error.
        {"a long code with a letter", code + "x", SlipEntry::BarCode, "Atenção! Código de Barra Incorreto!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.expect_dialog(c.message, mtError, mrOk);
        EXPECT_THROW(check_slip_entry(c.text, c.entry), EAbort);
        // An empty script proves that this case showed its own dialog, so none is left over to
        // satisfy a later case.
        EXPECT_EQ(script.pending(), 0u);
    }
}
