/*
 * Fills a PreviewRequest with callbacks for the page count, page text, saving and printing, and
 * passes it to the current interaction.
 */
#include "platform/report/Preview.h"

#include "platform/report/PrintSink.h"
#include "platform/report/TextRender.h"
#include "platform/ui/Interaction.h"

namespace report {

void show_preview(const Document& document) {
    ui::PreviewRequest request;
    request.title = document.title;
    // The callbacks and the document pointer refer to the caller's object, which must outlive the
    // request.
    request.page_count = [&document] { return document.page_count(); };
    request.page_text = [&document](int page) { return page_text(document.page(page)); };
    request.document = &document;
    request.save_file = [&document] {
        return write_new_pdf(document, output_folder());
    };
    request.print = [&document] { return print_sink().print(document); };
    ui::interaction().report_preview(request);
}

}  // namespace report
