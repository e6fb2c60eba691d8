#include "platform/report/PdfRender.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/report/BmpPixels.h"

namespace report {

namespace {

constexpr double kPointsPerMm = 72.0 / kMmPerInch;

void set_colour(cairo_t* cr, TColor color) {
    unsigned rgb = rgb_of(color);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

void draw(cairo_t* cr, const TextItem& t) {
    cairo_save(cr);
    if (t.clip) {
        cairo_rectangle(cr, t.box.left, t.box.top, t.box.width, t.box.height);
        cairo_clip(cr);
    }
    cairo_select_font_face(cr, t.font.name.c_str(),
                           t.font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           t.font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.font.size / kPointsPerMm);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, t.text.c_str(), &extents);
    double x = t.box.left;
    if (t.align == Align::Right) x = t.box.right() - extents.x_advance;
    if (t.align == Align::Center) x = t.box.left + (t.box.width - extents.x_advance) / 2;
    set_colour(cr, t.font.color);
    cairo_move_to(cr, x, t.box.top + font.ascent);
    cairo_show_text(cr, t.text.c_str());
    cairo_restore(cr);
}

void draw(cairo_t* cr, const LineItem& l) {
    cairo_save(cr);
    set_colour(cr, l.color);
    cairo_set_line_width(cr, l.pen_width);
    cairo_move_to(cr, l.x1, l.y1);
    cairo_line_to(cr, l.x2, l.y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void shape_path(cairo_t* cr, const ShapeItem& s) {
    if (s.kind == ShapeItem::Kind::Rectangle) {
        cairo_rectangle(cr, s.box.left, s.box.top, s.box.width, s.box.height);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, s.box.left + s.box.width / 2, s.box.top + s.box.height / 2);
    cairo_scale(cr, s.box.width / 2 > 0 ? s.box.width / 2 : 0.01,
                s.box.height / 2 > 0 ? s.box.height / 2 : 0.01);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
}

void draw(cairo_t* cr, const ShapeItem& s) {
    cairo_save(cr);
    if (s.filled) {
        shape_path(cr, s);
        set_colour(cr, s.fill);
        cairo_fill(cr);
    }
    if (s.outlined) {
        shape_path(cr, s);
        set_colour(cr, s.pen);
        cairo_set_line_width(cr, s.pen_width);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void draw(cairo_t* cr, const ImageItem& image) {
    std::optional<Pixels> pixels = decode_bmp(image.bitmap);
    cairo_save(cr);
    if (!pixels) {
        // A bitmap of a kind not drawn here: its place is kept as a grey frame.
        cairo_rectangle(cr, image.box.left, image.box.top, image.box.width, image.box.height);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_set_line_width(cr, 0.25);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels->width);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x)
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
                pixels->argb[static_cast<size_t>(y) * static_cast<size_t>(pixels->width) +
                             static_cast<size_t>(x)];
    cairo_surface_mark_dirty(surface);
    cairo_rectangle(cr, image.box.left, image.box.top, image.box.width, image.box.height);
    cairo_clip(cr);
    cairo_translate(cr, image.box.left, image.box.top);
    cairo_scale(cr, image.box.width / pixels->width, image.box.height / pixels->height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    cairo_restore(cr);
}

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw EInOutError("Cannot write the report file \"" + path + "\": " + reason);
}

// The temporary file the rendering goes to: created by this call alone, beside the target.
struct Temporary {
    std::string path;
    int fd = -1;
    bool write_failed = false;
    ~Temporary() {
        if (fd >= 0) ::close(fd);
    }
};

cairo_status_t write_chunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* t = static_cast<Temporary*>(closure);
    while (length > 0) {
        const ssize_t n = ::write(t->fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            t->write_failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void write_pdf(const Document& document, const std::string& path) {
    Temporary temporary;
    temporary.path = path + ".XXXXXX.part";
    temporary.fd = ::mkstemps(temporary.path.data(), 5);
    if (temporary.fd < 0) fail(path, std::strerror(errno));
    double first_width = document.pages.empty() ? kA4WidthMm : document.pages.front().width;
    double first_height = document.pages.empty() ? kA4HeightMm : document.pages.front().height;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        write_chunk, &temporary, first_width * kPointsPerMm, first_height * kPointsPerMm);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_guard(
        surface, &cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.path.c_str());
        fail(path, cairo_status_to_string(cairo_surface_status(surface)));
    }
    if (!document.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_t* cr = cairo_create(surface);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_guard(cr, &cairo_destroy);
    for (const Page& page : document.pages) {
        cairo_pdf_surface_set_size(surface, page.width * kPointsPerMm, page.height * kPointsPerMm);
        cairo_save(cr);
        cairo_scale(cr, kPointsPerMm, kPointsPerMm);
        for (const Item& item : page.items) std::visit([cr](const auto& it) { draw(cr, it); }, item);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    if (document.pages.empty()) cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cr_guard.reset();
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    surface_guard.reset();
    const int closed = ::close(temporary.fd);
    temporary.fd = -1;
    if (status == CAIRO_STATUS_SUCCESS && closed != 0) status = CAIRO_STATUS_WRITE_ERROR;
    if (status != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.path.c_str());
        fail(path, temporary.write_failed || closed != 0 ? std::string("the disk refused the write")
                                                         : cairo_status_to_string(status));
    }
    if (std::rename(temporary.path.c_str(), path.c_str()) != 0) {
        std::remove(temporary.path.c_str());
        fail(path, "the finished file could not be renamed");
    }
}

}  // namespace report
