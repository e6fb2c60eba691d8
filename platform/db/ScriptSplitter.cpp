/*
 * Walks the script once, character by character, and cuts a statement at each ';' that is not
 * inside a quote, a comment or an open BEGIN or CASE of a block. The state of the current
 * statement lives in locals that the finish lambda resets after every cut, so nothing carries over
 * to the next.
 */
#include "platform/db/ScriptSplitter.h"

#include <cctype>

#include "platform/core/SysUtils.h"

namespace db {

namespace {

// The cast matters: std::isalnum is undefined for a negative char.
bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

std::string trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

std::vector<std::string> split_script(std::string_view t) {
    std::vector<std::string> out;
    size_t start = 0, i = 0;
    int depth = 0;             // BEGIN / CASE nesting inside a block
    bool block = false;        // the current statement is a PL/SQL block
    bool first_word = true;
    std::string previous_word;
    auto finish = [&](size_t end) {
        std::string s = trimmed(t.substr(start, end - start));
        if (!s.empty()) out.push_back(std::move(s));
        // The ';' itself goes into neither piece, so BEGIN X; END; comes out as BEGIN X; END.
        start = end + 1;
        depth = 0;
        block = false;
        first_word = true;
        previous_word.clear();
    };
    while (i < t.size()) {
        const char c = t[i];
        if (c == '\'' || c == '"') {
            size_t j = i + 1;
            while (j < t.size() && !(t[j] == c && !(j + 1 < t.size() && t[j + 1] == c))) j += (t[j] == c) ? 2 : 1;
            // An unclosed quote puts i past the end, which stops the loop; the rest becomes the
            // last piece.
            i = j + 1;
        } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
            const size_t e = t.find('\n', i);
            i = e == std::string_view::npos ? t.size() : e;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            const size_t e = t.find("*/", i + 2);
            i = e == std::string_view::npos ? t.size() : e + 2;
        } else if (word_char(c)) {
            size_t j = i;
            while (j < t.size() && word_char(t[j])) ++j;
            const std::string w = UpperCase(std::string(t.substr(i, j - i)));
            if (first_word) {
                block = w == "BEGIN" || w == "DECLARE";
                first_word = false;
            }
            if (block) {
                if (w == "BEGIN" || w == "CASE") ++depth;
                // "END IF" and "END LOOP" close no BEGIN; "END CASE" closes its CASE only.
                if (previous_word == "END" && (w == "IF" || w == "LOOP")) ++depth;
                // The closing CASE was just counted as an opening one, and this takes it back. END
                // IF works the other way: END lowers depth from 1 to 0 and IF raises it to 1
                // again, before the ';' is looked at.
                if (previous_word == "END" && w == "CASE") --depth;
                if (w == "END") --depth;
            }
            previous_word = w;
            i = j;
        } else {
            if (c == ';' && (!block || depth <= 0)) {
                finish(i);
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                // Punctuation parts the words, so in "END; IF" the IF is not read as END IF.
                previous_word.clear();
            }
            ++i;
        }
    }
    // The last statement may lack its ';'.
    finish(t.size());
    return out;
}

}  // namespace db
