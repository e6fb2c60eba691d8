// The routines of U_VESKA that need no database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/SysUtils.h"
#include "routines/U_VESKA.h"

namespace {

// The search runs from left to right and continues after each match. In aaa the first two letters
// become b and the last one stays, which gives ba. An empty search text returns the input
// unchanged, as it would otherwise match at each position.
TEST(SubstituiTexto, ReplacesWithoutRescanningWhatItInserted) {
    struct Case {
        const char* texto;
        const char* antigo;
        const char* novo;
        const char* esperado;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"aaa", "", "b", "aaa"},
        {"aa", "a", "aa", "aaaa"},  // an inserted Novo is never looked at again
        {"a:b::c", ":", "::", "a::b::::c"},
        {"São João", "ão", "ao", "Sao Joao"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"xAx", "A", "", "xx"},
        {"Aa", "a", "b", "Ab"},  // case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado) << c.texto << " / " << c.antigo;
}

// The same statement with its block on and off. Off, both tags change to R and lose their inner
// comment ends, so the block is one comment and its colon is doubled. The parameter outside the
// block keeps its single colon.
const std::string kAtiva =
    "SELECT * FROM T WHERE A = :P\r\n"
    "/*C1(I)*/ AND B = :Q /*C1(F)*/\r\n"
    "ORDER BY 1\r\n";
const std::string kInativa =
    "SELECT * FROM T WHERE A = :P\r\n"
    "/*C1(R) AND B = ::Q C1(R)*/\r\n"
    "ORDER BY 1\r\n";

// The way back must give the first text byte for byte, or repeated switching would slowly alter a
// statement.
TEST(AtivaBlocos, SwitchesABlockOffAndBackOn) {
    const std::string inativa = routines::ativa_blocos(kAtiva, {"C1"}, false);
    EXPECT_EQ(inativa, kInativa);
    EXPECT_EQ(routines::ativa_blocos(inativa, {"C1"}, true), kAtiva);
}

// A block already in the wanted state must not be touched: switching off twice would double the
// colons again, turning ::Q into ::::Q. An unknown name or a start tag without its end also leaves
// the text as it is.
TEST(AtivaBlocos, LeavesABlockAloneInTheStateAskedOrWithoutItsTags) {
    EXPECT_EQ(routines::ativa_blocos(kAtiva, {"C1"}, true), kAtiva);
    EXPECT_EQ(routines::ativa_blocos(kInativa, {"C1"}, false), kInativa);
    EXPECT_EQ(routines::ativa_blocos(kAtiva, {"C2"}, false), kAtiva);
    const std::string sem_fim = "A = :P /*C1(I)*/ AND B = :Q";
    EXPECT_EQ(routines::ativa_blocos(sem_fim, {"C1"}, false), sem_fim);
}

// One name is the beginning of the other, so a match has to include the bracket that follows the
// name. Both blocks named CRITERIO-U change in one call, while CRITERIO-U2 changes when it is
// listed too.
TEST(AtivaBlocos, MatchesWholeBlockNamesAndEveryBlockOfTheName) {
    const std::string texto =
        "/*CRITERIO-U(I)*/ A = :A /*CRITERIO-U(F)*/ /*CRITERIO-U2(I)*/ B = :B /*CRITERIO-U2(F)*/"
        " /*CRITERIO-U(I)*/ C = :C /*CRITERIO-U(F)*/";
    EXPECT_EQ(routines::ativa_blocos(texto, {"CRITERIO-U"}, false),
              "/*CRITERIO-U(R) A = ::A CRITERIO-U(R)*/ /*CRITERIO-U2(I)*/ B = :B /*CRITERIO-U2(F)*/"
              " /*CRITERIO-U(R) C = ::C CRITERIO-U(R)*/");
    EXPECT_EQ(routines::ativa_blocos(texto, {"CRITERIO-U", "CRITERIO-U2"}, false),
              "/*CRITERIO-U(R) A = ::A CRITERIO-U(R)*/ /*CRITERIO-U2(R) B = ::B CRITERIO-U2(R)*/"
              " /*CRITERIO-U(R) C = ::C CRITERIO-U(R)*/");
}

TEST(AtivaBlocos, EndsOnAnEndTagWrittenBeforeItsStartTag) {
    // A malformed text: the end tag comes first. Nothing forms a block, and the call returns.
    const std::string ativa = "A = :P /*C1(F)*/ B = :Q /*C1(I)*/ C = :R";
    // The end tag has to be looked for after the start tag. A search from the beginning of the
    // text would pair the two the wrong way round.
    EXPECT_EQ(routines::ativa_blocos(ativa, {"C1"}, false), ativa);
    const std::string inativa = "A = :P C1(R)*/ B = ::Q /*C1(R) C = ::R";
    EXPECT_EQ(routines::ativa_blocos(inativa, {"C1"}, true), inativa);
    // A block after a stray end tag is still switched.
    EXPECT_EQ(routines::ativa_blocos("/*C1(F)*/ x /*C1(I)*/ :Q /*C1(F)*/", {"C1"}, false),
              "/*C1(F)*/ x /*C1(R) ::Q C1(R)*/");
}

// GetNomeMaquina reads the ClientName environment variable, which belongs to the whole process.
// The fixture puts it back after each test so that later tests see the original.
class ClientName : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string, since the pointer from getenv may become invalid once
        // setenv is called.
        if (const char* v = std::getenv("ClientName")) saved_ = v;
    }
    // A variable that was unset is unset again, not set to empty, because the two are different
    // states.
    void TearDown() override {
        if (saved_) setenv("ClientName", saved_->c_str(), 1);
        else unsetenv("ClientName");
    }
    // Builds the expected fallback: the host name in upper case, cut to 15 characters. Copy counts
    // from 1.
    static std::string computer_name() {
        std::array<char, 256> buffer{};
        // One byte less than the buffer is offered, so the last zero stays and ends the string
        // even if the name is cut.
        EXPECT_EQ(gethostname(buffer.data(), buffer.size() - 1), 0);
        return UpperCase(Copy(std::string(buffer.data()), 1, 15));
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ClientName, NamesTheTerminalClientInUpperCase) {
    setenv("ClientName", "terminal-07", 1);
    EXPECT_EQ(GetNomeMaquina(), "TERMINAL-07");
    setenv("ClientName", "  sala4 ", 1);
    EXPECT_EQ(GetNomeMaquina(), "SALA4");
}

// Short values, blanks, two fixed texts and names with a question mark or a non-ASCII letter don't
// count as a client name. The limit on length lies between abc, which is refused, and sala4, which
// is accepted.
TEST_F(ClientName, FallsBackToTheComputerNameOnAPlaceholder) {
    const std::string computer = computer_name();
    // With an empty computer name the comparisons below could pass for a routine that returns
    // nothing.
    ASSERT_FALSE(computer.empty());
    for (const char* value : {"Console", "MS Sans Serif", "ab", "abc", "    ", "", "term?nal", "termÿnal"}) {
        setenv("ClientName", value, 1);
        EXPECT_EQ(GetNomeMaquina(), computer) << "[" << value << "]";
    }
    unsetenv("ClientName");
    EXPECT_EQ(GetNomeMaquina(), computer);
}

// The weights run 2 to 9 from the right, over and over, skipping position 5. Here the sum is 630,
// which leaves 3 when divided by 11, and 11 - 3 gives 8.
TEST(DigitoCodigoBarras, GivesTheGeneralDigitOfAnyText) {
    const std::string codigo = "34198100000000100001234567890123456789012345";
    EXPECT_EQ(DigitoCodigoBarras(codigo), 8);
    // Position 5 is where the digit itself stands, so it can't take part in its own calculation: 0
    // in place of 8 changes nothing.
    EXPECT_EQ(DigitoCodigoBarras("34190" + codigo.substr(5)), 8);  // position 5 is not counted
    EXPECT_EQ(DigitoCodigoBarras("  " + codigo + "  "), 8);       // trimmed
    EXPECT_EQ(DigitoCodigoBarras(codigo + "999"), 8);             // cut to 44
    // 43 characters: the missing 44th position counts 0 (S = 620, R = 4).
    EXPECT_EQ(DigitoCodigoBarras(codigo.substr(0, 43)), 7);
    // Non-digits count 0: the same as zeros in their places.
    EXPECT_EQ(DigitoCodigoBarras("3419x" "1000" "0000010000" + std::string(25, '.')), 1);
    // The sum is 0, so 11 - 0 gives 11, which is no single digit and becomes 1. The case above it
    // also ends in 1: its sum is 122, the remainder 1, and 11 - 1 gives 10.
    EXPECT_EQ(DigitoCodigoBarras(""), 1);
}

TEST(TemPermissao, AllowsEverything) { EXPECT_TRUE(TemPermissao("EXCLUIR", "F_Titulo_Pagar")); }

}  // namespace
