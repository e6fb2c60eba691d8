/*
 * Answers queries on finished pages and converts the platform's bitmaps, fonts and colours into
 * the values the page model stores.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace report {

std::vector<std::string> Page::texts() const {
    std::vector<std::string> out;
    for (const Item& item : items)
        if (const auto* text = std::get_if<TextItem>(&item)) out.push_back(text->text);
    return out;
}

int Page::count_lines() const {
    int n = 0;
    for (const Item& item : items) n += std::holds_alternative<LineItem>(item) ? 1 : 0;
    return n;
}

int Page::count_images() const {
    int n = 0;
    for (const Item& item : items) n += std::holds_alternative<ImageItem>(item) ? 1 : 0;
    return n;
}

ImageItem picture_in(Box box, const TBitmap& bitmap, bool stretch) {
    // Without stretching, each side of the box shrinks on its own to the bitmap's size in
    // millimetres and never grows; a larger bitmap keeps the box as it is.
    if (!stretch) {
        box.width = std::min(box.width, screen_to_mm(bitmap.Width()));
        box.height = std::min(box.height, screen_to_mm(bitmap.Height()));
    }
    return ImageItem{box, bitmap.bytes(), bitmap.Width(), bitmap.Height()};
}

const Page& Document::page(int number) const {
    // Numbers start at 1, so an empty document refuses every number.
    if (number < 1 || number > page_count())
        throw EListError("Page " + IntToStr(number) + " out of range (1.." +
                         IntToStr(page_count()) + ")");
    return pages[static_cast<size_t>(number - 1)];
}

PrintFont print_font(const TFont& font) {
    return {font.Name, static_cast<double>(font.Size), (font.Style & fsBold) != 0,
            (font.Style & fsItalic) != 0, font.Color};
}

unsigned rgb_of(TColor color) {
    auto value = static_cast<unsigned>(color);
    // A top byte of FF marks a system colour whose index is in the low byte: 0xFF00000F gives
    // F0F0F0. Indexes not listed become mid grey.
    if ((value & 0xFF000000u) == 0xFF000000u) {
        switch (value & 0xFFu) {
            case 0x05: return 0xFFFFFF;  // window
            case 0x0F: return 0xF0F0F0;  // button face
            case 0x04: return 0xF0F0F0;  // menu
            case 0x08: return 0x000000;  // window text
            default: return 0x808080;
        }
    }
    // The platform keeps colours as 0x00BBGGRR.
    unsigned r = value & 0xFFu, g = (value >> 8) & 0xFFu, b = (value >> 16) & 0xFFu;
    // Red and blue change places: 0x00FF0000, blue in the platform's order, returns 0x0000FF.
    return r << 16 | g << 8 | b;
}

}  // namespace report
