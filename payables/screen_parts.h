#pragma once
// Small builders and checks that the payable-title screens share: owned queries, controls
// placed on a parent, components placed on a report's band or region (mm).
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

class TDBGrid;

namespace payables {

// A control of `owner` named `name` on `parent`, with its caption when it has one and one is given.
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

// The grid's columns: each field with its title, in order.
void colunas(TDBGrid* grid, std::initializer_list<std::pair<const char*, const char*>> lista);

// A query of the form's database with its statement.
TQuery* consulta(TComponent* owner, const char* name, const std::string& sql);

// Binds a number parameter.
void numero(TQuery* q, const char* nome, const Variant& valor);

// A refusal: the message, then the silent abort (the dataset keeps its state and values).
[[noreturn]] void recusa(const std::string& texto, TMsgDlgType tipo);

// Moves the focus to the control when it can take it.
void foca(TWinControl* c);

// A control's colour follows whether it is enabled.
void colore(TWinControl* c);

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
