#pragma once
// The pixels of a Windows bitmap, for drawing it: uncompressed 1, 4, 8, 24 and 32 bits per
// pixel with a header of 40 bytes or more. Other kinds are not drawn (the caller draws a
// placeholder). Beside the bitmap (Graphics.h), below the two that draw bitmaps: the reports'
// pages and the display's pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // top row first, 0xAARRGGBB, opaque
};

std::optional<Pixels> decode_bmp(const std::string& bytes);

}  // namespace ui
