#pragma once
// The pieces the payable-title screens build themselves from: an owned query of a statement,
// a control placed on a parent, and a component placed on a report's band or region (mm).
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

namespace payables {

inline TQuery* consulta(TComponent* owner, const char* name, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

template <class T>
T* controle(TComponent* owner, TWinControl* parent, const char* name, const char* caption = nullptr) {
    auto* c = new T(owner);
    c->Name = name;
    c->SetParent(parent);
    if constexpr (requires { c->Caption; }) {
        if (caption) c->Caption = caption;
    }
    return c;
}

// Arial of `size` points, as the receipts and the printed history write.
template <class Component>
Component* no_relatorio(TComponent* owner, double left, double top, double width, double height, int size) {
    auto* c = new Component(owner);
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
    c->Font.Name = "Arial";
    c->Font.Size = size;
    return c;
}

}  // namespace payables
