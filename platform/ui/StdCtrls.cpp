/*
 * Implements a button's click and the editing behind edits and memos. Positions are counted in
 * characters while the text is held as UTF-8 bytes, so a cut or an insertion first turns character
 * positions into byte offsets. The caret and selection code reaches the text through the virtual
 * Text and SetText, which lets a memo reuse it over its Lines. In an edit, a typed key goes to
 * SetSelText, then SetText, which fires OnChange through Change.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>

#include "platform/core/Encoding.h"
#include "platform/ui/Forms.h"

void TButton::DoClick() {
    // Set before the inherited click, so that an OnClick handler finds the result in place and can
    // still change it.
    if (ModalResult != mrNone)
        if (TForm* form = GetParentForm()) form->SetModalResult(ModalResult);
    TWinControl::DoClick();
}

namespace {

// Characters of UTF-8 text are counted by their first bytes.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int char_count(const std::string& s) {
    int n = 0;
    for (char c : s) n += continuation(c) ? 0 : 1;
    return n;
}

// The byte where character `chars` starts (the text's size past its last character).
size_t byte_offset(const std::string& s, int chars) {
    size_t i = 0;
    // In "éa", where é takes two bytes, character 1 starts at byte 2: byte 0 is counted, byte 1 is
    // skipped as a continuation, and at byte 2 the count has reached 1.
    for (int seen = 0; i < s.size(); ++i) {
        if (continuation(s[i])) continue;
        if (seen++ == chars) return i;
    }
    return s.size();
}

}  // namespace

void TCustomEdit::SetText(const std::string& text) {
    // Reset before the comparison, so setting the same text still moves the caret to the end
    // though OnChange does not fire.
    sel_start_ = -1;
    sel_length_ = 0;
    if (text == text_) return;
    text_ = text;
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

int TCustomEdit::SelStart() const {
    const int n = char_count(Text());
    // Clamped on each read, since a memo's Lines can shrink without touching the stored position.
    return sel_start_ < 0 ? n : std::min(sel_start_, n);
}

int TCustomEdit::SelLength() const {
    return std::clamp(sel_length_, 0, char_count(Text()) - SelStart());
}

void TCustomEdit::SetSelStart(int value) {
    const int n = char_count(Text());
    value = std::clamp(value, 0, n);
    sel_start_ = value == n ? -1 : value;
    sel_length_ = 0;
}

void TCustomEdit::SetSelLength(int value) {
    const int start = SelStart();
    sel_length_ = std::clamp(value, 0, char_count(Text()) - start);
    if (sel_length_ > 0) sel_start_ = start;
}

void TCustomEdit::SelectAll() {
    SetSelStart(0);
    SetSelLength(char_count(Text()));
}

std::string TCustomEdit::SelText() const {
    const std::string text = Text();
    const size_t from = byte_offset(text, SelStart());
    return text.substr(from, byte_offset(text, SelStart() + SelLength()) - from);
}

void TCustomEdit::SetSelText(const std::string& inserted) {
    std::string text = Text();
    const int start = SelStart(), length = SelLength();
    std::string put = inserted;
    if (MaxLength > 0) {
        // The selected characters are leaving, so their room counts: with MaxLength 10, 9
        // characters and 2 of them selected, 3 may go in.
        const int room = std::max(MaxLength - char_count(text) + length, 0);
        if (char_count(put) > room) put.resize(byte_offset(put, room));
    }
    const size_t from = byte_offset(text, start);
    text.replace(from, byte_offset(text, start + length) - from, put);
    SetText(text);
    // Must come after SetText, which in an edit leaves the caret at the end; an OnChange handler
    // therefore runs before the caret is in its final place.
    SetSelStart(start + char_count(put));
}

void TCustomEdit::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    if (ch == '\b') {
        if (SelLength() == 0) {
            if (SelStart() == 0) return;
            const int before = SelStart() - 1;
            // With no selection, the character before the caret is selected first, so both cases
            // share one removal, of a whole character however many bytes it has.
            SetSelStart(before);
            SetSelLength(1);
        }
        SetSelText("");
        return;
    }
    if (static_cast<unsigned char>(ch) < ' ') return;
    SetSelText(std::string(1, ch));
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
    Lines.OnChange = [this] { Change(); };
}

std::string TCustomMemo::Text() const {
    std::string text;
    for (int i = 0; i < Lines.Count(); ++i) {
        if (i > 0) text += "\r\n";
        text += Lines[i];
    }
    return text;
}

void TCustomMemo::SetText(const std::string& text) { Lines.SetText(text); }

void TCustomMemo::DefaultKeyPress(char ch) {
    if (ReadOnly) return;
    // MaxLength counts the line breaks too; a text already longer stays as it is.
    auto room_for = [this](int chars) { return MaxLength <= 0 || char_count(Text()) + chars <= MaxLength; };
    // A selection is replaced by what is typed (a backspace takes it away), as in an edit; the
    // text never grows by it, so the limit holds.
    if (SelLength() > 0 && (ch == '\b' || static_cast<unsigned char>(ch) >= ' ')) {
        SetSelText(ch == '\b' ? std::string() : std::string(1, ch));
        return;
    }
    if (ch == '\r') {
        if (WantReturns && room_for(2)) Lines.Add("");
        return;
    }
    // With no selection, keys act on the end of the last line, so a memo without lines first gets
    // one to work on.
    if (Lines.Count() == 0) Lines.Add("");
    std::string last = Lines[Lines.Count() - 1];
    if (ch == '\b') {
        std::u32string chars = core::utf8_decode(last);
        if (!chars.empty()) chars.pop_back();
        Lines.SetString(Lines.Count() - 1, core::utf8_encode(chars));
        return;
    }
    if (static_cast<unsigned char>(ch) < ' ' || !room_for(1)) return;
    Lines.SetString(Lines.Count() - 1, last + ch);
}
