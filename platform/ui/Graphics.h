#pragma once
// Colours, cursors and the bitmap. A bitmap is loaded from bytes (a database blob): only a
// Windows bitmap is accepted; its size is read from its header, its pixels are kept as bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"

VESKA_EXCEPTION_CLASS(EInvalidGraphic, Exception);

using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
// System colours.
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clMenu = static_cast<TColor>(0xFF000004);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clHighlight = static_cast<TColor>(0xFF00000D);
constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000E);
constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crSQLWait = -17;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;  // an or of TFontStyle

struct TFont {
    std::string Name = "Tahoma";
    int Size = 8;
    TColor Color = clWindowText;
    TFontStyles Style = 0;
};

class TBitmap {
public:
    TBitmap() = default;
    // EInvalidGraphic "Bitmap image is not valid" when the bytes are not a Windows bitmap.
    void LoadFromBytes(const std::string& bytes);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return bytes_.empty(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
};

namespace ui {
// A new bitmap from a blob, or nullptr when the bytes are empty or not a Windows bitmap.
std::unique_ptr<TBitmap> bitmap_from_blob(const std::string& bytes);
}  // namespace ui
