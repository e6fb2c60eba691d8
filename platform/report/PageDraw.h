#pragma once
// One page of the page model drawn with cairo, the same way on every surface: the PDF
// rendering and the page pictures of the browser's viewer share it, so what a person sees
// is what prints.
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

typedef struct _cairo cairo_t;

namespace report {

// Draws the page's items on `cr`, whose user space is the page in millimetres (the caller
// scales it to points or pixels); the page's background is the caller's.
void draw_page(cairo_t* cr, const Page& page);

// The width in millimetres that the text takes when drawn in its font.
double drawn_width(const TextItem& text);
// Whether the text is drawn cut: past its box when the box clips it, or past the paper's edge.
bool drawn_cut(const Page& page, const TextItem& text);
// The text in lines that each fit `width_mm` in the font, broken at blanks (a word wider than
// the width stands alone on its line).
std::vector<std::string> wrap_to_width(const std::string& text, const PrintFont& font, double width_mm);

}  // namespace report
