#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"

// How the play controller reaches the components it switches on other objects.
namespace game::lookup {

/// Says in the log that the object lacks a component the controller wanted to use.
void LogMissing(const engine::GameObject& object, std::string_view typeName, std::string_view wanted);

/// Enables the object's component of type T; an object without one is logged.
template <class T>
void Enable(const engine::GameObject& object) {
    if (T* component = object.GetComponent<T>()) {
        component->SetEnabled(true);
    } else {
        LogMissing(object, T::TypeName, "enable");
    }
}

}  // namespace game::lookup
