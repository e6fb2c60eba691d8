#pragma once
// The PDF rendering of a document (one PDF page per page, sizes in millimetres as the model
// has them). The file is written under a temporary name of its own beside the target (created
// exclusively, mode 0600) and renamed when complete, so a failed rendering never leaves a
// partial file under the final name.
#include <string>

#include "platform/report/PageModel.h"

namespace report {

// EInOutError naming the path and the reason when the file cannot be written. A document
// without pages gives one blank A4 page (a PDF has at least one page).
void write_pdf(const Document& document, const std::string& path);

}  // namespace report
