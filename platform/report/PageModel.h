#pragma once
// The page model that every report renders into, and that the text and PDF renderings read.
// A page is a list of placed items in millimetres from the page's top-left corner. Reports
// lay out in their own units (band reports in screen units, pipeline reports in millimetres)
// and convert when they place an item.
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Graphics.h"

namespace report {

// Screen units: the platform's pixel, 96 to the inch. Band and printable sizes of band
// reports are in these units, as on the designer's form.
constexpr double kScreenUnitsPerInch = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr double screen_to_mm(double units) { return units * kMmPerInch / kScreenUnitsPerInch; }
constexpr double mm_to_screen(double mm) { return mm * kScreenUnitsPerInch / kMmPerInch; }

// A4 in millimetres, portrait.
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;

enum class Align { Left, Right, Center };

struct PrintFont {
    std::string name = "Arial";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    TColor color = clBlack;
};

struct Box {
    double left = 0, top = 0, width = 0, height = 0;  // mm
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// One line of text inside its box. `clip`: the text is cut at the box (a printable of fixed
// size); otherwise it may run past the box's edge.
struct TextItem {
    Box box;
    std::string text;
    Align align = Align::Left;
    PrintFont font;
    bool clip = false;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mm
    double pen_width = 0.25;                 // mm
    TColor color = clBlack;
};

// A rectangle or ellipse: a band's background colour, or a shape printable.
struct ShapeItem {
    enum class Kind { Rectangle, Ellipse };
    Kind kind = Kind::Rectangle;
    Box box;
    bool filled = false;
    TColor fill = clWhite;
    bool outlined = true;
    TColor pen = clBlack;
    double pen_width = 0.25;  // mm
};

// A bitmap (the bytes of a Windows bitmap) drawn into its box.
struct ImageItem {
    Box box;
    std::string bitmap;  // the bitmap's bytes
    int pixel_width = 0, pixel_height = 0;
};

// A picture placed in its box: at its own size (never past the box) unless stretched to fill it.
ImageItem picture_in(Box box, const TBitmap& bitmap, bool stretch);

using Item = std::variant<TextItem, LineItem, ShapeItem, ImageItem>;

struct Page {
    double width = kA4WidthMm, height = kA4HeightMm;  // mm
    std::vector<Item> items;

    // The texts of the page's text items, in the order they were placed.
    std::vector<std::string> texts() const;
    int count_lines() const;   // line items
    int count_images() const;  // image items
};

struct Document {
    std::string title;
    std::vector<Page> pages;
    int page_count() const { return static_cast<int>(pages.size()); }
    // EListError "Page n out of range (1..N)" outside 1..page_count().
    const Page& page(int number) const;
};

// The font that a new report starts with: Arial 10 pt, black.
inline TFont default_font() { return TFont{"Arial", 10, clBlack, 0}; }

// The page model's font of a platform font.
PrintFont print_font(const TFont& font);

// An RGB colour (0xRRGGBB) of a platform colour; system colours take their usual values.
unsigned rgb_of(TColor color);

}  // namespace report
