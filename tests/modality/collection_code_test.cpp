// Collection codes of public services and taxes: decomposition, due date, entry forms of the
// collection page, and the bank's default bar-code type.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "modality/bar_codes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "routines/Rotinas.h"
#include "tests/modality/modality_fixture.h"

namespace {

// Segment 2, value indicator 6 (modulo 10), due 15/03/2025 in the free field (20-27).
const std::string kSegmento2 = "82600000001234501792025031512345678901234567";
// Segment 6, value indicator 8 (modulo 11, general digit 7), due 20/06/2025 from position 24.
const std::string kSegmento6 = "86870000009876512345678202506201234567890123";
// Segment 2 whose free field names month 13.
const std::string kMes13 = "82640000001234501792025130112345678901234567";
// 43 digits, segment 2, value indicator 7 (modulo 10).
const std::string kCurto = "8274000000123450179202503151234567890123456";

const std::string kDigitoNaoConfere = "Atenção! Dígito Verificador não confere!";

}  // namespace

// The refusals in this suite show a dialog and then raise EAbort, so each one is announced to the
// script before the call.
class CollectionCodeTest : public ModalityTest {};

// The 44 digits are cut into four blocks of 11, and each block gets a check digit of its own:
// 82600000001 is followed by 6, 23450179202 by 7.
TEST_F(CollectionCodeTest, Segment2ByModulo10GivesItsBlocksValueAndDueDate) {
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(kSegmento2, r, EncodeDate(2025, 3, 1));
    EXPECT_EQ(r.codigoBarra, kSegmento2);
    EXPECT_EQ(r.linhaDigitavelBloco1, "826000000016");
    EXPECT_EQ(r.linhaDigitavelBloco2, "234501792027");
    EXPECT_EQ(r.linhaDigitavelBloco3, "503151234567");
    EXPECT_EQ(r.linhaDigitavelBloco4, "789012345672");
    // Positions 5 to 15 hold 00000012345, which are cents: 123.45.
    EXPECT_DOUBLE_EQ(r.Valor, 123.45);
    EXPECT_EQ(r.DataVencimento, EncodeDate(2025, 3, 15));
    EXPECT_TRUE(CodBarraTemVencimento(kSegmento2, EncodeDate(2025, 3, 1)));
    // Issued on the due day itself: still its date.
    DecompoeCodBarFEBRABAN(kSegmento2, r, EncodeDate(2025, 3, 15));
    EXPECT_EQ(r.DataVencimento, EncodeDate(2025, 3, 15));
}

// One day past the date in the code is enough to drop it. The result is 0, meaning no date,
// without any refusal: value and blocks are filled as usual.
TEST_F(CollectionCodeTest, ATitleIssuedAfterTheDateMakesItNoDueDate) {
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(kSegmento2, r, EncodeDate(2025, 3, 16));
    EXPECT_EQ(r.DataVencimento, 0);
    EXPECT_DOUBLE_EQ(r.Valor, 123.45);
    EXPECT_EQ(r.linhaDigitavelBloco4, "789012345672");
    EXPECT_FALSE(CodBarraTemVencimento(kSegmento2, EncodeDate(2025, 3, 16)));
}

// The date sits four places further on than in segment 2. Read from position 20, this code would
// give 56782025, which is no date at all.
TEST_F(CollectionCodeTest, Segment6ByModulo11TakesTheDateFromPosition24) {
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(kSegmento6, r, EncodeDate(2025, 1, 2));
    EXPECT_EQ(r.linhaDigitavelBloco1, "868700000097");
    EXPECT_EQ(r.linhaDigitavelBloco2, "876512345679");
    EXPECT_EQ(r.linhaDigitavelBloco3, "820250620125");
    EXPECT_EQ(r.linhaDigitavelBloco4, "345678901235");
    EXPECT_DOUBLE_EQ(r.Valor, 987.65);
    EXPECT_EQ(r.DataVencimento, EncodeDate(2025, 6, 20));
    EXPECT_TRUE(CodBarraTemVencimento(kSegmento6, EncodeDate(2025, 1, 2)));
}

TEST_F(CollectionCodeTest, AnyOtherGeneralDigitIsRefused) {
    for (char d = '0'; d <= '9'; ++d) {
        // Skips the one digit that agrees, which leaves nine wrong digits to be refused.
        if (d == kSegmento6[3]) continue;
        SCOPED_TRACE(d);
        std::string code = kSegmento6;
        code[3] = d;
        script.expect_dialog(kDigitoNaoConfere, mtError, mrOk);
        TCodBarFEBRABAN r;
        EXPECT_THROW(DecompoeCodBarFEBRABAN(code, r, 0), EAbort);
        // The result stays empty because the general digit is checked before any block or value is
        // handed out.
        EXPECT_TRUE(r.linhaDigitavelBloco1.empty());
        EXPECT_EQ(r.Valor, 0);
    }
    // Modulo 10 codes too.
    std::string code = kSegmento2;
    // The right digit here is 0, so 5 can't agree.
    code[3] = '5';
    script.expect_dialog(kDigitoNaoConfere, mtError, mrOk);
    TCodBarFEBRABAN r;
    EXPECT_THROW(DecompoeCodBarFEBRABAN(code, r, 0), EAbort);
}

// An impossible month is treated as a code without a due date and not as an error. No dialog is
// scripted, and value and blocks still come out.
TEST_F(CollectionCodeTest, Month13GivesNoDateAndNoMessage) {
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(kMes13, r, 0);
    EXPECT_EQ(r.DataVencimento, 0);
    EXPECT_DOUBLE_EQ(r.Valor, 123.45);
    EXPECT_EQ(r.linhaDigitavelBloco1.size(), 12u);
    EXPECT_FALSE(CodBarraTemVencimento(kMes13, 0));
}

TEST_F(CollectionCodeTest, OnlyACodeOfExactly44DigitsIsDecomposed) {
    const std::string quantidade = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    // Swaps one zero of the value for the sign, so the length stays 44 and only a check of the
    // characters themselves can refuse it.
    const std::string value_negative = kSegmento2.substr(0, 4) + "-" + kSegmento2.substr(5);
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"45 digits", kSegmento2 + "0"},
        // Its general digit would agree with the missing position read as 0.
        {"43 digits", kCurto},
        {"empty", ""},
        {"a minus sign in the value", value_negative},
        {"a letter in the value", kSegmento2.substr(0, 10) + "O" + kSegmento2.substr(11)},
        {"a blank at position 5", kSegmento2.substr(0, 4) + " " + kSegmento2.substr(5)},
        {"a comma", kSegmento2.substr(0, 13) + "," + kSegmento2.substr(14)},
        {"a letter in the general digit", "826x" + kSegmento2.substr(4)},
        {"a no-break space", kSegmento2.substr(0, 43) + "\u00A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.expect_dialog(quantidade, mtError, mrOk);
        TCodBarFEBRABAN r;
        // Set beforehand to prove that a refused code also clears what the caller's structure held
        // from earlier.
        r.Valor = 1;
        EXPECT_THROW(DecompoeCodBarFEBRABAN(c.code, r, 0), EAbort);
        EXPECT_EQ(r.Valor, 0);
        EXPECT_TRUE(r.codigoBarra.empty());
        // Nothing pending means that the announced dialog was really shown, and not just that the
        // call threw.
        EXPECT_EQ(script.pending(), 0u);
    }
}

TEST_F(CollectionCodeTest, TheValueIsTheCodesCentsExactly) {
    // 57,25 and 29,99: amounts a floating-point reading of the text could turn.
    for (const auto& [cents, value] : {std::pair<const char*, double>{"00000005725", 57.25}, {"00000002999", 29.99},
                                        {"99999999999", 999999999.99}, {"00000000001", 0.01}}) {
        SCOPED_TRACE(cents);
        // The 0 in fourth place only holds the position of the general digit. With 4 digits in
        // front, 11 of value and the last 29 of the sample, the code again has 44.
        std::string code = "826" "0" + std::string(cents) + kSegmento2.substr(15);
        // The general digit is computed over the other 43 digits, leaving out its own position.
        // Without this step the changed value would be refused before it was read.
        code[3] = static_cast<char>('0' + CalculaDigitoModulo(code.substr(0, 3) + code.substr(4), 10));
        TCodBarFEBRABAN r;
        DecompoeCodBarFEBRABAN(code, r, 0);
        // Compares exactly, without the tolerance of EXPECT_DOUBLE_EQ, so the result must be the
        // very double that the literal gives.
        EXPECT_EQ(r.Valor, value);
        // The same digits as a whole number of cents: 00000005725 gives 5725.
        EXPECT_EQ(modality::collection_cents(code), std::stoll(cents));
    }
}

// Value indicators 7 and 9 put a reference value (a quantity, an index) in positions 5-15,
// never reais: the code is decomposed, its value read as none.
TEST_F(CollectionCodeTest, AReferenceValueIsNoAmount) {
    for (const auto& [indicator, modulus, amount] : {std::tuple<char, int, double>{'6', 10, 123.45}, {'7', 10, 0},
                                                      {'8', 11, 123.45}, {'9', 11, 0}}) {
        SCOPED_TRACE(std::string(1, indicator));
        std::string code = kSegmento2;
        code[2] = indicator;
        // A new indicator changes both the digits being summed and the modulus, 10 for 6 and 7 but
        // 11 for 8 and 9, so the general digit has to be computed again.
        code[3] = static_cast<char>('0' + CalculaDigitoModulo(code.substr(0, 3) + code.substr(4), modulus));
        TCodBarFEBRABAN r;
        DecompoeCodBarFEBRABAN(code, r, EncodeDate(2025, 3, 1));
        EXPECT_EQ(r.Valor, amount);
        // The due date is read for all four indicators; only the amount depends on them.
        EXPECT_EQ(r.DataVencimento, EncodeDate(2025, 3, 15));
        EXPECT_EQ(r.linhaDigitavelBloco2.size(), 12u);
    }
}

TEST_F(CollectionCodeTest, TheEntryTakesACodeOrALineWithItsPrintsSeparators) {
    // The typeable line has 48 digits, four blocks of 11 each followed by its check digit.
    // Dropping digits 12, 24, 36 and 48 gives the 44-digit code back.
    const std::string line = "826000000016234501792027503151234567789012345672";
    const struct {
        const char* what;
        std::string text;
    } taken[] = {
        {"the code", kSegmento2},
        {"the line", line},
        {"the printed line", "82600000001-6 23450179202-7 50315123456-7 78901234567-2"},
        {"copied with no-break and thin spaces", "826000000016\u00A0234501792027\u2009503151234567\t789012345672"},
        {"the code with dots and a line break", "82600000.0012345017920250315123456789.01234567\r\n"},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(c.what);
        // Whatever form was typed, the caller gets the bare 44-digit code.
        EXPECT_EQ(modality::check_collection_entry(c.text), kSegmento2);
    }
    const std::string quantidade = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    const struct {
        const char* what;
        std::string text;
        // Stray characters count as a wrong quantity even where the digits are right: the
        // misplaced hyphen stands among 48 correct digits. Only the last case reaches the digit
        // check, with the second block's 7 turned into 8.
        std::string message;
    } refused[] = {
        {"47 digits", line.substr(0, 47), quantidade},
        {"a minus sign", "-" + kSegmento2.substr(1), quantidade},
        {"a hyphen not before a block digit", "8260000000-16" + line.substr(12), quantidade},
        {"a letter", kSegmento2.substr(0, 20) + "A" + kSegmento2.substr(21), quantidade},
        {"a block digit that does not agree", line.substr(0, 23) + "8" + line.substr(24),
         "Atenção! Dígito Verificador não confere!"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        script.expect_dialog(c.message, mtError, mrOk);
        EXPECT_THROW(modality::check_collection_entry(c.text), EAbort);
        EXPECT_EQ(script.pending(), 0u);
    }
}

namespace {

// The collection page of a bank as the editor's form holds it.
struct Page {
    // The form is passed as owner of each control and frees them, so the pointers kept here are
    // valid only while the form lives. The form must therefore be created first.
    explicit Page(TForm& form) {
        bar_code = edit(form, "EdtCodBarraSicoobCtaTriComCodigoBarra");
        for (int i = 0; i < 4; ++i) blocks[i] = edit(form, "EdtLinDig" + std::to_string(i + 1) + "SicoobCtaTriComCodigoBarra");
        due_date = new TcxDBDateEdit(&form);
        due_date->Name = "EdtDataVencimentoSicoobCtaTriComCodigoBarra";
        value = edit(form, "edtValorSicoobCtaTriComCodigoBarra");
    }
    static TDBEdit* edit(TForm& form, const std::string& name) {
        auto* e = new TDBEdit(&form);
        // The code under test receives only the form, so it can reach these controls only through
        // it; the names must match those of the real page.
        e->Name = name;
        return e;
    }
    TDBEdit* bar_code;
    TDBEdit* blocks[4];
    TcxDBDateEdit* due_date;
    TDBEdit* value;
};

}  // namespace

TEST_F(CollectionCodeTest, TypeableLineEntryOfSicoobOpensTheBlocks) {
    TForm form(app_);
    Page page(form);
    // L opens the four blocks and locks the bar code, B does the reverse, and the value stays
    // locked in both. The due date depends instead on the issue date: 1 March is before the code's
    // 15 March, so that date stands.
    AlternaEntradaCodBarra(form, 756, kSegmento2, EncodeDate(2025, 3, 1), "L");
    EXPECT_TRUE(page.bar_code->ReadOnly);
    for (TDBEdit* b : page.blocks) EXPECT_FALSE(b->ReadOnly);
    EXPECT_TRUE(page.due_date->Properties.ReadOnly);  // the code carries its due date
    EXPECT_TRUE(page.value->ReadOnly);

    AlternaEntradaCodBarra(form, 756, kSegmento2, EncodeDate(2025, 4, 1), "B");
    EXPECT_FALSE(page.bar_code->ReadOnly);
    for (TDBEdit* b : page.blocks) EXPECT_TRUE(b->ReadOnly);
    EXPECT_FALSE(page.due_date->Properties.ReadOnly);  // issued later: the user types the date
    EXPECT_TRUE(page.value->ReadOnly);

    // A bank without a collection page changes nothing.
    AlternaEntradaCodBarra(form, 341, "", 0, "L");
    // The bar code is still open from the B call above. Had the L for bank 341 touched this page,
    // it would be locked now.
    EXPECT_FALSE(page.bar_code->ReadOnly);
}

TEST_F(CollectionCodeTest, TheDefaultTypeOfABank) {
    // Bank 341 gets two types so that the answer must come from the mark in the last column: 8
    // carries the 1, although 7 was inserted first.
    connection->execute_script(R"(
        INSERT INTO VESKA_FIN.TIPO_CODBAR VALUES (7, 341, 'Itaú boleto', 0);
        INSERT INTO VESKA_FIN.TIPO_CODBAR VALUES (8, 341, 'Itaú padrão', 1);
        INSERT INTO VESKA_FIN.TIPO_CODBAR VALUES (9, 237, 'Bradesco', 0);
    )");
    EXPECT_EQ(TipoCodBarPadrao(341), 8);
    EXPECT_EQ(TipoCodBarPadrao(237), 0);  // types, none the default
    EXPECT_EQ(TipoCodBarPadrao(1), 0);    // no type at all
}

// A failing query must not pass for a bank without a default, which would give 0. The exception
// leaves the function, and an event run through dispatch turns it into one entry in errors.
TEST_F(CollectionCodeTest, ADatabaseErrorOfTheDefaultTypeReachesTheErrorWindow) {
    connection->execute("DROP TABLE VESKA_FIN.TIPO_CODBAR");
    EXPECT_THROW(TipoCodBarPadrao(341), EDatabaseError);
    TForm form(app_);
    ui::dispatch(&form, [] { TipoCodBarPadrao(341); });
    // Stops the test when nothing was recorded, since the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TIPO_CODBAR"), std::string::npos) << errors[0];
}
