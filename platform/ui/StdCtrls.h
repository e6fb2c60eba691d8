#pragma once
// Labels, buttons, edits and memos.
#include "platform/core/Classes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ModalResult.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}
    bool AutoSize = true;
    bool Transparent = false;
    TAlignment Alignment = taLeftJustify;
    TWinControl* FocusControl = nullptr;
};

// A push button. A click sets its form's ModalResult to the button's ModalResult (when not
// mrNone), then fires OnClick. Default: Enter on the form clicks it; Cancel: Esc does.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner) : TWinControl(AOwner) {}
    TModalResult ModalResult = mrNone;
    bool Default = false;
    bool Cancel = false;

protected:
    void DoClick() override;
};

// An edit keeps a caret and a selection, counted in characters of its text. Text set from
// outside puts the caret at its end; typing replaces the selection, or goes in at the caret.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) { Color = clWindow; }
    virtual std::string Text() const { return text_; }
    // Sets the text and fires OnChange when it changed; the caret goes to the end.
    virtual void SetText(const std::string& text);
    bool ReadOnly = false;
    int MaxLength = 0;  // 0: no limit
    TNotifyEvent OnChange;
    // A text arriving at once (pasted, or a line typed on the terminal), before it is typed as
    // keys: the handler may change it (ui::paste_text).
    std::function<void(TObject* Sender, std::string& Text)> OnPaste;
    // A printable character replaces the selection; Backspace takes the selection away, or the
    // character before the caret.
    void DefaultKeyPress(char ch) override;

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int value);  // the selection becomes empty
    void SetSelLength(int value);
    void SelectAll();
    std::string SelText() const;
    // Puts the text in place of the selection (as much as MaxLength leaves room for); the caret
    // follows what was put in.
    void SetSelText(const std::string& text);

protected:
    void Change();

private:
    std::string text_;
    int sel_start_ = -1;  // -1: the caret stays at the end, whatever the text becomes
    int sel_length_ = 0;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

// A memo keeps its text as Lines; its own Text is the lines joined by CR LF, with no line end
// after the last (Lines.Text ends every line).
class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool WantsReturn() const override { return WantReturns; }
    bool MultiLine() const override { return true; }
    void DefaultKeyPress(char ch) override;

    TStrings Lines;
    bool WantReturns = true;
    bool WordWrap = true;
};

class TMemo : public TCustomMemo {
public:
    using TCustomMemo::TCustomMemo;
};
