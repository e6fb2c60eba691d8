/*
 * Draws the items of a page with cairo and measures text with the same font setup, so that layout
 * and drawing agree on widths. draw_page sends each item to the overload for its type, and each
 * overload saves and restores the context so nothing leaks into the next item. The measuring
 * functions need no page context: drawn_width makes a small one for itself, and drawn_cut and
 * wrap_to_width build on it.
 */
#include "platform/report/PageDraw.h"

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/ui/bmp_pixels.h"

namespace report {

namespace {

constexpr double kFontPointsPerMm = 72.0 / kMmPerInch;

void set_colour(cairo_t* cr, TColor color) {
    unsigned rgb = rgb_of(color);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

void select_font(cairo_t* cr, const TextItem& t) {
    cairo_select_font_face(cr, t.font.name.c_str(),
                           t.font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           t.font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, t.font.size / kFontPointsPerMm);
}

// Where the text starts across its box, by its alignment.
double text_left(const TextItem& t, double advance) {
    // For a box from 10 to 30 mm and a text 14 mm wide, right alignment starts at 16 and centring
    // at 13. A text wider than its box starts left of it in both cases.
    if (t.align == Align::Right) return t.box.right() - advance;
    if (t.align == Align::Center) return t.box.left + (t.box.width - advance) / 2;
    return t.box.left;
}

void draw(cairo_t* cr, const TextItem& t) {
    cairo_save(cr);
    if (t.clip) {
        cairo_rectangle(cr, t.box.left, t.box.top, t.box.width, t.box.height);
        cairo_clip(cr);
    }
    select_font(cr, t);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, t.text.c_str(), &extents);
    const double x = text_left(t, extents.x_advance);
    set_colour(cr, t.font.color);
    // cairo places text by its baseline, so the font's ascent is added to make the line's top meet
    // the top of the box.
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
    // The ellipse is a unit circle under a scaled matrix. The matrix is restored before the caller
    // strokes, which keeps the pen equally wide all round; the path itself survives the restore.
    cairo_save(cr);
    cairo_translate(cr, s.box.left + s.box.width / 2, s.box.top + s.box.height / 2);
    // A zero scale would make the matrix impossible to invert and put the context in an error
    // state, so a flat box gets a tiny radius instead.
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
        // Filling consumed the path, so it is built again. The outline comes second so that the
        // fill does not cover its inner half.
        shape_path(cr, s);
        set_colour(cr, s.pen);
        cairo_set_line_width(cr, s.pen_width);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void draw(cairo_t* cr, const ImageItem& image) {
    std::optional<ui::Pixels> pixels = ui::decode_bmp(image.bitmap);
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
    // cairo requires a flush before the pixels are touched directly, and the mark_dirty call after
    // the loop so that it notices the change.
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
    // The scale follows the translation, so the box's corner stays in millimetres while the
    // picture is measured in pixels: 200 pixels in a 50 mm box give 0.25. Each axis has its own
    // factor, so the picture fills the box.
    cairo_scale(cr, image.box.width / pixels->width, image.box.height / pixels->height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    // The context holds its own reference to the surface as its source, so releasing ours here is
    // enough.
    cairo_surface_destroy(surface);
    cairo_restore(cr);
}

}  // namespace

// Items are drawn in list order, so a later one covers an earlier one.
void draw_page(cairo_t* cr, const Page& page) {
    for (const Item& item : page.items) std::visit([cr](const auto& it) { draw(cr, it); }, item);
}

double drawn_width(const TextItem& text) {
    // The one-pixel surface exists only because cairo needs a context to measure with; nothing is
    // drawn on it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    select_font(cr, text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.text.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extents.x_advance;
}

bool drawn_cut(const Page& page, const TextItem& text) {
    constexpr double kToleranceMm = 0.05;
    const double width = drawn_width(text);
    const double left = text_left(text, width);
    if (text.clip && (left < text.box.left - kToleranceMm || left + width > text.box.right() + kToleranceMm))
        return true;
    // Unclipped text may leave its box freely, so only the paper's left and right edges count for
    // it.
    return left < -kToleranceMm || left + width > page.width + kToleranceMm;
}

std::vector<std::string> wrap_to_width(const std::string& text, const PrintFont& font, double width_mm) {
    std::vector<std::string> lines;
    TextItem probe;
    probe.font = font;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        // Leading, trailing and repeated blanks produce empty words, which are dropped, so words
        // in a line are joined by a single blank.
        if (word.empty()) continue;
        probe.text = line.empty() ? word : line + " " + word;
        // The first word of a line is accepted without regard to its width, which lets an overlong
        // word through and keeps empty lines out.
        if (!line.empty() && drawn_width(probe) > width_mm) {
            lines.push_back(line);
            line = word;
        } else {
            line = probe.text;
        }
    }
    // An empty or all-blank text still yields one empty line, so the result is never empty.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace report
