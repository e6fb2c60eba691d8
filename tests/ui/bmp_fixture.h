#pragma once
// A small Windows bitmap (24 bits per pixel, bottom row first, rows padded to 4 bytes), as a
// blob of a picture holds it.
#include <cstdint>
#include <functional>
#include <string>

inline std::string bmp24(int width, int height, const std::function<uint32_t(int x, int y)>& rgb) {
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string b(size, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = rgb(x, y);  // 0xRRGGBB, y from the top
            const size_t at = 54 + static_cast<size_t>((height - 1 - y) * row + x * 3);
            b[at] = static_cast<char>(c & 0xff);
            b[at + 1] = static_cast<char>(c >> 8 & 0xff);
            b[at + 2] = static_cast<char>(c >> 16 & 0xff);
        }
    return b;
}
