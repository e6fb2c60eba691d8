#include "platform/ui/Forms.h"

#include <algorithm>
#include <functional>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/StdCtrls.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    TControl::SetVisible(false);
    // A form without an owner still belongs to the plug-in that created it: its events run
    // under that plug-in's context.
    if (TApplication* app = ui::application_of(AOwner)) app->TrackForm(*this);
}

TForm::~TForm() {
    // The owned controls go while the form is still a form: they may reach it.
    DestroyComponents();
    if (app_) app_->FormDestroyed(*this);
}

void TForm::AfterConstruction() {
    ui::run_guarded(this, [this] {
        if (OnCreate) OnCreate(this);
    });
}

void TForm::BeforeDestruction() {
    ui::run_guarded(this, [this] {
        if (OnDestroy) OnDestroy(this);
    });
}

TApplication* TForm::Application() const {
    if (app_) return app_;
    return ui::application_of(this);
}

bool TForm::Active() const {
    TApplication* app = Application();
    return app && app->Screen().ActiveForm() == this;
}

void TForm::SetVisible(bool value) {
    if (value)
        Show();
    else
        Hide();
}

void TForm::DoShowEvent(TNotifyEvent& event) {
    ui::run_event(this, [&] {
        if (event) event(this);
    });
}

void TForm::Show() {
    TApplication* app = Application();
    if (!Visible()) {
        TControl::SetVisible(true);
        ui::run_event(this, [&] { ui::show_active_pages(*this); });
        DoShowEvent(OnShow);
    }
    if (app)
        app->FormShown(*this);
    else
        Activated();
    if (!modal_) ui::interaction().form_shown(*this);
}

void TForm::Hide() {
    if (!Visible()) return;
    TControl::SetVisible(false);
    DoShowEvent(OnHide);
    if (TApplication* app = Application()) app->FormHidden(*this);
}

void TForm::Activated() {
    ui::run_guarded(this, [this] {
        if (OnActivate) OnActivate(this);
    });
}

void TForm::Deactivated() {
    ui::run_guarded(this, [this] {
        if (OnDeactivate) OnDeactivate(this);
    });
}

TModalResult TForm::ShowModal() {
    if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    struct ModalState {
        TForm& form;
        ~ModalState() {
            // Also when showing or the driver raised: the form does not stay on screen.
            try {
                form.Hide();
            } catch (...) {
            }
            form.modal_ = false;
        }
    } state{*this};
    modal_result_ = mrNone;
    Show();
    {
        ui::ModalLevel level;
        for (;;) {
            // A form that closed itself while it was being shown (its activation found it
            // cannot work) does not wait for the person.
            // What other threads posted meanwhile runs first, as the message loop would.
            if (TApplication* app = Application()) app->ProcessMessages();
            if (modal_result_ == mrNone) ui::interaction().run_modal(*this);
            if (modal_result_ == mrNone)
                throw EInvalidOperation("The modal form '" + Name + "' was left without a result");
            CloseModal();
            if (modal_result_ != mrNone) break;
        }
    }
    TModalResult result = modal_result_;
    return result;
}

bool TForm::CloseQuery() {
    bool can_close = true;
    if (OnCloseQuery) OnCloseQuery(this, can_close);
    return can_close;
}

// The modal loop saw a result: the form may still refuse (OnCloseQuery, caNone, an error).
void TForm::CloseModal() {
    bool completed = false;
    TCloseAction action = caNone;
    ui::dispatch(this, [&] {
        if (CloseQuery()) {
            action = caHide;
            if (OnClose) OnClose(this, action);
        }
        completed = true;
    });
    if (!completed || action == caNone) {
        modal_result_ = mrNone;
        return;
    }
    if (action == caFree) Release();
}

void TForm::Close() {
    if (modal_) {
        modal_result_ = mrCancel;
        return;
    }
    ui::dispatch(this, [this] {
        if (!CloseQuery()) return;
        TCloseAction action = caHide;
        if (OnClose) OnClose(this, action);
        switch (action) {
            case caHide: Hide(); break;
            case caFree: Release(); break;
            case caNone:
            case caMinimize: break;
        }
    });
}

void TForm::Release() {
    TApplication* app = Application();
    if (!app)
        throw EInvalidOperation("Cannot release '" + Name + "': no application object");
    app->FormReleased(*this);
}

void TForm::SetActiveControl(TWinControl* control) {
    if (exiting_) {
        // A handler of the exit under way sends the focus elsewhere (or keeps it): that choice
        // stands over the move that ran the exit, and the exit is not run again.
        if (control && control != exiting_ && Visible() && !control->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        focus_chosen_ = true;
        focus_choice_ = control;
        return;
    }
    if (control == active_control_) return;
    if (control && Visible() && !control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ui::dispatch(this, [&] {
        auto move_to = [this](TWinControl* target) {
            active_control_ = target;
            if (target) target->DoEnter();
        };
        TWinControl* old = active_control_;
        if (!old) return move_to(control);
        exiting_ = old;
        focus_chosen_ = false;
        try {
            old->DoExit();
        } catch (...) {
            // A refused exit keeps the focus, unless its handler sent it elsewhere first.
            exiting_ = nullptr;
            if (focus_chosen_ && focus_choice_ != old) move_to(focus_choice_);
            throw;
        }
        exiting_ = nullptr;
        if (!focus_chosen_) return move_to(control);
        if (focus_choice_ != old) move_to(focus_choice_);  // else the exit kept the focus
    });
}

namespace {

void tab_list(TWinControl& parent, std::vector<TWinControl*>& out) {
    std::vector<TWinControl*> children;
    for (TControl* c : parent.controls())
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* w : children) {
        if (w->TabStop && w->CanFocus() && w->ControlCount() == 0) out.push_back(w);
        tab_list(*w, out);
    }
}

}  // namespace

void TForm::SelectNext(TWinControl* current, bool forward) {
    std::vector<TWinControl*> order;
    tab_list(*this, order);
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), current);
    size_t n = order.size();
    size_t next;
    if (it == order.end())
        next = forward ? 0 : n - 1;
    else {
        size_t at = static_cast<size_t>(it - order.begin());
        next = forward ? (at + 1) % n : (at + n - 1) % n;
    }
    SetActiveControl(order[next]);
    // An edit entered from the keyboard has its text selected: what is typed replaces it.
    if (auto* edit = dynamic_cast<TCustomEdit*>(order[next]); edit && edit->Focused() && !edit->MultiLine()) edit->SelectAll();
}

void TForm::ControlDestroyed(TWinControl* control) {
    if (active_control_ == control) active_control_ = nullptr;
}

namespace ui {

namespace {

TButton* find_button(TComponent& root, bool default_button) {
    for (TComponent* c : root.components()) {
        if (auto* b = dynamic_cast<TButton*>(c))
            if ((default_button ? b->Default : b->Cancel) && b->Reachable()) return b;
        if (TButton* inner = find_button(*c, default_button)) return inner;
    }
    return nullptr;
}

// The menus, from the focused control up to the form, then the form's main menu.
bool run_shortcut(TForm& form, TControl* target, TShortCut sc) {
    for (TControl* c = target; c; c = c->Parent()) {
        if (c->PopupMenu && c->PopupMenu->IsShortCut(sc)) return true;
        if (c == &form) break;
    }
    if (target != &form && form.PopupMenu && form.PopupMenu->IsShortCut(sc)) return true;
    return form.Menu && form.Menu->IsShortCut(sc);
}

void key_press(TForm& form, TWinControl* target, char ch) {
    if (form.KeyPreview && form.OnKeyPress && target != &form) {
        form.OnKeyPress(&form, ch);
        if (ch == 0) return;
    }
    if (target->OnKeyPress) target->OnKeyPress(target, ch);
    if (ch == 0) return;
    target->DefaultKeyPress(ch);
}

}  // namespace

void press_key(TForm& form, Word key, TShiftState shift) {
    dispatch(&form, [&] {
        TWinControl* target = form.ActiveControl() ? form.ActiveControl() : &form;
        if (run_shortcut(form, target, ShortCut(key, shift))) return;
        if (shift == ssNone && (key == VK_RETURN || key == VK_ESCAPE) &&
            !(key == VK_RETURN && target->WantsReturn())) {
            if (TButton* b = find_button(form, key == VK_RETURN)) {
                b->Click();
                return;
            }
        }
        if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
            form.SelectNext(form.ActiveControl(), !(shift & ssShift));
            return;
        }
        Word k = key;
        if (form.KeyPreview && form.OnKeyDown && target != &form) {
            form.OnKeyDown(&form, k, shift);
            if (k == 0) return;
        }
        if (target->OnKeyDown) target->OnKeyDown(target, k, shift);
        if (k == 0) return;
        target->DefaultKeyDown(k, shift);
        if (k == 0) return;
        char ch = key_char(k, shift);
        if (ch != 0) key_press(form, target, ch);
    });
}

void type_text(TForm& form, const std::string& text) {
    for (char32_t cp : core::utf8_decode(text)) {
        TShiftState shift = ssNone;
        char ascii = cp < 0x80 ? static_cast<char>(cp) : 0;
        Word key = ascii ? char_key(ascii, shift) : 0;
        if (key != 0) {
            press_key(form, key, shift);
            continue;
        }
        // A character without a key of its own: only its key press (or, for letters
        // beyond ASCII, the typing itself).
        dispatch(&form, [&] {
            TWinControl* target = form.ActiveControl() ? form.ActiveControl() : &form;
            if (ascii) {
                key_press(form, target, ascii);
            } else if (auto* edit = dynamic_cast<TCustomEdit*>(target); edit && !edit->ReadOnly) {
                std::string typed;
                core::utf8_append(typed, cp);
                edit->SetSelText(typed);
            }
        });
    }
}

void paste_text(TForm& form, const std::string& text) {
    std::string arriving = text;
    if (auto* edit = dynamic_cast<TCustomEdit*>(form.ActiveControl()); edit && edit->OnPaste)
        dispatch(&form, [&] { edit->OnPaste(edit, arriving); });
    type_text(form, arriving);
}

}  // namespace ui
