#pragma once
// Shows a document through the platform's Interaction seam: a test's script receives the
// page model and its text; the terminal writes a PDF into the output folder and names it.
#include "platform/report/PageModel.h"

namespace report {

// Returns when the person closes the preview.
void show_preview(const Document& document);

}  // namespace report
