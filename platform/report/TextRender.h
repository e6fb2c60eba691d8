#pragma once
// The text rendering of a page: what tests and the terminal read.
//
// The rule: text items become lines of a character grid. Items are taken in order of their
// top edge; an item whose top lies within 1.5 mm of the first item of the current line joins
// that line, otherwise it starts a new one (so the texts of one band row share a line, and
// two detail rows never do). Blank space between lines is not drawn. Across a line, a
// character cell is 2 mm wide: a left-aligned text starts at the cell of its left edge, a
// right-aligned one ends at the cell of its right edge, a centred one is centred on its box's
// middle. A text never overwrites another: it starts at least one blank after the one before
// it on the line. Texts are not cut to their boxes; trailing blanks are dropped. Lines, shapes
// and images have no text.
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

namespace report {

constexpr double kTextCellWidthMm = 2.0;
constexpr double kTextLineToleranceMm = 1.5;

std::vector<std::string> page_lines(const Page& page);
// The lines joined with "\n" (no end after the last).
std::string page_text(const Page& page);

}  // namespace report
