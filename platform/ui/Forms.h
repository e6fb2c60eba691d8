#pragma once
// TForm: a headless window. Show() makes it visible and returns; ShowModal() hands it to the
// Interaction seam until it closes with a ModalResult. Events (OnCreate, OnShow, OnActivate,
// OnClose, OnDestroy, key events) run through the application's dispatch, so an error in a
// handler reaches the exception handler and the silent abort is dropped.
#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalResult.h"

class TApplication;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void AfterConstruction() override;   // OnCreate
    void BeforeDestruction() override;   // OnDestroy

    // Visible: Show(); invisible: Hide().
    void SetVisible(bool value) override;
    void Show();
    void Hide();
    // EInvalidOperation "Cannot make a visible window modal" when already visible.
    TModalResult ShowModal();
    // Modal: sets ModalResult to mrCancel (the modal loop then closes it). Otherwise asks
    // OnCloseQuery, runs OnClose with caHide and does what the action says.
    void Close();
    // Frees the form once the current event has ended.
    void Release();

    TModalResult ModalResult() const { return modal_result_; }
    void SetModalResult(TModalResult value) { modal_result_ = value; }
    bool Modal() const { return modal_; }
    bool Active() const;

    TWinControl* ActiveControl() const { return active_control_; }
    // Moves the focus (OnExit of the old control, OnEnter of the new one); nullptr takes it
    // away. An error of OnExit keeps the focus where it was. A control that cannot be focused
    // raises EInvalidOperation while the form shows.
    void SetActiveControl(TWinControl* control);
    // The next control in tab order that can take the focus (wrapping), as Tab does.
    void SelectNext(TWinControl* current, bool forward = true);

    bool KeyPreview = false;
    TPosition Position = poDesigned;
    TFormBorderStyle BorderStyle = bsSizeable;
    TMainMenu* Menu = nullptr;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;

    // The application the form belongs to: up the owners, else the one current when the
    // form was created or shown.
    TApplication* Application() const;
    // The application that tracks the form (nullptr until created or shown under one).
    TApplication* TrackedApplication() const { return app_; }

    // Used by the application: activation and deactivation.
    void Activated();
    void Deactivated();
    void ControlDestroyed(TWinControl* control);

private:
    bool CloseQuery();
    void CloseModal();
    void DoShowEvent(TNotifyEvent& event);

    TModalResult modal_result_ = mrNone;
    bool modal_ = false;
    bool showing_ = false;
    TWinControl* active_control_ = nullptr;
    // While a control's exit runs: that control, and where its handler sent the focus, if it did.
    TWinControl* exiting_ = nullptr;
    bool focus_chosen_ = false;
    TWinControl* focus_choice_ = nullptr;
    TApplication* app_ = nullptr;  // the application that tracks the form
    friend class TApplication;
};

namespace ui {

// A key pressed by the person on the form's focused control: popup-menu shortcuts from the
// focused control up to the form (and the main menu), Enter/Esc on the Default/Cancel button,
// OnKeyDown (the form's first with KeyPreview), then the character's OnKeyPress (the form's
// first with KeyPreview; Key := 0 swallows it) and the control's own typing.
void press_key(TForm& form, Word key, TShiftState shift = ssNone);
// Types the characters one by one on the focused control.
void type_text(TForm& form, const std::string& text);
// A text arriving at once on the focused control (a paste, a line typed on the terminal): the
// edit's OnPaste sees it first, then what it leaves is typed as keys.
void paste_text(TForm& form, const std::string& text);

}  // namespace ui
