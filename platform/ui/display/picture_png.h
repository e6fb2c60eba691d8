#pragma once
// Pictures in the page: a control's bitmap (the BMP of a blob) encoded as PNG, which every
// browser draws. The BMP kinds are those the platform's pictures draw (uncompressed 1, 4, 8,
// 24 and 32 bits per pixel); the PNG is written by cairo, which the platform already uses
// for its PDF renderings.
#include <optional>
#include <string>

#include "platform/ui/display/page_picture_source.h"

class TBitmap;
class TForm;

namespace ui::display {

// The PNG of a Windows bitmap; nullopt when its kind cannot be drawn.
std::optional<std::string> bmp_to_png(const std::string& bmp);

// Changes with the bitmap's bytes: the page asks for the picture again when it changes.
std::string picture_version(const TBitmap& bitmap);

// Names the page's document, its generation, page and zoom: another document's page, a new
// generation of the same one, another page or zoom all have another address, and the page
// asks for the picture again.
std::string page_picture_version(const PagePictureSource::View& view);

// The PNG of the picture of the image `control` (its path on the form), or of the page a
// page picture source (a report's viewer) shows, at its zoom; nullopt when the form has no
// such image or source, it shows no picture or the picture cannot be drawn.
std::optional<std::string> control_picture(const TForm& form, const std::string& control);

}  // namespace ui::display
