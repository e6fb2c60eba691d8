#include "platform/ui/Graphics.h"

#include <cstdint>

namespace {

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// A Windows bitmap: "BM", file header of 14 bytes, then an information header whose size
// tells its layout (12 bytes: 16-bit sizes; 40 bytes or more: 32-bit signed sizes, a negative
// height meaning top-down rows). The pixel data must start inside the bytes.
void TBitmap::LoadFromBytes(const std::string& bytes) {
    auto invalid = [] { throw EInvalidGraphic("Bitmap image is not valid"); };
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') invalid();
    uint32_t pixel_offset = le32(bytes, 10);
    uint32_t header_size = le32(bytes, 14);
    int width = 0, height = 0;
    if (header_size == 12) {
        width = le16(bytes, 18);
        height = le16(bytes, 20);
    } else if (header_size >= 40 && bytes.size() >= 14 + 40) {
        width = static_cast<int32_t>(le32(bytes, 18));
        height = static_cast<int32_t>(le32(bytes, 22));
        if (height < 0) height = -height;
    } else {
        invalid();
    }
    if (width <= 0 || height <= 0 || pixel_offset < 14 + header_size || pixel_offset > bytes.size())
        invalid();
    bytes_ = bytes;
    width_ = width;
    height_ = height;
}

namespace ui {

std::unique_ptr<TBitmap> bitmap_from_blob(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromBytes(bytes);
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
    return bitmap;
}

}  // namespace ui
