#pragma once
// TApplication: one per plug-in (and one in the host), the owner of the plug-in's forms and
// modules. It carries the plug-in's core::Context; every event dispatched into one of its
// forms runs under that context.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Component.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/posted_messages.h"

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TScreen {
public:
    TCursor Cursor = crDefault;
    TForm* ActiveForm() const { return forms_.empty() ? nullptr : forms_.back(); }
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const;  // visible forms, the active one last

private:
    friend class TApplication;
    std::vector<TForm*> forms_;
};

class TApplication : public TComponent {
public:
    // Becomes the context's application object (the context must outlive it).
    explicit TApplication(core::Context& context);
    ~TApplication() override;

    core::Context& context() const { return *context_; }

    // Creates a form or module owned by the application into its global variable: the
    // global is set before OnCreate runs and cleared when the object is destroyed (if it still
    // points at it). If the construction raises, the global stays nil.
    template <class T>
    void CreateForm(T*& global) {
        core::ContextScope scope(*context_);
        global = nullptr;
        T* object = new T(this);
        object->BindGlobal(global);
        global = object;
        object->AfterConstruction();
    }

    // The exception handler; without one, errors are shown in an error dialog.
    TExceptionEvent OnException;
    // What the dispatch does with an error that escaped an event handler.
    void HandleException(TObject* sender, const std::exception& error);
    // The platform's default: an error dialog with the message (ending in ".").
    void ShowException(const std::exception& error);

    // Runs the messages posted to the user-interface thread (not while an event handler runs:
    // they wait for its end), then frees the forms released since. Released forms are not
    // freed while a modal loop runs: one may still be on the stack then (the outermost event
    // frees them at its end).
    void ProcessMessages();
    // The queue of messages that components' own threads post to this application's forms.
    ui::PostedMessages& posted_messages() { return posted_; }
    // Window handle of the application: nothing to create headless.
    void CreateHandle() {}

    // The running program's path (the host's executable, not a plug-in's file).
    std::string ExeName() const;
    std::string Title;

    // A Windows-style message box: flags MB_OK... | MB_ICON...; the result IDOK... (equal to
    // the modal results).
    int MessageBox(const std::string& text, const std::string& caption, int flags = 0);

    TScreen& Screen() { return screen_; }

    // Used by the forms.
    void TrackForm(TForm& form);
    void FormShown(TForm& form);
    void FormHidden(TForm& form);
    void FormReleased(TForm& form);
    void FormDestroyed(TForm& form);
    int ActivationCount() const { return activations_; }

private:
    core::Context* context_;
    TApplication* previous_application_ = nullptr;
    TScreen screen_;
    std::vector<TForm*> released_;
    std::vector<TForm*> known_forms_;  // shown or released forms this application tracks
    ui::PostedMessages posted_;
    int activations_ = 0;
};

// The current plug-in's application object. EInvalidOperation when the current context
// has none.
TApplication* Application();
// The current plug-in's screen.
TScreen* Screen();

namespace ui {

// The application a component belongs to: up its owners (a form without an owner knows the
// application it was created under), else the current context's (may be nullptr).
TApplication* application_of(const TComponent* component);

// Runs an event handler as the platform's message loop does. Under the context of the
// target's application. At the outermost level (a person's or a test's action) the silent
// abort is dropped and any other error goes to the application's HandleException; inside
// a running handler (a handler clicking a button) errors propagate to that handler, as a
// direct call would. ui::ScriptFailure always propagates.
void dispatch(TComponent* target, const std::function<void()>& handler);

// Runs a handler under the target's context as part of the running event: errors propagate
// to the caller (a form's OnShow raising out of Show).
void run_event(TComponent* target, const std::function<void()>& handler);
// Runs a handler whose errors the platform always takes itself (OnCreate, OnDestroy,
// activation): the silent abort is dropped, other errors go to HandleException.
void run_guarded(TComponent* target, const std::function<void()>& handler);

// True while an event handler runs at this level of the message loop.
bool in_event();

// The modal loop of ShowModal: its driver's actions are outermost events again.
class ModalLevel {
public:
    ModalLevel();
    ~ModalLevel();
    ModalLevel(const ModalLevel&) = delete;
    ModalLevel& operator=(const ModalLevel&) = delete;

private:
    bool saved_in_event_;
};
// True while a modal loop runs.
bool in_modal_loop();

// A call into the plug-in from outside (an export of the library). It runs under the
// plug-in's context, and what it does is part of that call: an error of a handler it fires
// (a programmatic Click(), a focus change) leaves the call as its own error, as it does on
// the platform. Inside a modal loop it opens, the person's actions are events again.
class CallScope {
public:
    explicit CallScope(core::Context& context);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    core::ContextScope context_;
    bool saved_in_event_;
};

// Sets Screen->Cursor for the scope and restores the previous one on every path.
class CursorScope {
public:
    explicit CursorScope(TCursor cursor);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

private:
    TScreen* screen_;
    TCursor previous_;
};

// The path of the running executable (/proc/self/exe).
std::string executable_path();

}  // namespace ui
