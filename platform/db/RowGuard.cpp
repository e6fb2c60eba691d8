/*
 * Takes an UPDATE apart into its assignments and condition, then builds it again with fewer
 * assignments and a test of the old values. One scanner finds the commas, SET and WHERE at which
 * split_update cuts, and guarded_update works on the pieces. Nothing is kept between calls. The
 * old values stay in the text as :OLD_ parameters, to be bound when the statement runs.
 */
#include "platform/db/RowGuard.h"

#include "platform/core/SysUtils.h"
#include "platform/db/ParamScanner.h"

namespace db {

namespace {

// Bytes from 0x80 up count as word characters, so an accented letter in UTF-8 does not break a
// name in two.
bool sql_word_char(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || u >= 0x80;
}

// The end of the quoted run, comment or single character that starts at i.
size_t past_run(std::string_view t, size_t i) {
    const char c = t[i];
    if (c == '\'' || c == '"') {
        size_t j = i + 1;
        while (j < t.size()) {
            if (t[j] == c) {
                // A doubled quote does not end the run: 'D''AGUA' is one run of nine characters.
                if (j + 1 < t.size() && t[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return t.size();
    }
    if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
        const size_t end = t.find('\n', i);
        return end == std::string_view::npos ? t.size() : end;
    }
    if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
        const size_t end = t.find("*/", i + 2);
        return end == std::string_view::npos ? t.size() : end + 2;
    }
    return i + 1;
}

// Where the words and commas of the statement's top level lie: `at(i, word)` for each word
// (empty for a comma) outside parentheses, quotes and comments.
template <class F>
void top_level_words(std::string_view t, F&& at) {
    int depth = 0;
    size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == ',') {
            if (!at(i, std::string_view())) return;
        } else if (sql_word_char(c)) {
            size_t j = i;
            while (j < t.size() && sql_word_char(t[j])) ++j;
            if (depth == 0 && !at(i, t.substr(i, j - i))) return;
            i = j;
            continue;
        }
        i = past_run(t, i);
    }
}

// B."Nome" = 1 gives NOME: what stands before the first '=', after its last dot, unquoted. A
// column list in parentheses gives "", and guarded_update then writes the assignment unguarded.
std::string assigned_column(std::string_view assignment) {
    const std::string left = Trim(std::string(assignment.substr(0, assignment.find('='))));
    if (left.empty() || left[0] == '(') return "";
    std::string name = left.substr(left.rfind('.') == std::string::npos ? 0 : left.rfind('.') + 1);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    for (char c : name)
        if (!sql_word_char(c)) return "";
    return AnsiUpperCase(name);
}

}  // namespace

std::optional<UpdateStatement> split_update(std::string_view t) {
    size_t first = std::string_view::npos, set_end = 0, where = std::string_view::npos, where_end = 0;
    std::vector<size_t> commas;
    std::vector<std::pair<size_t, std::string_view>> named;  // the words before SET
    bool plain = true;
    top_level_words(t, [&](size_t i, std::string_view word) {
        if (first == std::string_view::npos) {
            first = i;
            plain = SameText(std::string(word), "UPDATE");
            return plain;
        }
        // No SET can end at 0, so 0 means it has not been seen yet.
        if (set_end == 0) {
            if (SameText(std::string(word), "SET")) {
                set_end = i + word.size();
            } else if (!word.empty()) {
                named.emplace_back(i, word);
            }
            return true;
        }
        if (word.empty()) {
            commas.push_back(i);
        } else if (SameText(std::string(word), "WHERE")) {
            where = i;
            where_end = i + word.size();
            // Ending the scan here keeps the condition's own commas from being taken for cuts
            // between assignments.
            return false;
        }
        return true;
    });
    // An empty text leaves plain true; it is refused because set_end is still 0.
    if (!plain || set_end == 0) return std::nullopt;
    UpdateStatement out;
    out.head = std::string(t.substr(0, set_end)) + " ";
    // 6 and 3 are the lengths of UPDATE and SET. In "UPDATE T SET A = 1" set_end is 12, so three
    // characters are taken from 6 on, " T ", trimmed to "T".
    out.target = Trim(std::string(t.substr(first + 6, set_end - 3 - (first + 6))));
    // SCHEMA.TABLE or TABLE, an alias after it.
    if (!named.empty()) {
        // In VESKA_FIN.BANCO B a dot follows the first word and the second starts right after it,
        // so the table is BANCO. In BANCO B a space follows, and the first word is taken.
        const size_t after = named[0].first + named[0].second.size();
        const bool schema = named.size() > 1 && after < t.size() && t[after] == '.' && named[1].first == after + 1;
        out.table = AnsiUpperCase(std::string(named[schema ? 1 : 0].second));
    }
    const size_t sets_end = where == std::string_view::npos ? t.size() : where;
    size_t from = set_end;
    // The end of the SET list serves as a last comma, so the final assignment is cut like the
    // others.
    commas.push_back(sets_end);
    for (size_t comma : commas) {
        const std::string text = Trim(std::string(t.substr(from, comma - from)));
        if (text.empty()) return std::nullopt;
        out.assignments.push_back({assigned_column(text), text});
        from = comma + 1;
    }
    if (where != std::string_view::npos) out.condition = Trim(std::string(t.substr(where_end)));
    return out;
}

std::optional<std::string> guarded_update(const UpdateStatement& s, const GuardRules& rules) {
    std::string sets, guard;
    for (const UpdateStatement::Assignment& a : s.assignments) {
        // An assignment with no single column cannot be asked about, so it is always written.
        if (!a.column.empty() && rules.kept && !rules.kept(a.column)) continue;
        sets += (sets.empty() ? "" : ", ") + a.text;
        const std::string stored = a.column.empty() || !rules.compared ? std::string() : rules.compared(a.column);
        if (stored.empty()) continue;
        const std::string old = ":OLD_" + a.column;
        // A plain "=" between two NULLs is not true, hence the IS NULL pair. AND binds tighter
        // than OR, so that pair needs no parentheses of its own.
        guard += "\r\n   AND (" + stored + " = " + old + " OR " + stored + " IS NULL AND " + old + " IS NULL)";
    }
    if (sets.empty()) return std::nullopt;
    std::string out = s.head + sets;
    // The condition may end in a line comment: it is closed on a line of its own.
    if (!s.condition.empty()) {
        // Without the parentheses, an OR in the condition would let rows through that the guard
        // never tested.
        out += " WHERE (" + s.condition + "\r\n)" + guard;
    } else if (!guard.empty()) {
        // Each guard term begins with AND, so it needs a condition to follow.
        out += " WHERE 1 = 1" + guard;
    }
    return out;
}

std::vector<std::string> key_names(std::string_view condition) {
    std::vector<std::string> out;
    for (const std::string& name : scan_params(condition).names) {
        // A name that is just OLD_ keeps its text, since cutting it would leave nothing.
        const bool old = name.size() > 4 && SameText(name.substr(0, 4), "OLD_");
        out.push_back(AnsiUpperCase(old ? name.substr(4) : name));
    }
    return out;
}

}  // namespace db
