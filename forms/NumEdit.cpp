/*
 * Keeps a number as plain edit text and works the value out from that text each time it is asked
 * for, so no separate numeric copy can fall out of step. A typed character enters through
 * DefaultKeyPress, where each rule may rewrite the key, edit the text or use the key up, and what
 * remains reaches Type. Gaining the focus rewrites the text in fixed notation and selects it;
 * losing it runs the range check. The decimal separator is read from the format settings at each
 * use.
 */
#include "forms/NumEdit.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;
constexpr char kBackspace = '\b';

char decimal_separator() { return FormatSettings().DecimalSeparator; }

}  // namespace

TNumEdit::TNumEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// Digits and the first separator are copied behind a leading "0", so that empty text or ",5" still
// parses; other characters are skipped. With ',' as the separator "-1.234,5" becomes "01234,5",
// and the minus is put back from the first character, giving -1234.5.
double TNumEdit::TextToValue(const std::string& text) const {
    const char sep = decimal_separator();
    std::string t = "0";
    bool separator_seen = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            t += c;
        } else if (c == sep && !separator_seen) {
            t += c;
            separator_seen = true;
        }
    }
    if (t.back() == sep) t.pop_back();  // "12," is 12 while its decimals are being typed
    double v = 0;
    if (!TryStrToFloat(t, v)) return 0;
    if (t != "0" && !text.empty() && text[0] == '-') v = -v;
    return v == 0 ? 0.0 : v;  // "-0" is plain zero
}

double TNumEdit::Value() const {
    const std::string text = Text();
    // Without this test a placeholder such as "NumEdit1" would read as 1, from the digit in it.
    if (!Name.empty() && text == Name) return 0;
    return TextToValue(text);
}

std::string TNumEdit::FixedText(double value) const { return FloatToStrFixed(value, FDecimals); }

void TNumEdit::SetValue(double value) {
    SetText(FixedText(value));
    if (Focused()) SelectAll();
    Invalidate();
}

void TNumEdit::SetDecimals(std::uint8_t value) {
    // The value has to be read before the text is rewritten. Lowering the count loses digits for
    // good: 12.34 set to 0 decimals leaves "12", and going back to 2 gives 12.00.
    const double current = Value();
    FDecimals = value;
    SetValue(current);
}

void TNumEdit::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    if (Focused()) SelectAll();
    Invalidate();
}

void TNumEdit::SetShowSeparator(bool value) {
    if (value == FShowSeparator) return;
    FShowSeparator = value;
    Invalidate();
}

// Empty text counts as all selected, because both strings are then empty.
bool TNumEdit::AllSelected() const { return SelText() == Text(); }

bool TNumEdit::Negative() const { return Value() < 0; }

std::string TNumEdit::DisplayText() const {
    if (Focused()) return Text();
    const double v = Value();
    if (v == 0 && !Name.empty() && Text() == Name) return Name;
    return FloatToStrFixed(v, FDecimals, FShowSeparator);
}

void TNumEdit::Click() {
    if (!Focused()) SelectAll();
    TCustomEdit::Click();
}

void TNumEdit::DoEnter() {
    SetText(FixedText(Value()));
    TCustomEdit::DoEnter();
    SelectAll();
}

void TNumEdit::DoExit() {
    // Abort throws, so neither the repaint nor the inherited exit runs after a failed check.
    if (!CheckRange()) Abort();  // the form keeps the focus here
    Invalidate();
    TCustomEdit::DoExit();
}

bool TNumEdit::CheckRange() {
    // Both limits at 0 mean that there is no range. Otherwise the limits belong to the range: with
    // 1 and 10, 10 passes and 0 is refused.
    if (MaxValue == 0 && MinValue == 0) return true;
    const double v = Value();
    if (MinValue <= v && v <= MaxValue) return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        Beep();
    SelectAll();
    return false;
}

void TNumEdit::FilterKey(char& key) {
    const char sep = decimal_separator();
    // Either key stands for the separator in force. This comes before the test below, which would
    // refuse '.' where ',' is the separator.
    if (key == ',' || key == '.') key = sep;
    const bool accepted = (key >= '0' && key <= '9') || key == '-' || key == sep || key == kBackspace ||
                          key == kCtrlC || key == kCtrlV || key == kCtrlX;
    bool refused = !accepted;
    // Nothing may be typed in front of the minus sign.
    if (!refused && key != '-' && Negative() && SelStart() == 0 && SelLength() == 0) refused = true;
    if (!refused && key == sep && FDecimals == 0) refused = true;
    if (refused) {
        Beep();
        key = 0;
    }
}

// A value is negative only when the first character is '-', so substr(1) removes just the sign.
// The caret moves with its digit: "12" with the caret at 1 becomes "-12" with the caret at 2. At
// zero the key is dropped and the text stays.
void TNumEdit::ToggleSign(char& key) {
    if (AllSelected()) return;  // typed over the selection
    const double v = Value();
    const int caret = SelStart();
    if (v > 0) {
        SetText("-" + Text());
        SetSelStart(caret + 1);
    } else if (v < 0) {
        SetText(Text().substr(1));
        SetSelStart(std::max(caret - 1, 0));
    }
    key = 0;
}

// When the text already has a separator, the key only moves the caret behind it. Otherwise the
// tail is cut first so that no more than FDecimals digits follow the new separator: with 2
// decimals, "12345" with the caret at 1 becomes "123", and typing then makes it "1,23".
void TNumEdit::HandleDecimalSeparator(char& key) {
    const std::string text = Text();
    const auto at = text.find(decimal_separator());
    if (at != std::string::npos && !AllSelected()) {
        SetSelStart(static_cast<int>(at) + 1);
        key = 0;
        return;
    }
    if (!AllSelected() && static_cast<int>(text.size()) - SelStart() > FDecimals) {
        const int caret = SelStart();
        SetText(text.substr(0, caret + FDecimals));
        SetSelStart(caret);
    }
}

void TNumEdit::LimitDecimals(char& key) {
    // Editing keys never count as a digit typed after the separator.
    if (key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX) return;
    const std::string text = Text();
    const auto at = text.find(decimal_separator());
    if (at == std::string::npos || SelLength() != 0 || SelStart() <= static_cast<int>(at)) return;
    // With 2 decimals already there, typing 5 right after the separator of "1,23" first shortens
    // the text to "1,2" and ends as "1,52". With the caret at the very end no digit can give way,
    // so the key is refused.
    const int after = static_cast<int>(text.size() - at - 1);
    if (after < FDecimals) return;
    if (SelStart() < static_cast<int>(text.size())) {
        const int caret = SelStart();
        SetText(text.substr(0, text.size() - 1));  // the typed digit takes the last one's place
        SetSelStart(caret);
    } else {
        Beep();
        key = 0;
    }
}

void TNumEdit::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    // A step that sets key to 0 has used it up, and the later steps are passed over. FilterKey
    // goes first because the others compare with the separator it puts in place of ',' or '.'.
    char key = ch;
    FilterKey(key);
    if (key == '-') ToggleSign(key);
    if (key != 0 && key == decimal_separator()) HandleDecimalSeparator(key);
    if (key != 0) LimitDecimals(key);
    if (key != 0) Type(key);
}

// The edit's own handling of a key that passed the number rules.
void TNumEdit::Type(char key) {
    switch (key) {
    case kCtrlC:
        if (SelLength() > 0) Clipboard()->SetAsText(SelText());
        return;
    case kCtrlX:
        if (SelLength() > 0) {
            Clipboard()->SetAsText(SelText());
            SetSelText("");
        }
        return;
    case kCtrlV:
        SetSelText(Clipboard()->AsText());
        return;
    case kBackspace:
        // With nothing selected, the character before the caret is selected so that the same empty
        // replacement deletes it.
        if (SelLength() == 0 && SelStart() > 0) {
            const int before = SelStart() - 1;
            SetSelStart(before);
            SetSelLength(1);
        }
        SetSelText("");
        return;
    default:
        SetSelText(std::string(1, key));
    }
}

void TNumEdit::DefaultKeyDown(Word& Key, TShiftState Shift) {
    if (Shift != ssNone) return;
    const int length = static_cast<int>(Text().size());
    switch (Key) {
    // With a selection, Left and Right only collapse it, to its start or its end, instead of
    // moving one character on.
    case VK_LEFT: SetSelStart(SelLength() > 0 ? SelStart() : SelStart() - 1); break;
    case VK_RIGHT: SetSelStart(SelLength() > 0 ? SelStart() + SelLength() : SelStart() + 1); break;
    case VK_HOME: SetSelStart(0); break;
    case VK_END: SetSelStart(length); break;
    case VK_DELETE:
        if (ReadOnly) return;
        if (SelLength() == 0 && SelStart() < length) SetSelLength(1);
        SetSelText("");
        break;
    default: return;
    }
    Key = 0;
}
