/*
 * Maintains the tree of controls and answers what depends on it: which form a control sits on,
 * whether it can be reached, and whether it may take the focus. Parent links do not own; a control
 * unlinks itself when destroyed, and a parent releases its children without freeing them. Clicks
 * go through ui::dispatch, while focus changes are handed to the form.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // A control moved to a new parent goes to the end of that parent's list, so Controls(i)
    // follows the order of placement.
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
}

// The climb ends at the first form, whose own state counts too. A control without a form is
// reachable when its whole parent chain is visible and enabled.
bool TControl::Reachable() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (dynamic_cast<const TForm*>(c)) return true;
    }
    return true;
}

TForm* TControl::GetParentForm() const {
    const TControl* top = this;
    while (top->Parent()) top = top->Parent();
    if (auto* form = dynamic_cast<const TForm*>(top)) return const_cast<TForm*>(form);
    // The topmost parent is no form, so its owners are searched instead, nearest first.
    for (TComponent* owner = top->Owner(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner)) return form;
    return nullptr;
}

void TControl::Click() {
    // DoClick is virtual, so a derived control's own click action runs inside the dispatch, with
    // its errors handled there.
    ui::dispatch(this, [this] { DoClick(); });
}

void TControl::DoClick() {
    if (OnClick) OnClick(this);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// This runs before ~TControl unlinks the control, so GetParentForm can still climb the parents to
// the form.
TWinControl::~TWinControl() {
    // Children outlive their parent's list: they are freed by their owner, later.
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    // A control freed on its own stops being its form's active control. (A form being freed
    // frees its controls with Destroying() set, and is past caring.)
    if (TForm* form = GetParentForm(); form && !form->Destroying()) form->ControlDestroyed(this);
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

bool TWinControl::CanFocus() const {
    if (!Reachable()) return false;
    TForm* form = GetParentForm();
    return form != nullptr && form->Visible();
}

bool TWinControl::Focused() const {
    TForm* form = GetParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    TForm* form = GetParentForm();
    if (!form || !CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->SetActiveControl(this);
}

namespace ui {

// The reachability check lives here, not in Click(), so code can still click a disabled control
// directly.
void click(TControl& control) {
    if (!control.Reachable()) {
        TForm* form = control.GetParentForm();
        throw EInvalidOperation("Cannot click '" + control.Name + "'" +
                                (form ? " of '" + form->Name + "'" : std::string()) +
                                ": it is disabled or hidden");
    }
    control.Click();
}

}  // namespace ui
