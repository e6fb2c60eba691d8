#pragma once
// Panels, bevels and images.
#include <memory>

#include "platform/ui/Controls.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner) : TWinControl(AOwner) { TabStop = false; }
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner) : TGraphicControl(AOwner) {}
    // The picture's bitmap (nullptr: empty). Assigning takes ownership.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(std::unique_ptr<TBitmap> bitmap) { bitmap_ = std::move(bitmap); }
    bool Stretch = false;
    bool Transparent = false;

private:
    std::unique_ptr<TBitmap> bitmap_;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A line or frame drawn on the screen: nothing a person acts on.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};
