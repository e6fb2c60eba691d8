#pragma once
// Panels and images.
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
