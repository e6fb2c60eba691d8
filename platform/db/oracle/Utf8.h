#pragma once
// Characters of the database's texts: UTF-8, counted and cut by code point.
#include <string>
#include <string_view>

namespace db::oracle {

std::u32string decode_utf8(std::string_view s);  // an invalid byte stands for itself
std::string encode_utf8(std::u32string_view s);
char32_t upper_char(char32_t c);  // ASCII and Latin-1 letters
char32_t lower_char(char32_t c);

}  // namespace db::oracle
