/*
 * Reports class names at run time and keeps the ownership tree in step from both ends. The
 * constructor joins the owner's list, and the destructor first clears bound globals, then frees
 * what the component owns, then leaves its owner. RemoveComponent does the unlinking for
 * transfers, for single deletions and for DestroyComponents, so the list and owner_ change
 * together.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

std::string TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Only the class's own name: the platform's classes live in the global namespace, and a
    // helper class inside a namespace still reports its bare name.
    auto template_start = name.find('<');
    // Searching backwards from '<' ignores any "::" inside template arguments: "ns::Box<other::T>"
    // gives "Box<other::T>".
    auto scope = name.rfind("::", template_start);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

bool TObject::ClassNameIs(const std::string& name) const { return SameText(ClassName(), name); }

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    for (auto& clear : global_clearers_) clear();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Free() {
    if (!before_destruction_done_) {
        before_destruction_done_ = true;
        // Runs before delete because a virtual call made from this base destructor would no longer
        // reach a derived override.
        BeforeDestruction();
    }
    delete this;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    // Unnamed components have an empty Name, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    // The hook runs while the component is still listed and still has its owner.
    ComponentRemoved(component);
    components_.erase(it);
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    destroying_ = true;
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Unlinking first leaves owner_ null, so the component's destructor does not come back to
        // this list.
        RemoveComponent(last);
        last->Free();
    }
}
