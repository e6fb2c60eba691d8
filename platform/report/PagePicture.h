#pragma once
// A page of the page model as a PNG picture, drawn as the PDF draws it (PageDraw), for the
// viewer that shows a report's pages in the browser.
#include <string>

#include "platform/report/PageModel.h"

namespace report {

struct PagePicture {
    int width = 0, height = 0;  // pixels
    std::string png;
};

// A picture is never larger than this: a larger size asked for (a zoom of 1000%) is drawn
// smaller, keeping its shape, and the page shows it scaled.
constexpr long long kMaxPicturePixels = 24'000'000;

// The page on a white sheet, `width` by `height` pixels (at least 1 by 1, lowered as above).
// EInOutError when cairo cannot make the picture.
PagePicture page_picture(const Page& page, int width, int height);

}  // namespace report
