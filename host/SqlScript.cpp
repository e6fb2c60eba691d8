/*
 * Cuts a DDL script into statements in one pass over its characters, then reads the first words of
 * a statement to learn what it creates. split_script copies quoted text whole, so a ';' or a
 * comment mark inside quotes cuts nothing, and drops comments while keeping count of lines.
 * created_object expects text with the comments already gone, as split_script leaves it, and takes
 * its words one at a time from HeadWords. Both raise Exception for text they cannot make sense of.
 */
#include "host/SqlScript.h"

#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace host {

namespace {

// Line of the statement's first character that is not blank.
int first_text_line(std::string_view s, int start_line) {
    for (char c : s) {
        if (c == '\n') ++start_line;
        else if (!std::isspace(static_cast<unsigned char>(c))) break;
    }
    return start_line;
}

}  // namespace

std::vector<ScriptStatement> split_script(std::string_view script) {
    std::vector<ScriptStatement> out;
    std::string current;
    int line = 1;
    int current_line = 1;  // line where `current` started
    auto finish = [&] {
        std::string sql = Trim(current);
        // Blank pieces are dropped, so ";;" or a script ending in ';' adds no empty statement. The
        // line is worked out from the untrimmed text, because Trim removes the newlines that it
        // counts.
        if (!sql.empty()) out.push_back({sql, first_text_line(current, current_line)});
        current.clear();
        current_line = line;
    };
    size_t i = 0;
    while (i < script.size()) {
        char c = script[i];
        if (c == '\'' || c == '"') {
            // A quoted text or name; a doubled quote inside stands for itself.
            int opened = line;
            size_t j = i + 1;
            for (;;) {
                if (j >= script.size())
                    throw Exception("o texto entre aspas aberto na linha " + std::to_string(opened) +
                                    " não termina");
                if (script[j] == '\n') ++line;
                if (script[j] == c) {
                    // Both quotes of a doubled pair are stepped over and stay in the copied text:
                    // 'a''b' goes into the statement unchanged.
                    if (j + 1 < script.size() && script[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            current.append(script.substr(i, j + 1 - i));
            i = j + 1;
        } else if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
            int opened = line;
            size_t end = script.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw Exception("o comentário aberto na linha " + std::to_string(opened) + " não termina");
            // The newlines of the comment are kept so that first_text_line still counts right when
            // a comment stands before the statement.
            for (size_t k = i; k < end; ++k)
                if (script[k] == '\n') { ++line; current += '\n'; }
            current += ' ';
            i = end + 2;
        } else if (c == ';') {
            ++i;
            finish();
        } else {
            if (c == '\n') ++line;
            current += c;
            ++i;
        }
    }
    finish();
    return out;
}

namespace {

// Words of a statement's head: names with their dots, quotes removed, upper case.
class HeadWords {
public:
    explicit HeadWords(std::string_view s) : s_(s) {}
    // Gives an empty word at the end of the text or at a character no name has, such as '(', and
    // does not move past that character.
    std::string next() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        std::string word;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '"') {
                size_t end = s_.find('"', pos_ + 1);
                if (end == std::string_view::npos) end = s_.size();
                // A quoted part is copied as written and joined to what touches it, so "A"."B"
                // comes out as the single word A.B.
                word.append(s_.substr(pos_ + 1, end - pos_ - 1));
                pos_ = end + 1;
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
                       c == '#' || c == '.') {
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                ++pos_;
            } else {
                break;
            }
        }
        return word;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<CreatedObject> created_object(std::string_view statement) {
    HeadWords words(statement);
    if (words.next() != "CREATE") return std::nullopt;
    std::string word = words.next();
    if (word == "OR") {
        if (words.next() != "REPLACE")
            throw Exception("CREATE OR sem REPLACE: " + std::string(statement.substr(0, 60)));
        word = words.next();
    }
    if (word == "GLOBAL") {
        if (words.next() != "TEMPORARY")
            throw Exception("CREATE GLOBAL sem TEMPORARY: " +
                            std::string(statement.substr(0, 60)));
        word = words.next();
    } else if (word == "UNIQUE" || word == "BITMAP") {
        word = words.next();
    }
    if (word != "TABLE" && word != "VIEW" && word != "SEQUENCE" && word != "INDEX" &&
        word != "SYNONYM")
        throw Exception("CREATE de um tipo de objeto desconhecido: " +
                        std::string(statement.substr(0, 60)));
    std::string name = words.next();
    size_t dot = name.find('.');
    // Exactly one dot with text on both sides is accepted: A.B passes, while B, .B, A. and A.B.C
    // raise, as does a missing name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() ||
        name.find('.', dot + 1) != std::string::npos)
        throw Exception("CREATE " + word + " deve nomear ESQUEMA.OBJETO, não \"" + name + "\"");
    return CreatedObject{word, name};
}

}  // namespace host
