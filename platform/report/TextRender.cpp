/*
 * Turns the text items of a page into lines of characters. page_lines orders the items by their
 * tops and gathers them into rows, and render_line lays each row out from left to right in
 * character cells. page_text joins the resulting lines.
 */
#include "platform/report/TextRender.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SysUtils.h"

namespace report {

namespace {

int cell_of(double mm) { return static_cast<int>(std::lround(mm / kTextCellWidthMm)); }

struct Placed {
    int start;
    int length;
    const TextItem* item;
};

std::string render_line(const std::vector<const TextItem*>& items) {
    std::vector<Placed> placed;
    for (const TextItem* item : items) {
        int length = Length(item->text);
        int start = 0;
        switch (item->align) {
            case Align::Left: start = cell_of(item->box.left); break;
            case Align::Right: start = cell_of(item->box.right()) - length; break;
            case Align::Center:
                // A box starting at 10 mm and 40 mm wide has its middle at cell 15, so a text of 5
                // characters starts at cell 13.
                start = cell_of(item->box.left + item->box.width / 2) - length / 2;
                break;
        }
        placed.push_back({std::max(start, 0), length, item});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.start < b.start; });
    std::string line;
    int column = 0;  // code points written so far
    bool first = true;
    for (const Placed& p : placed) {
        // Keeps start from falling below column, or the count of blanks would wrap around as a
        // size_t. After a text ending at column 12, one placed at 10 starts at 13.
        int start = first ? p.start : std::max(p.start, column + 1);
        line.append(static_cast<size_t>(start - column), ' ');
        line += p.item->text;
        column = start + p.length;
        first = false;
    }
    return TrimRight(line);
}

}  // namespace

std::vector<std::string> page_lines(const Page& page) {
    std::vector<const TextItem*> texts;
    for (const Item& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            if (!text->text.empty()) texts.push_back(text);
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        return a->box.top < b->box.top;
    });
    std::vector<std::string> lines;
    std::vector<const TextItem*> row;
    double row_top = 0;
    for (const TextItem* text : texts) {
        // Measured from the row's first item, not the last one added: tops of 10, 11 and 12 mm
        // give two lines, as 12 is past 11.5.
        if (!row.empty() && text->box.top > row_top + kTextLineToleranceMm) {
            lines.push_back(render_line(row));
            row.clear();
        }
        if (row.empty()) row_top = text->box.top;
        row.push_back(text);
    }
    if (!row.empty()) lines.push_back(render_line(row));
    return lines;
}

std::string page_text(const Page& page) {
    std::vector<std::string> lines = page_lines(page);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace report
