/*
 * Draws one page into an in-memory cairo surface and returns it encoded as PNG. The pixel size is
 * settled first, then the surface is painted white, scaled so that the page's millimetres fill it,
 * and handed to draw_page. The encoder passes its output in pieces to append_png, which gathers
 * them in the result's string.
 */
#include "platform/report/PagePicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/report/PageDraw.h"

namespace report {

namespace {

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PagePicture page_picture(const Page& page, int width, int height) {
    PagePicture picture;
    double w = std::max(width, 1), h = std::max(height, 1);
    // The limit is on the area, so both sides shrink by a square root: 10000 by 6000 gives a
    // factor of 0.632 and becomes 6324 by 3794.
    if (w * h > static_cast<double>(kMaxPicturePixels)) {
        const double lower = std::sqrt(static_cast<double>(kMaxPicturePixels) / (w * h));
        w = std::floor(w * lower);
        h = std::floor(h * lower);
    }
    picture.width = std::max(1, static_cast<int>(w));
    picture.height = std::max(1, static_cast<int>(h));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height), &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw EInOutError(std::string("A página não pôde ser desenhada: ") + cairo_status_to_string(cairo_surface_status(surface.get())));
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // Each axis has its own scale, so the page fills the picture even when the shapes differ;
        // the 0.01 mm floor avoids dividing by zero.
        cairo_scale(cr.get(), picture.width / std::max(page.width, 0.01), picture.height / std::max(page.height, 0.01));
        draw_page(cr.get(), page);
    }
    cairo_surface_flush(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append_png, &picture.png);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EInOutError(std::string("A página não pôde ser desenhada: ") + cairo_status_to_string(status));
    return picture;
}

}  // namespace report
