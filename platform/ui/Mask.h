#pragma once
// The masked edit. The mask is kept for the screens that read it; the headless edit takes the
// text as typed (the screens check their values themselves).
#include <string>

#include "platform/ui/StdCtrls.h"

class TCustomMaskEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    std::string EditMask;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};
