#pragma once
// Lays bands down pages, for both kinds of report. A page has a printable area inside its
// margins; the page's header bands are placed at the top of the area when the page starts,
// its footer bands at the bottom when it ends, and body bands (details, summary) one below
// the other in between. A body band that does not fit above the footer starts a new page,
// unless the page holds no body band yet: a band taller than a whole page is placed anyway,
// cut by the page's edge, rather than starting pages forever.
#include <functional>

#include "platform/report/PageModel.h"

namespace report {

struct PageGeometry {
    double width = kA4WidthMm, height = kA4HeightMm;              // mm
    double left = 10, top = 10, right = 10, bottom = 10;         // margins, mm
    double area_width() const { return width - left - right; }
    double area_bottom() const { return height - bottom; }
};

class PageFlow {
public:
    // `start_page` places the page's header bands (with place_header); `end_page` its footer
    // bands (with footer_top), told whether this is the last page.
    PageFlow(Document& document, PageGeometry geometry, double footer_height,
             std::function<void(PageFlow&)> start_page,
             std::function<void(PageFlow&, bool last)> end_page);

    // Opens the first page. Nothing is laid out before it.
    void begin();
    // Closes the last page.
    void end();

    // The top of a body band of `height` mm, after a page break when it does not fit; the
    // band then occupies that height.
    double place_body(double height);
    // The top of a header band, placed without a break.
    double place_header(double height);
    double footer_top() const { return geometry_.area_bottom() - footer_height_; }
    // The room left above the footer on this page, mm.
    double room_left() const { return footer_top() - y_; }
    // Whether a body band was placed on this page.
    bool body_on_page() const { return body_on_page_; }
    // Ends this page and opens the next one, unless this page holds no body band yet.
    void break_page();

    Page& page() { return document_.pages.back(); }
    int page_number() const { return document_.page_count(); }
    const PageGeometry& geometry() const { return geometry_; }
    bool started() const { return open_; }

private:
    void open_page();
    Document& document_;
    PageGeometry geometry_;
    double footer_height_;
    std::function<void(PageFlow&)> start_page_;
    std::function<void(PageFlow&, bool)> end_page_;
    double y_ = 0;
    bool body_on_page_ = false;
    bool open_ = false;
};

}  // namespace report
