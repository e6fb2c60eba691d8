/*
 * Converts between text and date on each call, holding no date of its own.
 */
#include "platform/ui/DateEdit.h"

#include "platform/core/SysUtils.h"
#include "platform/ui/field_text.h"

TDateTime TCustomDateEdit::Date() const {
    // Trimming makes a text of blanks count as empty.
    std::string text = Trim(Text());
    return text.empty() ? 0 : StrToDate(text);
}

void TCustomDateEdit::SetDate(TDateTime date) { SetText(date == 0 ? std::string() : DateToStr(date)); }

void TCustomDateEdit::DefaultKeyPress(char ch) {
    if (!ui::date_mask_key(*this, ch)) TCustomMaskEdit::DefaultKeyPress(ch);
}
