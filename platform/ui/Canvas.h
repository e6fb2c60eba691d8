#pragma once
// The canvas a control draws on. Nothing reaches a screen: the canvas records what was drawn
// (each text cell with its font and brush colour, each picture at its point), so what a
// drawing handler chose can be read back.
#include <string>
#include <vector>

#include "platform/ui/Graphics.h"

class TImage;

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // The right and bottom edges are outside, as on the screen.
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
};

struct TBrush {
    TColor Color = clWindow;
};

class TCanvas {
public:
    TFont Font;
    TBrush Brush;

    // An area painted in the brush's colour.
    void FillRect(const TRect& rect);
    // The area filled with the brush, then the text written at (X, Y) in the font.
    void TextRect(const TRect& rect, int X, int Y, const std::string& text);
    // A picture with its upper left corner at (X, Y): the image's bitmap (none when empty).
    void Draw(int X, int Y, const TImage* image);
    void Draw(int X, int Y, const TBitmap* bitmap);

    // What was drawn, in order.
    struct Cell {
        TRect Rect;
        TFont Font;        // the font the text was written in
        TColor Brush;      // the colour the area was filled with
        std::string Text;  // empty for a plain fill
    };
    struct Picture {
        TPoint At;
        const TImage* Image;  // nullptr when a bare bitmap was drawn
        const TBitmap* Bitmap;
    };
    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    // The last area drawn over the point, or nullptr.
    const Cell* CellAt(TPoint p) const;
    // The last picture drawn at exactly that point, or nullptr.
    const Picture* PictureAt(TPoint p) const;
    // A new painting starts: what was recorded is forgotten.
    void Clear();

private:
    std::vector<Cell> cells_;
    std::vector<Picture> pictures_;
};
