#pragma once

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// The play controller switches and calls components that other modules define (items, the coin
// target, the turntable, movers, effects, the capacity prompt, the energy displays). It reaches them
// by their registered type name, so it needs neither their headers nor their libraries.
namespace game::lookup {

/// The object's first live component of that type, or null.
engine::Component* FindComponent(const engine::GameObject& object, std::string_view typeName);
/// The first live component of that type on the object or its active descendants, or null.
engine::Component* FindComponentInChildren(const engine::GameObject& object, std::string_view typeName);

/// Enables or disables the object's component of that type; an object without one is logged.
void SetComponentEnabled(const engine::GameObject& object, std::string_view typeName, bool enabled);
/// Runs a public operation without argument on the object's component of that type; an object
/// without one, or a type without the operation, is logged.
void CallOperation(const engine::GameObject& object, std::string_view typeName, std::string_view operation);

}  // namespace game::lookup
