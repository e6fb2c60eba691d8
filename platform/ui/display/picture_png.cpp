/*
 * Produces PNG bytes in memory from bitmaps and report pages, and the version strings that tell
 * the page when to fetch a picture again. control_picture resolves a path on the form, turns away
 * hidden controls, then takes either a page source's own PNG or an image's BMP through bmp_to_png.
 * A picture that cannot be drawn comes back as nullopt. Nothing is kept between calls.
 */
#include "platform/ui/display/picture_png.h"

#include <cairo.h>

#include <cstdio>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/bmp_pixels.h"
#include "platform/ui/display/control_path.h"

namespace ui::display {

namespace {

// cairo hands the PNG over in pieces, in order; each is added to the string that `closure` points
// to.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> bmp_to_png(const std::string& bmp) {
    std::optional<Pixels> pixels = decode_bmp(bmp);
    if (!pixels) return std::nullopt;
    // Opaque pixels, one 32-bit word each (0x00RRGGBB read by cairo's RGB24).
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels->argb.data()), CAIRO_FORMAT_RGB24, pixels->width, pixels->height,
        pixels->width * 4);
    std::string png;
    const cairo_status_t status = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS
                                      ? cairo_surface_write_to_png_stream(surface, append, &png)
                                      : cairo_surface_status(surface);
    // The surface borrows the memory of `pixels`, which therefore has to outlive it. Destroying it
    // before the status check frees it on failure too.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return png;
}

std::string picture_version(const TBitmap& bitmap) {
    // FNV-1a of the bytes: a new picture gets a new address.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char b : bitmap.bytes()) hash = (hash ^ b) * 1099511628211ull;
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string page_picture_version(const PagePictureSource::View& view) {
    // Document "r", generation 3, page 2 at 800 by 1100 gives "r-3-2-800x1100".
    return view.document + "-" + std::to_string(view.generation) + "-" + std::to_string(view.page) + "-" +
           std::to_string(view.width) + "x" + std::to_string(view.height);
}

std::optional<std::string> control_picture(const TForm& form, const std::string& control) {
    auto* shown = dynamic_cast<TControl*>(find_by_path(form, control));
    if (!shown) return std::nullopt;
    // A hidden picture is not shown (a disabled one is).
    for (const TControl* c = shown; c; c = c->Parent())
        if (!c->Visible()) return std::nullopt;
    // A cast across to an interface that TControl does not know, so it needs the object's real
    // type.
    if (auto* pages = dynamic_cast<const PagePictureSource*>(shown)) {
        try {
            return pages->page_png();
        } catch (const std::exception&) {
            return std::nullopt;  // cairo could not draw it: the page shows no picture
        }
    }
    auto* image = dynamic_cast<TImage*>(shown);
    if (!image || !image->Bitmap() || image->Bitmap()->Empty()) return std::nullopt;
    return bmp_to_png(image->Bitmap()->bytes());
}

}  // namespace ui::display
