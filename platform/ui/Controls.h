#pragma once
// Controls of a headless screen: a tree of named controls (Parent / Controls) with their
// captions, enabled and visible states and events. Nothing is painted. Events are
// std::function members that the form's constructor binds to its handlers.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

class TWinControl;
class TForm;
class TPopupMenu;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value) { enabled_ = value; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value) { visible_ = value; }
    // Visible and enabled up through its parents: a person can reach it.
    bool Reachable() const;

    // Windowed controls can take the focus; graphic ones (labels, speed buttons) cannot.
    virtual bool Windowed() const { return false; }

    // The form the control sits on: up the parents, or up the owners for a control not
    // placed on a parent.
    TForm* GetParentForm() const;

    // Fires OnClick (as the platform: also when disabled). Run through the application's
    // dispatch, so that, from a person's click, an error reaches the exception handler.
    virtual void Click();

    std::string Caption;
    std::string Hint;
    bool ShowHint = false;
    TColor Color = clBtnFace;
    TFont Font;
    TCursor Cursor = crDefault;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TPopupMenu* PopupMenu = nullptr;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    // The click itself, inside the dispatch.
    virtual void DoClick();

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
};

// A control that can hold the focus and other controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    bool Windowed() const override { return true; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;  // EListError outside the list
    const std::vector<TControl*>& controls() const { return controls_; }

    bool CanFocus() const;
    bool Focused() const;
    // Makes it its form's active control (OnExit of the old one, OnEnter of this one).
    // EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
    void SetFocus();

    bool TabStop = true;
    int TabOrder = 0;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Whether Enter is the control's own key (a memo's new line) rather than the dialog's.
    virtual bool WantsReturn() const { return false; }
    // Whether the control is an edit of several lines (a memo): Enter is its own key there.
    virtual bool MultiLine() const { return false; }
    // Focus arriving and leaving, run by the form: the control's own work (a data-aware edit
    // hands its text to its field on leaving), then OnEnter / OnExit.
    virtual void DoEnter() {
        if (OnEnter) OnEnter(this);
    }
    virtual void DoExit() {
        if (OnExit) OnExit(this);
    }
    // The control's own handling of a character that survived OnKeyPress (typing).
    virtual void DefaultKeyPress(char /*ch*/) {}
    // The control's own handling of a key that survived OnKeyDown (a grid's arrows); set
    // Key to 0 when it used the key.
    virtual void DefaultKeyDown(Word& /*Key*/, TShiftState /*Shift*/) {}

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

// Non-windowed controls.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

namespace ui {
// A person's click: the control must be visible and enabled (EInvalidOperation naming the
// control otherwise), then Click().
void click(TControl& control);
}  // namespace ui
