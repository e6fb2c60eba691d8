/*
 * Rewrites a statement's named parameters as numbered placeholders in one left-to-right pass. At
 * each position the scan either finds the end of a quoted run or comment and copies it whole, or
 * handles a colon or plain character and moves on at once. Text, names and occurrences are
 * gathered in one result, whose indexes tie them together.
 */
#include "platform/db/ParamScanner.h"

#include "platform/core/SysUtils.h"

namespace db {

namespace {

// Bytes from 0x80 up count, so a multi-byte letter does not cut a name short.
bool is_name_char(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '#' || u >= 0x80;
}

// Copies a quoted run (quote doubled inside) or a comment verbatim; returns the index after it.
size_t skip_quoted(std::string_view t, size_t i, char quote) {
    // For 'it''s' at 0, the pair at 3 and 4 is stepped over and the result is 7; an unclosed quote
    // runs to the end of the text.
    size_t j = i + 1;
    while (j < t.size()) {
        if (t[j] == quote) {
            if (j + 1 < t.size() && t[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return t.size();
}

}  // namespace

ScannedSql scan_params(std::string_view t) {
    ScannedSql out;
    out.text = std::string(t);
    out.sql.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        size_t end = i;
        if (c == '\'' || c == '"') {
            end = skip_quoted(t, i, c);
        } else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-') {
            end = t.find('\n', i);
            if (end == std::string_view::npos) end = t.size();
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            end = t.find("*/", i + 2);
            end = end == std::string_view::npos ? t.size() : end + 2;
        } else if (c == ':' && i + 1 < t.size() && t[i + 1] == ':') {
            out.sql += ':';
            i += 2;
            continue;
        } else if (c == ':' && i + 1 < t.size() && is_name_char(t[i + 1])) {
            size_t j = i + 1;
            while (j < t.size() && is_name_char(t[j])) ++j;
            const std::string name(t.substr(i + 1, j - i - 1));
            int index = -1;
            for (size_t k = 0; k < out.names.size(); ++k) {
                if (SameText(out.names[k], name)) {
                    index = static_cast<int>(k);
                    break;
                }
            }
            if (index < 0) {
                index = static_cast<int>(out.names.size());
                out.names.push_back(name);
            }
            // In "a = :x AND b = :X" both occurrences get index 0, at positions 4 and 15 with
            // length 2, and both are written as ?1.
            out.occurrences.push_back({index, i, j - i});
            out.sql += '?';
            out.sql += std::to_string(index + 1);
            i = j;
            continue;
        } else {
            out.sql += c;
            ++i;
            continue;
        }
        out.sql.append(t.substr(i, end - i));
        i = end;
    }
    return out;
}

}  // namespace db
