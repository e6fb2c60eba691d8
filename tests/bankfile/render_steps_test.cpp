// A field's recipe gives what the shared routines give, step by step, for plain and accented
// texts; and the check of a value's characters (control characters refused, UTF-8 counted by
// characters) holds wherever in the value the character stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bankfile/errors.h"
#include "bankfile/field.h"
#include "bankfile/format.h"
#include "bankfile/render.h"
#include "platform/core/SysUtils.h"
#include "routines/Rotinas.h"

using namespace bankfile;

namespace {

// Renders one field on its own, with no row and an empty run, so the result depends on the field's
// recipe, picture and text alone. The tests below use it to compare recipes with the shared
// routines, then to check refused characters, lengths counted in characters, and the fitting and
// padding of each picture. The field passed in need not belong to the record, which is a
// stand-alone one-blank table that gives errors their record name. A refusal leaves as
// EFieldValue.
std::string rendered(const Field& f, const std::string& text) {
    static constexpr Field kNone[] = {blank(1, 1)};
    static constexpr RecordDef kRec{"registro", 1, Role::Detail, kNone};
    const Value v = text;
    return render_field(kRec, f, &v, RunView{});
}

}  // namespace

TEST(RenderSteps, EachStepGivesWhatItsSharedRoutineGives) {
    // as_given keeps the field from padding the text to 60, so what is compared is the step's own
    // output.
    constexpr Field kTrim = alpha("X", 1, 60).as_given().steps(bankfile::Trim);
    constexpr Field kDigits = alpha("X", 1, 60).as_given().steps(Digits);
    constexpr Field kFirst = alpha("X", 1, 60).as_given().steps(First(5));
    constexpr Field kUpper = alpha("X", 1, 60).as_given().steps(Upper);
    constexpr Field kNoAccents = alpha("X", 1, 60).as_given().steps(NoAccents);
    constexpr Field kZeros = alpha("X", 1, 60).as_given().steps(ZerosLeft(12));
    constexpr Field kBlanks = alpha("X", 1, 60).as_given().steps(BlanksRight(12));
    // Steps run from left to right. O'Brien "Ltda" has its quotes turned to blanks, becomes
    // capitals, is cut to eight characters as "O BRIEN " and is then filled with two more blanks
    // to ten.
    constexpr Field kChain = alpha("X", 1, 60).as_given().steps(bankfile::Trim, NoAccents, Upper, First(8), BlanksRight(10));
    const struct {
        const char* step;
        // A reference, so the fields above must outlive this table.
        const Field& field;
        std::function<std::string(const std::string&)> routine;
    } steps[] = {
        {"Trim", kTrim, [](const std::string& s) { return RetiraEspacos(s); }},
        {"Digits", kDigits, [](const std::string& s) { return ApenasNumeros(s); }},
        {"First", kFirst, [](const std::string& s) { return Copy(s, 1, 5); }},
        {"Upper", kUpper, [](const std::string& s) { return UpperCase(s); }},
        {"NoAccents", kNoAccents, [](const std::string& s) { return RemoveAcentos(s); }},
        {"ZerosLeft", kZeros, [](const std::string& s) { return CompletaZerosEsquerda(s, 12); }},
        {"BlanksRight", kBlanks, [](const std::string& s) { return CompletaEspacosDireita(s, 12); }},
        {"chain", kChain,
         [](const std::string& s) {
             // The innermost call is the first step, so this nesting has to follow the order of
             // the recipe in kChain. Cutting before trimming, for one, would count the leading
             // blanks among the eight.
             return CompletaEspacosDireita(Copy(UpperCase(RemoveAcentos(RetiraEspacos(s))), 1, 8), 10);
         }},
    };
    const char* texts[] = {"",
                           "   ",
                           "  Rua das Flores, 12  ",
                           "12.345.678/0001-90",
                           "O'Brien \"Ltda\"",
                           "São João",
                           "  AÇÚCAR é doce ",
                           "ÁÉÍÓÚÇ",
                           "abcdefghijklmnop",
                           "\x80\x80x y",  // stray continuation bytes before the first character
                           "0000123",
                           // Every printable character, twice, each time at another place in its eight bytes.
                           " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                           "abc !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"};
    for (const auto& s : steps) {
        for (const char* t : texts) {
            EXPECT_EQ(rendered(s.field, t), s.routine(t)) << s.step << " of '" << t << "'";
        }
    }
}

TEST(RenderSteps, AControlCharacterIsRefusedWhereverItStands) {
    constexpr Field kField = alpha("NOME", 1, 30);
    // The set includes both edges of the printable range: 0x1f comes just before the blank and
    // 0x7f just after the tilde.
    for (const char bad : {'\n', '\r', '\t', '\0', '\x7f', '\x1f'}) {
        // Twenty places cover two full groups of eight bytes and a tail of four, so a check that
        // works by groups is tried in each place of a group and in the remainder.
        for (size_t at = 0; at < 20; ++at) {
            std::string text(20, 'a');
            // Written into a string of known length, so the zero byte stays inside the value
            // instead of ending it.
            text[at] = bad;
            EXPECT_THROW(rendered(kField, text), EFieldValue) << static_cast<int>(bad) << " at " << at;
        }
    }
    // The printable neighbours pass: 22 characters, the tilde among them, and eight blanks to
    // reach 30.
    EXPECT_EQ(rendered(kField, "abcdefghij ~!@#$%^&*()"), "abcdefghij ~!@#$%^&*()" + std::string(8, ' '));
}

TEST(RenderSteps, ALengthCountsCharactersNotBytes) {
    // 16 characters in 22 bytes: it fits 16 and is padded by characters, not bytes.
    const std::string text = "ÁÉÍÓÚÇ0123456789";
    constexpr Field kFits = alpha("NOME", 1, 16).refuse();
    // One character too narrow, so the limit is met exactly at 16.
    constexpr Field kShort = alpha("NOME", 1, 15).refuse();
    // Four blanks bring 16 characters to 20. By bytes the text would already be past the width, at
    // 22.
    constexpr Field kPadded = alpha("NOME", 1, 20);
    EXPECT_EQ(rendered(kFits, text), text);
    EXPECT_THROW(rendered(kShort, text), EFieldValue);
    EXPECT_EQ(rendered(kPadded, text), text + "    ");
}

TEST(RenderSteps, EachPictureFitsPadsAndRefusesItsWorkedText) {
    // Worked text of each picture against its width: the leading zeros a number or a zero-filled
    // text may lose, the padding and the refusals, with their reasons.
    constexpr Field kDigits = num("N", 1, 5).steps(Digits);
    constexpr Field kTrimmed = num("N", 1, 5).steps(bankfile::Trim);
    // Fills with zeros on the left like a number but takes letters. Leading zeros may be dropped
    // to fit, so "000abcdef" gives six characters and passes, while "00abcdefg" keeps seven and
    // fails.
    constexpr Field kCode = zero_text("Z", 1, 6).steps(Upper).refuse();
    // The recipe cuts to six and the field holds four, so "abcdefgh" is refused as 'ABCDEF' with 6
    // characters: the reason quotes the worked text, not the one given. Upper changes plain
    // letters only, which is why "Ação" becomes "AçãO".
    constexpr Field kName = alpha("A", 1, 4).steps(First(6), Upper).refuse();
    constexpr Field kTrimmedName = alpha("A", 1, 4).steps(bankfile::Trim, First(6), Upper).refuse();
    constexpr Field kKept = alpha("A", 1, 4).steps(Upper).as_given();
    // First counts the apostrophe before NoAccents makes it a blank: "o'brien" is cut to "o'br"
    // and ends as "O BR". In "Sé" it is NoAccents that yields the capital E, since Upper leaves
    // the é alone.
    constexpr Field kShort = alpha("A", 1, 6).steps(First(4), Upper, NoAccents);
    // The blanks the accent map leaves are the trim's to take.
    constexpr Field kQuoted = alpha("A", 1, 6).steps(NoAccents, bankfile::Trim, Upper, First(3)).as_given();
    const struct {
        const Field& field;
        const char* text;
        const char* written;  // nullptr: refused
        const char* reason;
    } cases[] = {
        {kDigits, "1-2.3", "00123", nullptr},
        {kDigits, "000012345", "12345", nullptr},
        {kDigits, "0001234567", nullptr, "o valor '1234567' tem 7 caracteres e não cabe em 5"},
        {kDigits, "abc", "00000", nullptr},
        {kTrimmed, "  12  ", "00012", nullptr},
        {kTrimmed, " 1a ", nullptr, "'1a' não é numérico"},
        {kCode, "ab", "0000AB", nullptr},
        {kCode, "000abcdef", "ABCDEF", nullptr},
        {kCode, "00abcdefg", nullptr, "o valor 'ABCDEFG' tem 7 caracteres e não cabe em 6"},
        {kName, "abc", "ABC ", nullptr},
        {kName, "abcdefgh", nullptr, "o valor 'ABCDEF' tem 6 caracteres e não cabe em 4"},
        {kName, "Ação", "AçãO", nullptr},
        {kName, "a\tb", nullptr, "o valor contém um caractere de controle"},
        {kTrimmedName, "  ab'c  ", "AB'C", nullptr},
        {kTrimmedName, "   abcdefgh", nullptr, "o valor 'ABCDEF' tem 6 caracteres e não cabe em 4"},
        {kKept, "ab", "AB", nullptr},
        {kKept, "abcdef", "ABCDEF", nullptr},
        {kShort, "o'brien", "O BR  ", nullptr},
        {kShort, "Sé", "SE    ", nullptr},
        {kQuoted, "'ab' ", "AB", nullptr},
        {kQuoted, "\"o'brien\"", "O B", nullptr},
    };
    for (const auto& c : cases) {
        if (c.written != nullptr) {
            EXPECT_EQ(rendered(c.field, c.text), c.written) << c.text;
            continue;
        }
        // Caught by hand because the reason is compared too, not just the type of the exception.
        try {
            rendered(c.field, c.text);
            // Records the failure without throwing, so the loop goes on to the remaining cases.
            ADD_FAILURE() << "'" << c.text << "' was written";
        } catch (const EFieldValue& e) {
            EXPECT_EQ(e.Reason, c.reason) << c.text;
        }
    }
}

TEST(RenderSteps, AnAmountFillsItsFieldUpToItsLastDigit) {
    // Static, so that the constant record can refer to the array and the lambda can use both
    // without capturing them.
    static constexpr Field kAmount[] = {money("VALOR", 1, 3)};
    static constexpr RecordDef kRec{"registro", 3, Role::Detail, kAmount};
    const auto of = [](int64_t cents) {
        const Value v = Cents{cents};
        return render_field(kRec, kAmount[0], &v, RunView{});
    };
    // Zero is written as digits and not left blank. Three positions hold up to 999 cents, and 1000
    // needs a fourth, so it is refused where cents_text alone would just return a longer text.
    EXPECT_EQ(of(0), "000");
    EXPECT_EQ(of(7), "007");
    EXPECT_EQ(of(999), "999");
    EXPECT_THROW(of(1000), EFieldValue);
}
