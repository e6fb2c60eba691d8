#include "platform/ui/StdCtrls.h"

#include "platform/core/Encoding.h"
#include "platform/ui/Forms.h"

void TButton::DoClick() {
    if (ModalResult != mrNone)
        if (TForm* form = GetParentForm()) form->SetModalResult(ModalResult);
    TWinControl::DoClick();
}

void TCustomEdit::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// Typing: a printable character is appended, Backspace takes the last one away.
void TCustomEdit::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    std::string text = Text();
    if (ch == '\b') {
        std::u32string chars = core::utf8_decode(text);
        if (chars.empty()) return;
        chars.pop_back();
        SetText(core::utf8_encode(chars));
        return;
    }
    if (static_cast<unsigned char>(ch) < ' ') return;
    if (MaxLength > 0 && static_cast<int>(core::utf8_decode(text).size()) >= MaxLength) return;
    SetText(text + ch);
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
    Lines.OnChange = [this] { Change(); };
}

void TCustomMemo::SetText(const std::string& text) { Lines.SetText(text); }

void TCustomMemo::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    if (ch == '\r') {
        if (WantReturns) Lines.Add("");
        return;
    }
    if (Lines.Count() == 0) Lines.Add("");
    std::string last = Lines[Lines.Count() - 1];
    if (ch == '\b') {
        std::u32string chars = core::utf8_decode(last);
        if (!chars.empty()) chars.pop_back();
        Lines.SetString(Lines.Count() - 1, core::utf8_encode(chars));
        return;
    }
    if (static_cast<unsigned char>(ch) < ' ') return;
    Lines.SetString(Lines.Count() - 1, last + ch);
}
