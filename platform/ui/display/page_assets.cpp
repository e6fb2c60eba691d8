#include "platform/ui/display/page_assets.h"

namespace ui::display {

std::string page_html(const std::string& token) {
    // The token is hexadecimal: it goes into the markup as it is. The page sends it in the
    // header of its own requests; what the browser fetches by itself carries the cookie.
    return "<!doctype html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>Veska</title>"
           "<meta name=\"veska-token\" content=\"" + token + "\">"
           "<link rel=\"stylesheet\" href=\"display.css\"></head>"
           "<body><main id=\"display\"></main><footer id=\"status\" role=\"status\"></footer>"
           "<script src=\"display.js\"></script></body></html>\n";
}

}  // namespace ui::display
