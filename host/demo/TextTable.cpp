/*
 * Collects rows of text and prints them as aligned columns. Widths are worked out only at
 * printing, once all rows are known, and count characters instead of bytes so that accented text
 * lines up.
 */
#include "host/demo/TextTable.h"

#include <algorithm>
#include <ostream>

#include "platform/core/Exceptions.h"

namespace host::demo {

namespace {

// UTF-8: every byte but the continuation bytes starts a character.
size_t characters(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        // "CRÉDITO" has 8 bytes but counts as 7, since É takes two.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

TextTable::TextTable(std::vector<std::string> headers) {
    for (std::string& h : headers) {
        // The mark is cut off before the heading is stored: "VALOR>" prints as VALOR, aligned
        // right.
        const bool right = !h.empty() && h.back() == '>';
        if (right) h.pop_back();
        headers_.push_back(std::move(h));
        right_.push_back(right);
    }
}

void TextTable::add(std::vector<std::string> cells) {
    // print indexes every row by the headings' count and relies on this check.
    if (cells.size() != headers_.size())
        throw Exception("a table row of " + std::to_string(cells.size()) + " cells in a table of " +
                        std::to_string(headers_.size()) + " columns");
    rows_.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out, const std::string& indent) const {
    std::vector<size_t> width(headers_.size());
    for (size_t i = 0; i < headers_.size(); ++i) {
        width[i] = characters(headers_[i]);
        for (const auto& row : rows_) width[i] = std::max(width[i], characters(row[i]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text = indent;
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::string pad(width[i] - characters(cells[i]), ' ');
            if (i) text += "  ";
            text += right_[i] ? pad + cells[i] : cells[i] + pad;
        }
        // For a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    };
    line(headers_);
    for (const auto& row : rows_) line(row);
}

}  // namespace host::demo
