/*
 * Checks that text survives the trip between UTF-8 and the one-byte code page 1252, and that
 * broken UTF-8 turns into visible replacements instead of failing. Byte escapes spell out inputs
 * and results that UTF-8 literals cannot express.
 */
#include <gtest/gtest.h>

#include "platform/core/Encoding.h"

namespace {

TEST(Cp1252, RoundTripOfTheLatinRepertoire) {
    const std::string text = "Ação São Paulo – “R$ 1.000,00” € Œ ÿ";
    const std::string bytes = core::utf8_to_cp1252(text);
    EXPECT_EQ(bytes.size(), 36u);  // one byte per character
    EXPECT_EQ(bytes.substr(0, 4), "A\xE7\xE3o");
    // The index counts from zero: "Ação São Paulo " fills bytes 0 to 14, so the dash is byte 15.
    EXPECT_EQ(bytes.substr(15, 1), "\x96");
    EXPECT_EQ(core::cp1252_to_utf8(bytes), text);
}

TEST(Cp1252, EveryByteIsOneCharacterBothWays) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // Covers the bytes to which code page 1252 assigns no character; they must come back
        // unchanged too.
        EXPECT_EQ(core::utf8_to_cp1252(core::cp1252_to_utf8(byte)), byte) << b;
    }
    EXPECT_EQ(core::cp1252_char(0x80), U'€');
    EXPECT_EQ(core::cp1252_char(0xE9), U'é');
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(core::utf8_to_cp1252("a日b😀c"), "a?b?c");
    EXPECT_EQ(core::utf8_to_cp1252("\xC3"), "?");  // a broken sequence as well
}

TEST(Utf8, MalformedBytesDecodeToReplacement) {
    const struct {
        const char* bytes;
        std::u32string expected;
    } cases[] = {
        {"\xC3\xA7", U"ç"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},       // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"a\xFFz", U"a\uFFFDz"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    // One U+FFFD stands for each rejected byte, so the truncated pair E2 82 gives two.
    for (const auto& c : cases) EXPECT_EQ(core::utf8_decode(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(core::utf8_encode(U"ação €\U0001F600"), "ação €😀");
}

}  // namespace
