#pragma once
// What the dot-matrix printer gets for letters outside ASCII. By default (the component's
// setting) accents are transliterated to their plain letters, so that any printer prints them;
// a job may instead choose a character table of the printer, whose selection command it sends
// before the first text and in whose bytes its texts are written.
#include <string>
#include <string_view>

namespace textprint {

enum class CharacterTable {
    Transliterated,  // plain ASCII: "ção" prints as "cao"
    Pc850,           // the printer's multilingual table (code page 850)
};

// The text in ASCII: accented letters as their plain letters, typographic marks as their plain
// forms, anything else outside ASCII as "?".
std::string transliterate(std::string_view utf8);
// The text in the bytes of the table.
std::string encode(std::string_view utf8, CharacterTable table);
// The printer command that selects the table ("" for plain ASCII).
std::string select_table(CharacterTable table);

}  // namespace textprint
