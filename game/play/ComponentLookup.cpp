#include "game/play/ComponentLookup.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Services.h"

namespace game::lookup {

namespace {

void LogMissing(const engine::GameObject& object, std::string_view typeName, std::string_view wanted) {
    engine::Services::DebugLog().Write("\"" + object.Path() + "\" has no " + std::string(typeName) + " to " +
                                       std::string(wanted));
}

}  // namespace

engine::Component* FindComponent(const engine::GameObject& object, std::string_view typeName) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && component->Type().Name() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

engine::Component* FindComponentInChildren(const engine::GameObject& object, std::string_view typeName) {
    for (engine::Component* component : object.GetComponentsInChildren<engine::Component>()) {
        if (component->Type().Name() == typeName) {
            return component;
        }
    }
    return nullptr;
}

void SetComponentEnabled(const engine::GameObject& object, std::string_view typeName, bool enabled) {
    if (engine::Component* component = FindComponent(object, typeName)) {
        component->SetEnabled(enabled);
    } else {
        LogMissing(object, typeName, enabled ? "enable" : "disable");
    }
}

void CallOperation(const engine::GameObject& object, std::string_view typeName, std::string_view operation) {
    engine::Component* component = FindComponent(object, typeName);
    if (component == nullptr) {
        LogMissing(object, typeName, "run " + std::string(operation));
        return;
    }
    const engine::OperationInfo* info = component->Type().FindOperation(operation);
    if (info == nullptr || info->argument != engine::ArgumentKind::None) {
        engine::Services::DebugLog().Write(std::string(typeName) + " has no operation " + std::string(operation) +
                                           " without argument");
        return;
    }
    info->invoke(*component, {});
}

}  // namespace game::lookup
