#pragma once
// A control that shows one page of a document at a zoom (a report's viewer), as the display
// reads it: the page shown and the box around it, the page's picture, and the size of the box
// the browser gives it. The control implements this beside being a control and the display
// finds it by its type, so the display draws a report's pages knowing no report type.
#include <optional>
#include <string>

#include "platform/ui/Graphics.h"

namespace ui::display {

class PagePictureSource {
public:
    // In screen units.
    struct View {
        int pages = 0;
        int page = 0;  // 1-based; 0 while there is no page
        std::string status;
        int box_width = 0, box_height = 0;
        int dead_space = 0;  // around the page, inside the box
        TColor page_color = clWindow;
        int scroll_left = 0, scroll_top = 0;
        // The page shown, at the zoom (0 x 0 while there is none).
        bool shows_page = false;
        int width = 0, height = 0;
        // The document and the number of its generation, which no other generation of any
        // source had: a picture that names them is never another document's or an older one's.
        std::string document;
        long long generation = 0;
    };

    virtual ~PagePictureSource() = default;
    virtual View page_view() const = 0;
    // The page shown, drawn at the zoom, as PNG; nullopt while there is none. Throws when the
    // page cannot be drawn.
    virtual std::optional<std::string> page_png() const = 0;
    // The box the browser gives the page: a zoom that fits the page follows it.
    virtual void set_page_box(int width, int height) = 0;
};

}  // namespace ui::display
