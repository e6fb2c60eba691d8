/*
 * Runs component event handlers, routes their errors to the application, and keeps track of shown,
 * active and released forms. An outermost event goes through dispatch: the handler runs in the
 * application's context, its exception ends in HandleException, and ProcessMessages then drains
 * posted work and frees released forms. Nested events skip that guard, so their exceptions reach
 * the outer one. Two per-thread values, the in-event flag and the modal depth, decide which path
 * applies and when forms may be freed.
 */
#include "platform/ui/Application.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"

namespace {

thread_local bool t_in_event = false;
thread_local int t_modal_depth = 0;

// Restores the earlier value instead of clearing it, so a nested event does not end the outer one.
class InEvent {
public:
    InEvent() : saved_(t_in_event) { t_in_event = true; }
    ~InEvent() { t_in_event = saved_; }
    InEvent(const InEvent&) = delete;
    InEvent& operator=(const InEvent&) = delete;

private:
    bool saved_;
};

void erase(std::vector<TForm*>& list, TForm* form) {
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

// The platform's default error dialog: the message with a final period.
void show_error(const std::string& caption, const std::exception& error) {
    std::string text = error.what();
    // Compares byte values: letters, digits, "?" and UTF-8 bytes lie above "." and get a period,
    // while "!", ")" and "." itself do not. The cast matters where char is signed, since UTF-8
    // bytes would be negative there.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    ui::interaction().message_dialog({text, caption, mtError, {mbOK}});
}

// Without an application the rule for EAbort still holds: it ends the operation silently.
void handle(TApplication* app, TComponent* sender, const std::exception& error) {
    if (app) {
        app->HandleException(sender, error);
    } else if (!dynamic_cast<const EAbort*>(&error)) {
        show_error("Erro", error);
    }
}

}  // namespace

TForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return forms_[static_cast<size_t>(index)];
}

TApplication::TApplication(core::Context& context)
    : TComponent(nullptr), context_(&context) {
    Title = context.name;
    // Keeps what the context held before, to give it back (a test's nested applications).
    previous_application_ = context.application;
    context.application = this;
}

TApplication::~TApplication() {
    {
        // Destructors that ask for the current application must find this one, even if another
        // context is active on the thread.
        core::ContextScope scope(*context_);
        DestroyComponents();
        // Released forms without an owner here are freed too; others only forget us.
        std::vector<TForm*> released = released_;
        // The loop walks a copy because FormDestroyed removes entries from released_ while forms
        // are being freed.
        released_.clear();
        for (TForm* form : released) form->Free();
        // Forms that survive the application lose their pointer to it, so they do not call into a
        // destroyed object later.
        for (TForm* form : known_forms_) form->app_ = nullptr;
        known_forms_.clear();
        screen_.forms_.clear();
    }
    // Skipped if a newer application has taken the context, which would otherwise lose its entry.
    if (context_->application == this) context_->application = previous_application_;
}

// EAbort is dropped silently, and without an OnException handler the error goes straight to the
// dialog. An EAbort raised by the handler itself is swallowed too.
void TApplication::HandleException(TObject* sender, const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    if (!OnException) {
        ShowException(error);
        return;
    }
    core::ContextScope scope(*context_);
    try {
        InEvent event;
        // The handler's parameter is an Exception, so other standard exceptions are wrapped; their
        // message survives, their type does not.
        if (auto* e = dynamic_cast<const Exception*>(&error))
            OnException(sender, *e);
        else
            OnException(sender, Exception(error.what()));
    } catch (const ui::ScriptFailure&) {
        // Passed on so that a failed script reaches its caller instead of becoming one more
        // dialog.
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& inner) {
        // The handler itself failed: the platform shows that error as it would any other.
        ShowException(inner);
    }
}

void TApplication::ShowException(const std::exception& error) { show_error(Title, error); }

void TApplication::ProcessMessages() {
    // Code up the stack may still be using a form it released, so nothing is drained or freed
    // inside an event.
    if (t_in_event) return;
    core::ContextScope scope(*context_);
    posted_.drain();
    // Posted work runs in a modal loop as well, but freeing waits until the outermost loop has
    // ended, since code below it may still hold the forms.
    if (t_modal_depth > 0) return;
    while (!released_.empty()) {
        TForm* form = released_.front();
        // Taken off the list before Free, and the list is read afresh each round, because a
        // destructor may release or remove further forms.
        released_.erase(released_.begin());
        form->Free();
    }
}

std::string TApplication::ExeName() const { return ui::executable_path(); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    ui::DialogRequest request{text, caption, mtCustom, {}};
    // Buttons sit in the low four bits and the icon in the next four, so the two are chosen
    // independently. Unlisted values fall back to a lone OK button and to mtCustom.
    switch (flags & 0x0F) {
        case MB_OKCANCEL: request.buttons = {mbOK, mbCancel}; break;
        case MB_ABORTRETRYIGNORE: request.buttons = {mbAbort, mbRetry, mbIgnore}; break;
        case MB_YESNOCANCEL: request.buttons = {mbYes, mbNo, mbCancel}; break;
        case MB_YESNO: request.buttons = {mbYes, mbNo}; break;
        case MB_RETRYCANCEL: request.buttons = {mbRetry, mbCancel}; break;
        default: request.buttons = {mbOK}; break;
    }
    switch (flags & 0xF0) {
        case MB_ICONERROR: request.type = mtError; break;
        case MB_ICONQUESTION: request.type = mtConfirmation; break;
        case MB_ICONWARNING: request.type = mtWarning; break;
        case MB_ICONINFORMATION: request.type = mtInformation; break;
        default: break;
    }
    core::ContextScope scope(*context_);
    return ui::interaction().message_dialog(request);
}

// A form belongs to one application at a time. FormDestroyed here clears it from the former
// owner's lists; the form itself lives on.
void TApplication::TrackForm(TForm& form) {
    if (form.app_ == this) return;
    if (form.app_) form.app_->FormDestroyed(form);  // moves over from another application
    form.app_ = this;
    known_forms_.push_back(&form);
}

void TApplication::FormShown(TForm& form) {
    TrackForm(form);
    TForm* previous = screen_.ActiveForm();
    if (previous == &form) return;
    // The form moves to the end of the list before either notification, so both handlers already
    // see the new order. Showing the active form again returns earlier and notifies nobody.
    erase(screen_.forms_, &form);
    screen_.forms_.push_back(&form);
    if (previous) previous->Deactivated();
    ++activations_;
    form.Activated();
}

void TApplication::FormHidden(TForm& form) {
    // Must be read before the erase, which changes the active form. Hiding a form in the
    // background just removes it, with no change of focus.
    bool was_active = screen_.ActiveForm() == &form;
    erase(screen_.forms_, &form);
    if (!was_active) return;
    form.Deactivated();
    // The window below gets the focus back: that is an activation too.
    if (TForm* next = screen_.ActiveForm()) {
        ++activations_;
        next->Activated();
    }
}

void TApplication::FormReleased(TForm& form) {
    TrackForm(form);
    // Releasing a form twice must not queue it twice, or it would be freed twice.
    if (std::find(released_.begin(), released_.end(), &form) == released_.end())
        released_.push_back(&form);
}

void TApplication::FormDestroyed(TForm& form) {
    erase(screen_.forms_, &form);
    erase(released_, &form);
    erase(known_forms_, &form);
}

// Throws when the context has no application; application_of returns nullptr in that case, for
// callers that can go on without one.
TApplication* Application() {
    core::Context& context = core::current_context();
    if (!context.application)
        throw EInvalidOperation("No application object in the context '" + context.name + "'");
    return context.application;
}

TScreen* Screen() { return &Application()->Screen(); }

namespace ui {

// Walks up the owners to the nearest application or tracked form, so a component is served by its
// own application even while another context is current.
TApplication* application_of(const TComponent* component) {
    for (const TComponent* c = component; c; c = c->Owner()) {
        if (auto* app = dynamic_cast<const TApplication*>(c)) return const_cast<TApplication*>(app);
        if (auto* form = dynamic_cast<const TForm*>(c); form && form->TrackedApplication())
            return form->TrackedApplication();
    }
    return core::current_context().application;
}

// Lets exceptions through to the caller, unlike run_guarded. Without an application the handler
// runs in the context already current.
void run_event(TComponent* target, const std::function<void()>& handler) {
    TApplication* app = application_of(target);
    std::optional<core::ContextScope> scope;
    if (app) scope.emplace(app->context());
    InEvent event;
    handler();
}

void run_guarded(TComponent* target, const std::function<void()>& handler) {
    TApplication* app = application_of(target);
    std::optional<core::ContextScope> scope;
    if (app) scope.emplace(app->context());
    try {
        // Scoped inside the try block, so the in-event flag is back to its earlier value before
        // the error is handled.
        InEvent event;
        handler();
    } catch (const ScriptFailure&) {
        throw;
    } catch (const std::exception& error) {
        handle(app, target, error);
    }
}

void dispatch(TComponent* target, const std::function<void()>& handler) {
    if (t_in_event) {
        // An error in a nested event has to abort the outer handler too, so it is not caught here.
        run_event(target, handler);
        return;
    }
    // Found before the handler runs: it may free the target.
    TApplication* app = application_of(target);
    run_guarded(target, handler);
    // The event is over: forms released by it can go now.
    if (app) app->ProcessMessages();
}

bool in_event() { return t_in_event; }
bool in_modal_loop() { return t_modal_depth > 0; }

// Clearing the flag makes events inside the modal loop outermost again: they get their own error
// handling and may drain posted work. The raised depth still holds back the freeing of forms.
ModalLevel::ModalLevel() : saved_in_event_(t_in_event) {
    t_in_event = false;
    ++t_modal_depth;
}

ModalLevel::~ModalLevel() {
    --t_modal_depth;
    t_in_event = saved_in_event_;
}

// Marks the call as an event, so handlers it triggers let their exceptions through to the calling
// code instead of showing a dialog.
CallScope::CallScope(core::Context& context) : context_(context), saved_in_event_(t_in_event) {
    t_in_event = true;
}

CallScope::~CallScope() {
    t_in_event = saved_in_event_;
    // Catches up on what ProcessMessages held back during the call, once no outer event or modal
    // loop remains.
    if (!t_in_event && t_modal_depth == 0)
        if (TApplication* app = core::current_context().application) app->ProcessMessages();
}

// Remembers the screen itself, so the cursor is restored on the same one even if the current
// context changes meanwhile.
CursorScope::CursorScope(TCursor cursor) : screen_(Screen()), previous_(screen_->Cursor) {
    screen_->Cursor = cursor;
}

CursorScope::~CursorScope() { screen_->Cursor = previous_; }

std::string executable_path() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    // readlink does not terminate the buffer, so the length it returned sets the end of the
    // string.
    return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace ui
