/*
 * Turns the bytes of a bitmap file into opaque pixels, top row first. The header is checked first,
 * then the palette and the pixel data against the size of the input, and only then are rows
 * copied; a failed check gives nullopt, not a partial picture. Numbers are read through a helper
 * that checks no bounds, so those checks must stay ahead of the reads.
 */
#include "platform/ui/bmp_pixels.h"

namespace ui {

namespace {

// The lowest byte comes first: the bytes 10 20 30 (hex) give 0x302010.
uint32_t le(const std::string& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

std::optional<Pixels> decode_bmp(const std::string& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    uint32_t offset = le(b, 10, 4);
    uint32_t header = le(b, 14, 4);
    if (header < 40) return std::nullopt;
    auto width = static_cast<int32_t>(le(b, 18, 4));
    auto height = static_cast<int32_t>(le(b, 22, 4));
    uint32_t bpp = le(b, 28, 2);
    uint32_t compression = le(b, 30, 4);
    uint32_t colors = le(b, 46, 4);
    // A negative height marks rows stored from the top down.
    bool top_down = height < 0;
    if (top_down) height = -height;
    bool bitfields32 = compression == 3 && bpp == 32;
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return std::nullopt;
    if (compression != 0 && !bitfields32) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;

    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // A count of 0 means a full palette, 16 entries at 4 bits.
        uint32_t entries = colors ? colors : (1u << bpp);
        size_t at = 14 + header;
        if (entries > 256 || at + entries * 4 > b.size()) return std::nullopt;
        for (uint32_t i = 0; i < entries; ++i) palette.push_back(0xFF000000u | le(b, at + i * 4, 3));
    }
    // Rows are padded to 4 bytes: 3 pixels at 24 bits fill 9 bytes, and (72 + 31) / 32 * 4 gives
    // 12.
    size_t stride = ((static_cast<size_t>(bpp) * static_cast<size_t>(width) + 31) / 32) * 4;
    // The offset is compared first so that the subtraction cannot wrap.
    if (offset > b.size() || stride * static_cast<size_t>(height) > b.size() - offset)
        return std::nullopt;

    Pixels out;
    out.width = width;
    out.height = height;
    out.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        int source_row = top_down ? y : height - 1 - y;
        size_t row = offset + static_cast<size_t>(source_row) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (bpp >= 24) {
                pixel = 0xFF000000u | le(b, row + static_cast<size_t>(x) * (bpp / 8), 3);
            } else {
                size_t bit = static_cast<size_t>(x) * bpp;
                unsigned byte = static_cast<unsigned char>(b[row + bit / 8]);
                // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                pixel = index < palette.size() ? palette[index] : 0xFF000000u;
            }
            out.argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel;
        }
    }
    return out;
}

}  // namespace ui
