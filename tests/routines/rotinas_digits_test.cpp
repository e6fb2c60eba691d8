// Check-digit routines of Rotinas: bar code, typeable line, agency/account and modulo 10/11.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "routines/Rotinas.h"

namespace {

// Pins the arithmetic of the check-digit routines with numbers that can be worked out by hand.
// Valid codes sit in constants or literals, and many wrong ones are made by changing a single
// position of a copy, so a failure points at that position. The modulo 11 rules differ between
// routines: a rest of 0 or 1 gives the digit 1 in a bar code, but 0 in DigitoAgenciaConta and
// CalculaDigitoModulo. Merging them into one helper would break one side.
std::string with_position(std::string code, int position, char digit) {
    // Positions count from 1, so position must lie between 1 and the length of the code;
    // operator[] does not check it.
    code[static_cast<std::size_t>(position - 1)] = digit;
    return code;
}

// With weights 2 to 9 repeating from the right and position 5 skipped, S = 630; 630 mod 11 = 3 and
// 11 - 3 = 8.
const std::string kBarCode = "34198100000000100001234567890123456789012345";  // general digit 8
// Describes the same slip as kBarCode, whose last 25 digits are split 5, 10 and 10 over the three
// fields. Field 1, weighted 2, 1, 2... from the right, sums to 36, so its digit is 4.
const std::string kLine = "34191234546789012345767890123457810000000010000";  // field digits 4, 7, 7

TEST(ValidaCodigoBarras, AcceptsOnlyTheGeneralDigitAtPosition5) {
    EXPECT_TRUE(ValidaCodigoBarras(kBarCode));
    for (char d = '0'; d <= '9'; ++d)
        if (d != '8') {
            EXPECT_FALSE(ValidaCodigoBarras(with_position(kBarCode, 5, d))) << d;
        }
    // Rest 1 gives the digit 1 (S = 122).
    EXPECT_TRUE(ValidaCodigoBarras("34191" "1000" "0000010000" + std::string(25, '0')));
    // A changed digit elsewhere breaks it: every other position is weighted.
    EXPECT_FALSE(ValidaCodigoBarras(with_position(kBarCode, 44, '6')));
    // Position 1 weighs 4, so S becomes 634, the rest 7 and the digit 4 instead of 8.
    EXPECT_FALSE(ValidaCodigoBarras(with_position(kBarCode, 1, '4')));
}

TEST(ValidaCodigoBarras, CountsMissingPositionsAsZeroAndRefusesWhatIsNoBarCode) {
    // The missing positions are zeros on the right, so each digit keeps the weight of its place in
    // a full code.
    EXPECT_TRUE(ValidaCodigoBarras("001931234567"));   // S = 195, R = 8, digit 3
    EXPECT_FALSE(ValidaCodigoBarras("001901234567"));
    EXPECT_TRUE(ValidaCodigoBarras("00001"));          // all zero: rest 0 gives 1
    EXPECT_FALSE(ValidaCodigoBarras("0000"));          // no position 5 to check
    EXPECT_FALSE(ValidaCodigoBarras(""));
    EXPECT_FALSE(ValidaCodigoBarras(kBarCode + "0"));  // 45 positions
}

TEST(ValidaCodigoBarras, RaisesTheConversionErrorForANonDigit) {
    EXPECT_THROW(ValidaCodigoBarras(with_position(kBarCode, 20, ' ')), EConvertError);
    EXPECT_THROW(ValidaCodigoBarras(with_position(kBarCode, 44, 'x')), EConvertError);
    try {
        ValidaCodigoBarras("3419A");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'A' is not a valid integer value");
    }
}

TEST(ValidaLinhaDigitavel, ChecksTheThreeFieldDigits) {
    EXPECT_TRUE(ValidaLinhaDigitavel(kLine));
    EXPECT_FALSE(ValidaLinhaDigitavel(with_position(kLine, 10, '5')));
    EXPECT_FALSE(ValidaLinhaDigitavel(with_position(kLine, 21, '8')));
    EXPECT_FALSE(ValidaLinhaDigitavel(with_position(kLine, 32, '0')));
    EXPECT_FALSE(ValidaLinhaDigitavel(with_position(kLine, 11, '0')));  // inside field 2
    // Position 33 (the bar code's general digit) and 34-47 are not checked.
    EXPECT_TRUE(ValidaLinhaDigitavel(with_position(kLine, 33, '0')));
    EXPECT_TRUE(ValidaLinhaDigitavel(with_position(kLine, 47, '9')));
}

TEST(ValidaLinhaDigitavel, NeedsPosition32AndAtMost47Positions) {
    EXPECT_TRUE(ValidaLinhaDigitavel(kLine.substr(0, 32)));
    EXPECT_FALSE(ValidaLinhaDigitavel(kLine.substr(0, 31)));
    EXPECT_FALSE(ValidaLinhaDigitavel(""));
    EXPECT_TRUE(ValidaLinhaDigitavel(std::string(32, '0')));
    EXPECT_FALSE(ValidaLinhaDigitavel(kLine + "0"));
}

TEST(ValidaLinhaDigitavel, RaisesTheConversionErrorForANonDigit) {
    // Position 40 is in none of the checked fields, yet a non-digit there still raises instead of
    // answering false.
    EXPECT_THROW(ValidaLinhaDigitavel(with_position(kLine, 40, '.')), EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel(with_position(kLine, 1, ' ')), EConvertError);
}

TEST(DigitoAgenciaConta, GivesTheModulo11Digit) {
    EXPECT_EQ(DigitoAgenciaConta("1234"), "3");     // S = 30, R = 8
    EXPECT_EQ(DigitoAgenciaConta("0123456"), "0");  // S = 77, R = 0
    EXPECT_EQ(DigitoAgenciaConta("5"), "1");        // R = 10
    EXPECT_EQ(DigitoAgenciaConta("6"), "0");        // R = 1
    // Weights run from 2 to 7 and then restart: 1 x 2 = 2 and 11 - 2 = 9. A seventh weight of 8
    // would give 3.
    EXPECT_EQ(DigitoAgenciaConta("1000000"), "9");  // the first position weighs 2
    EXPECT_EQ(DigitoAgenciaConta(" 1234 "), "3");   // surrounding blanks are trimmed
}

TEST(DigitoAgenciaConta, RaisesForANonDigitOrMoreThanSevenDigits) {
    EXPECT_THROW(DigitoAgenciaConta("12-3"), EConvertError);
    EXPECT_THROW(DigitoAgenciaConta("12 3"), EConvertError);
    EXPECT_THROW(DigitoAgenciaConta("12345678"), EConvertError);
}

struct ModuloCase {
    std::string numero;
    int modulo;
    int expected;
};

class DigitoModulo : public ::testing::TestWithParam<ModuloCase> {};

TEST_P(DigitoModulo, GivesTheDigit) {
    const ModuloCase& c = GetParam();
    EXPECT_EQ(CalculaDigitoModulo(c.numero, c.modulo), c.expected)
        << c.numero << " modulo " << c.modulo;
}

// For 261533, modulo 10 sums 6 + 3 + 1 + 1 + 3 + 2 = 16 and gives 4; modulo 11 sums 90, rest 2,
// and gives 9.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, DigitoModulo,
    ::testing::Values(ModuloCase{"261533", 10, 4},
                      ModuloCase{"261533", 11, 9},
                      ModuloCase{"2615.33", 10, 4},      // a non-digit keeps the weight
                      ModuloCase{"2615.33", 11, 9},
                      ModuloCase{"", 11, 0},
                      ModuloCase{"abc", 10, 0},
                      ModuloCase{"9", 10, 1},            // 18 counts as 1 + 8
                      ModuloCase{"0", 10, 0},
                      ModuloCase{"6", 11, 0},            // rest 1
                      ModuloCase{"5", 11, 1},            // rest 10
                      ModuloCase{"1000000001", 11, 6},   // weights wrap from 9 back to 2
                      ModuloCase{"261533", 7, 0},        // not a modulus of these codes
                      ModuloCase{"261533", 0, 0}));

}  // namespace
