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

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) { Color = clWindow; }
    virtual std::string Text() const { return text_; }
    // Sets the text and fires OnChange when it changed.
    virtual void SetText(const std::string& text);
    bool ReadOnly = false;
    int MaxLength = 0;  // 0: no limit
    TNotifyEvent OnChange;
    void DefaultKeyPress(char ch) override;

protected:
    void Change();

private:
    std::string text_;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

// A memo keeps its text as Lines; Text is the lines joined by CR LF.
class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    std::string Text() const override { return Lines.Text(); }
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
