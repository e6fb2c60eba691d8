#include "platform/ui/control_labels.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

// A component of that name owned by the form or by any component it owns (its frames).
TComponent* find_named(const TComponent& owner, const std::string& name) {
    if (TComponent* found = owner.FindComponent(name)) return found;
    for (const TComponent* c : owner.components())
        if (TComponent* found = find_named(*c, name)) return found;
    return nullptr;
}

template <class T>
T& named(TForm& form, const char* name) {
    auto* found = dynamic_cast<T*>(find_named(form, name));
    if (!found) throw EListError("A tabela de legendas de '" + form.Name + "' nomeia '" + name + "', que não está nela");
    return *found;
}

}  // namespace

void label_controls(TForm& form, std::initializer_list<ControlCaption> table) {
    for (const ControlCaption& entry : table) {
        auto& control = named<TControl>(form, entry.control);
        if (dynamic_cast<TButton*>(&control) || dynamic_cast<TSpeedButton*>(&control)) {
            control.Hint = entry.caption;
            control.ShowHint = true;
            continue;
        }
        auto* box = dynamic_cast<TWinControl*>(&control);
        if (!box) throw EListError("'" + control.Name + "' de '" + form.Name + "' não recebe legenda");
        auto* label = new TLabel(control.Owner());
        label->Name = std::string("Legenda_") + entry.control;
        label->Caption = entry.caption;
        label->FocusControl = box;
        label->Top = control.Top;
        label->Left = control.Left;
        label->SetParent(control.Parent());
    }
}

void tie_label(TForm& form, const char* label, const char* control) {
    named<TLabel>(form, label).FocusControl = &named<TWinControl>(form, control);
}

}  // namespace ui
