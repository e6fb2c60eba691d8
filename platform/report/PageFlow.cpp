/*
 * Keeps a vertical cursor on the last page of the document and opens pages as body bands fill
 * them. begin comes first, bands then advance the cursor, and end runs the last footer callback.
 */
#include "platform/report/PageFlow.h"

namespace report {

PageFlow::PageFlow(Document& document, PageGeometry geometry, double footer_height,
                   std::function<void(PageFlow&)> start_page,
                   std::function<void(PageFlow&, bool)> end_page)
    : document_(document),
      geometry_(geometry),
      footer_height_(footer_height),
      start_page_(std::move(start_page)),
      end_page_(std::move(end_page)) {}

void PageFlow::open_page() {
    Page page;
    page.width = geometry_.width;
    page.height = geometry_.height;
    document_.pages.push_back(std::move(page));
    y_ = geometry_.top;
    body_on_page_ = false;
    open_ = true;
    // The callback runs last because its place_header calls move the cursor just reset.
    if (start_page_) start_page_(*this);
}

void PageFlow::begin() { open_page(); }

void PageFlow::end() {
    if (!open_) return;
    if (end_page_) end_page_(*this, true);
    open_ = false;
}

double PageFlow::place_body(double height) {
    // The small tolerance keeps rounding in summed heights from pushing out a band that fits
    // exactly.
    if (y_ + height > footer_top() + 1e-9) break_page();
    double top = y_;
    y_ += height;
    body_on_page_ = true;
    return top;
}

void PageFlow::break_page() {
    if (!body_on_page_) return;
    if (end_page_) end_page_(*this, false);
    open_page();
}

double PageFlow::place_header(double height) {
    double top = y_;
    y_ += height;
    return top;
}

}  // namespace report
