/*
 * Copies a text byte by byte and writes control bytes as two-digit hex escapes; bytes from 0x80
 * up, as in UTF-8 letters, pass unchanged.
 */
#include "platform/core/VisibleText.h"

namespace core {

std::string visible_text(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Unsigned, or where char is signed a byte from 0x80 up would be negative and count as
        // below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string quoted_value(std::string_view value) { return "'" + visible_text(value) + "'"; }

}  // namespace core
