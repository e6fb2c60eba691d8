#pragma once
// The date edit: an edit whose text is a date in the short date format ("" for none), typed
// in its dd/mm/yyyy mask (digits only; the separators come by themselves).
#include "platform/core/DateTime.h"
#include "platform/ui/Mask.h"

class TCustomDateEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    // 0 when the text is empty; EConvertError when it is not a date.
    TDateTime Date() const;
    void SetDate(TDateTime date);  // 0 empties the text
    void DefaultKeyPress(char ch) override;
};

class TDateEdit : public TCustomDateEdit {
public:
    using TCustomDateEdit::TCustomDateEdit;
};
