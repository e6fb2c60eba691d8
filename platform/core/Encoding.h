#pragma once
// UTF-8 inside the program; Windows-1252 bytes in bank and print files (D1).
#include <string>
#include <string_view>

namespace core {

std::u32string utf8_decode(std::string_view s);  // invalid bytes become U+FFFD
std::string utf8_encode(std::u32string_view s);
void utf8_append(std::string& out, char32_t cp);

// True when every byte is below 0x80: such a text is the same in UTF-8 and in Windows-1252,
// one byte a character.
bool is_ascii(std::string_view s);

// One byte per character; a character with no Windows-1252 byte becomes '?'.
std::string utf8_to_cp1252(std::string_view s);
// Every byte one character.
std::string cp1252_to_utf8(std::string_view bytes);
char32_t cp1252_char(unsigned char byte);

}  // namespace core
