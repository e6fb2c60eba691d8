#include "platform/ui/DateEdit.h"

#include "platform/core/SysUtils.h"

TDateTime TCustomDateEdit::Date() const {
    std::string text = Trim(Text());
    return text.empty() ? 0 : StrToDate(text);
}

void TCustomDateEdit::SetDate(TDateTime date) { SetText(date == 0 ? std::string() : DateToStr(date)); }
