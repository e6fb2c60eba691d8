// The text printer: where texts land on a page, the bytes the printer receives for them, the
// printer dialog's say over the output, and the refusals.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/ScriptedInteraction.h"

using textprint::Font;
using textprint::Pitch;

namespace {

// Must stay above the pitch strings: globals of one file are initialized from top to bottom, and
// those are built from this one.
const std::string ESC = "\x1b";
// Each string sets both the base pitch (ESC P for 10 per inch, ESC M for 12) and condensed
// printing (0x0f on, 0x12 off). A switch therefore works whatever pitch was in force before it.
const std::string kPica = ESC + "P\x12", kElite = ESC + "M\x12", kCond17 = ESC + "P\x0f", kCond20 = ESC + "M\x0f";

// Records prints in memory and answers dialogs from a script. The scopes refer to the recorder and
// the script, so they are declared after them and destroyed first.
class TextPrinter : public ::testing::Test {
protected:
    void TearDown() override { script_.verify(); }
    // The bytes of the one print the port received.
    std::string sent() {
        // ASSERT_EQ cannot be used in a function that returns a value, so the check goes on after
        // a failure and the next line must guard against an empty list.
        EXPECT_EQ(port_.sent.size(), 1u);
        return port_.sent.empty() ? "" : port_.sent.back().bytes;
    }
    ui::ScriptedInteraction script_;
    ui::InteractionScope interaction_{script_};
    textprint::RecordingPortSink port_;
    textprint::PortSinkScope port_scope_{port_};
    TRDprint printer_{nullptr};
};

// The job's start: reset, line spacing, page length in lines, default pitch.
std::string header(bool eighth, int lines, const std::string& pitch) {
    // The page length goes out as one byte, not as digits: 24 lines are sent as 0x18.
    return ESC + "@" + ESC + (eighth ? "0" : "2") + ESC + "C" + std::string(1, static_cast<char>(lines)) + pitch;
}

// Columns count from 1 in the default pitch, whatever the text's own pitch, so column 5 means four
// blanks first. The right edge is a distance: from column 8 of 10 at 10 per inch, 3/10 inch is
// left, which holds three characters at that pitch but six at 20 per inch.
TEST_F(TextPrinter, PlacesEachTextAtItsColumnInTheDefaultPitchGrid) {
    struct Text {
        int column;
        std::string text;
        Font font;
    };
    struct Case {
        const char* what;
        Pitch pitch;
        int columns;
        std::vector<Text> texts;
        std::string line;  // bytes of line 1, before its CR LF
    };
    const Font plain12{Pitch::Cpi12, false};
    // Absolute positions are sent low byte first in 1/60 inch. Going back to column 3 at 10 per
    // inch is 2/10 inch = 12/60, hence 0c 00.
    const Case cases[] = {
        {"blanks up to the column", Pitch::Cpi12, 82, {{5, "AB", plain12}}, "    AB"},
        {"printed out of order, sent by column", Pitch::Cpi12, 82,
         {{10, "Y", plain12}, {1, "X", plain12}}, "X        Y"},
        {"bold around the text only", Pitch::Cpi12, 82, {{1, "01/02/2026", {Pitch::Cpi12, true}}, {12, "Z", plain12}},
         ESC + "E01/02/2026" + ESC + "F Z"},
        // After condensed text the head is off the grid: the absolute position (1/60 inch)
        // takes it to column 10, that is 9 x 10/120 inch = 45/60.
        {"after condensed text", Pitch::Cpi12, 82, {{1, "X", {Pitch::Cpi17, false}}, {10, "Y", plain12}},
         kCond17 + "X" + kElite + ESC + "$" + std::string("\x2d\x00", 2) + "Y"},
        {"20 characters per inch at 10", Pitch::Cpi10, 80, {{3, "ab", {Pitch::Cpi20, false}}},
         "  " + kCond20 + "ab" + kPica},
        {"a text over an earlier one goes back", Pitch::Cpi10, 80, {{1, "ABCDEF", {}}, {3, "Z", {}}},
         "ABCDEF" + ESC + "$" + std::string("\x0c\x00", 2) + "Z"},
        {"cut at the page's right edge", Pitch::Cpi10, 10, {{8, "ABCDE", {}}}, "       ABC"},
        {"condensed text fits more before the edge", Pitch::Cpi10, 10, {{8, "ABCDEFG", {Pitch::Cpi20, false}}},
         "       " + kCond20 + "ABCDEF" + kPica},
        {"plain letters for accents, ? for what has none", Pitch::Cpi10, 80, {{1, "APÓS € ✓", {}}}, "APOS EUR ?"},
        {"control bytes of data print as blanks", Pitch::Cpi10, 80, {{1, "A\x1b" "B\x0c" "C", {}}}, "A B C"},
    };
    for (const Case& c : cases) {
        // One printer serves all cases, so pitch, columns and lines are set again before each job
        // opens.
        printer_.DefaultPitch = c.pitch;
        printer_.Columns = c.columns;
        printer_.Lines = 5;
        printer_.Abrir();
        for (const Text& t : c.texts) printer_.ImpF(1, t.column, t.text, t.font);
        const std::string expected = header(false, 5, c.pitch == Pitch::Cpi12 ? kElite : kPica) + c.line + "\r\n\f";
        EXPECT_EQ(printer_.Render(), expected) << c.what;
        printer_.Fechar();
    }
    // Each case's Fechar sent one print, also those whose text was cut or replaced.
    EXPECT_EQ(port_.sent.size(), std::size(cases));
}

TEST_F(TextPrinter, PagesEndInFormFeedsAndCopiesRepeatTheJob) {
    printer_.Lines = 24;
    printer_.Columns = 20;
    printer_.EighthInchSpacing = true;
    // The dialog's answer is queued before Setup asks for it. Choosing two copies there applies to
    // the whole job, including texts already placed.
    script_.expect_print_dialog(true, [](ui::PrintDialogRequest& r) {
        EXPECT_EQ(r.copies, 1);
        r.copies = 2;
    });
    printer_.Abrir();
    printer_.Imp(3, 2, "one");
    printer_.Imp(1, 1, "top");
    printer_.Novapagina();
    printer_.Novapagina();
    printer_.Imp(2, 1, "three");
    EXPECT_TRUE(printer_.Setup());
    printer_.Fechar();
    const std::string pages = "top\r\n\r\n one\r\n\f\f\r\nthree\r\n\f";
    // The header is sent once and the pages twice, so the bytes already contain both copies; the
    // count of 2 in the job only reports it.
    EXPECT_EQ(sent(), header(true, 24, kPica) + pages + pages);
    EXPECT_EQ(port_.sent[0].copies, 2);
    ASSERT_EQ(port_.sent[0].pages.size(), 3u);
    EXPECT_EQ(port_.sent[0].pages[2].texts[0], (textprint::PlacedText{2, 1, "three", {}}));
    EXPECT_FALSE(printer_.Aberto());
}

TEST_F(TextPrinter, PageTextShowsEachTextFromItsColumn) {
    printer_.Abrir();
    printer_.Imp(2, 4, "ação");
    printer_.ImpF(2, 6, "XY", {Pitch::Cpi17, true});
    printer_.Imp(4, 1, "end");
    // Columns count characters, not UTF-8 bytes: "ação" takes columns 4 to 7, and XY, placed later
    // at 6, replaces its last two. Accents stay, unlike in the port's default bytes, and a
    // condensed character still takes one column.
    EXPECT_EQ(printer_.PageText(1), "\n   açXY\n\nend\n");
    EXPECT_THROW(printer_.PageText(2), EInvalidOperation);
}

TEST_F(TextPrinter, OutputsNothingForADeclinedDialogOrAJobWithoutText) {
    // Declined within the job: nothing; the next job is not bound by it.
    script_.expect_print_dialog(false).expect_print_dialog(false);
    printer_.Abrir();
    printer_.Imp(1, 1, "x");
    EXPECT_FALSE(printer_.Setup());
    printer_.Fechar();
    EXPECT_TRUE(port_.sent.empty());
    EXPECT_FALSE(printer_.Setup());  // no job open: it binds none
    printer_.Abrir();
    printer_.Novapagina();
    printer_.Fechar();  // pages without text
    EXPECT_TRUE(port_.sent.empty());
    printer_.Abrir();
    printer_.Imp(1, 1, "left open");
    printer_.Abrir();  // the unfinished job is dropped
    printer_.Imp(1, 1, "new");
    printer_.Fechar();
    // The pages remain readable after Fechar, until another job opens; they hold only the second
    // job's page.
    EXPECT_EQ(printer_.Pages().size(), 1u);
    EXPECT_NE(sent().find("new\r\n\f"), std::string::npos);
    EXPECT_EQ(sent().find("left open"), std::string::npos);
    printer_.Fechar();  // no job: nothing more
    EXPECT_EQ(port_.sent.size(), 1u);
}

TEST_F(TextPrinter, RefusesTextsOutsideThePageOrWithoutAJob) {
    printer_.Lines = 24;
    printer_.Columns = 82;
    // Before Abrir there is no page, so even a valid position is refused.
    EXPECT_THROW(printer_.Imp(1, 1, "x"), EInvalidOperation);
    EXPECT_THROW(printer_.Novapagina(), EInvalidOperation);
    printer_.Abrir();
    struct Case {
        int line, column;
        const char* message;
    };
    // Lines are checked at both ends of the page, columns only below 1, because a text past the
    // right edge is accepted and cut.
    const Case cases[] = {
        {0, 1, "Impressora de texto: a linha 0 está fora da página de 24 linhas (\"x\")"},
        {25, 1, "Impressora de texto: a linha 25 está fora da página de 24 linhas (\"x\")"},
        {3, 0, "Impressora de texto: a coluna 0 está fora da página (linha 3, \"x\")"},
    };
    for (const Case& c : cases) {
        try {
            printer_.Imp(c.line, c.column, "x");
            ADD_FAILURE() << c.message;
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
    printer_.Imp(24, 82, "x");  // the last cell is on the page
    printer_.Imp(24, 83, "y");  // past the edge: kept, not printed
    EXPECT_EQ(printer_.Pages()[0].texts.size(), 2u);
    // The last 85 bytes are 81 blanks, the x in column 82, CR LF and the form feed. A printed y
    // would shift them.
    EXPECT_EQ(printer_.Render().substr(printer_.Render().size() - 85), std::string(81, ' ') + "x\r\n\f");
}

}  // namespace

namespace {

TEST_F(TextPrinter, AccentsReachThePortAsPlainLettersUnlessAPrinterTableIsChosen) {
    const std::string text = "Ação São João, CONCEIÇÃO nº 5 – “ok” €";
    // The pass without a table must come first: Table stays set on the printer once the second
    // pass assigns it.
    for (bool table : {false, true}) {
        SCOPED_TRACE(table);
        // sent() expects exactly one print, so the previous pass's must go.
        port_.sent.clear();
        printer_.Lines = 24;
        printer_.Columns = 60;
        if (table) printer_.Table = textprint::CharacterTable::Pc850;
        script_.expect_print_dialog(true);
        printer_.Abrir();
        printer_.Imp(1, 1, text);
        printer_.Setup();
        printer_.Fechar();
        const std::string bytes = sent();
        const std::string start = header(false, 24, kPica);
        ASSERT_EQ(bytes.substr(0, start.size()), start);
        if (!table) {
            // Read as unsigned char because a signed char above 0x7f is negative and would pass
            // the comparison.
            for (unsigned char b : bytes) EXPECT_LT(b, 0x80) << "byte " << int(b) << " in " << bytes;
            EXPECT_EQ(bytes.substr(start.size()), "Acao Sao Joao, CONCEICAO no 5 - \"ok\" EUR\r\n\f");
        } else {
            // Table 1 assigned code page 850 and chosen, before the first text.
            const std::string select = ESC + "(t" + std::string("\x03\x00\x01\x03\x00", 5) + ESC + "t\x01";
            // Asserted, since the next check starts at the offset after this sequence. Even with
            // the table chosen, the dash, curly quotes and euro sign, which code page 850 lacks,
            // go out as plain forms.
            ASSERT_EQ(bytes.substr(start.size(), select.size()), select);
            EXPECT_EQ(bytes.substr(start.size() + select.size()),
                      "A\x87\xC6o S\xC6o Jo\xC6o, CONCEI\x80\xC7O n\xA7 5 - \"ok\" EUR\r\n\f");
        }
    }
}

TEST(Transliteration, EveryLatinLetterHasItsPlainForm) {
    EXPECT_EQ(textprint::transliterate("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ"),
              "aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN");
    // Control characters pass through here unchanged; blanking them is done when a text is
    // printed, as the column cases show.
    EXPECT_EQ(textprint::transliterate("ª º ° ß Æ ¿ ½ \x01"), "a o o ss AE ? 1/2 \x01");
    // One question mark for each character, not for each of its three UTF-8 bytes.
    EXPECT_EQ(textprint::transliterate("日本"), "??");
}

}  // namespace
