#pragma once
// The speed button: a flat, non-windowed tool button.
#include "platform/ui/Controls.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
    bool Flat = false;
    bool Down = false;
    int GroupIndex = 0;
};
