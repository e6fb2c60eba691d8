#pragma once
// One page of the page model drawn with cairo, the same way on every surface: the PDF
// rendering and the page pictures of the browser's viewer share it, so what a person sees
// is what prints.
#include "platform/report/PageModel.h"

typedef struct _cairo cairo_t;

namespace report {

// Draws the page's items on `cr`, whose user space is the page in millimetres (the caller
// scales it to points or pixels); the page's background is the caller's.
void draw_page(cairo_t* cr, const Page& page);

}  // namespace report
