/*
 * Records drawing calls in two lists, filled areas and pictures, kept in drawing order; the
 * lookups search them backwards, so a later drawing hides an earlier one.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/ExtCtrls.h"

void TCanvas::FillRect(const TRect& rect) { cells_.push_back({rect, Font, Brush.Color, {}}); }

void TCanvas::TextRect(const TRect& rect, int /*X*/, int /*Y*/, const std::string& text) {
    // The font and brush colour are copied into the cell, so changing them afterwards leaves
    // recorded cells as they were.
    cells_.push_back({rect, Font, Brush.Color, text});
}

void TCanvas::Draw(int X, int Y, const TImage* image) {
    pictures_.push_back({{X, Y}, image, image ? image->Bitmap() : nullptr});
}

void TCanvas::Draw(int X, int Y, const TBitmap* bitmap) { pictures_.push_back({{X, Y}, nullptr, bitmap}); }

const TCanvas::Cell* TCanvas::CellAt(TPoint p) const {
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (it->Rect.Contains(p)) return &*it;
    return nullptr;
}

// Only the corner counts: a picture drawn at (10, 5) is not found at (11, 5).
const TCanvas::Picture* TCanvas::PictureAt(TPoint p) const {
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it)
        if (it->At.X == p.X && it->At.Y == p.Y) return &*it;
    return nullptr;
}

void TCanvas::Clear() {
    cells_.clear();
    pictures_.clear();
}
