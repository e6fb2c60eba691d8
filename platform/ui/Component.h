#pragma once
// TObject and TComponent belong to platform/core (the db layer builds on them too); the ui adds
// how its forms and data modules are created.
#include <utility>

#include "platform/core/Component.h"

namespace ui {

// Creates a component the way the platform does: construct with the owner, then run
// AfterConstruction (so a form's OnCreate sees a fully built object).
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    try {
        object->AfterConstruction();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

}  // namespace ui
