#pragma once
// A control of a payable-title screen made in code: owned, named and placed on its parent, with
// its caption when it has one.
#include "platform/ui/Controls.h"

namespace payables {

template <class T>
T* controle(TComponent* owner, TWinControl* parent, const char* name, const char* caption = nullptr) {
    auto* c = new T(owner);
    c->Name = name;
    c->SetParent(parent);
    if constexpr (requires { c->Caption; })
        if (caption) c->Caption = caption;
    return c;
}

}  // namespace payables
