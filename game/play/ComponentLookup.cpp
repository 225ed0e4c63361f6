/*
 * Runs operations on components known only by their registered type name, and logs what could not
 * be found instead of failing. CallOperation first looks for the component, then for the operation
 * on its type, and invokes it only if it takes no argument.
 */
#include "game/play/ComponentLookup.h"

#include <string>

#include "platform/engine/Registry.h"
#include "platform/engine/Services.h"

namespace game::lookup {

void LogMissing(const engine::GameObject& object, std::string_view typeName, std::string_view wanted) {
    engine::Services::DebugLog().Write("\"" + object.Path() + "\" has no " + std::string(typeName) + " to " +
                                       std::string(wanted));
}

void CallOperation(const engine::GameObject& object, std::string_view typeName, std::string_view operation) {
    engine::Component* component = nullptr;
    for (const auto& candidate : object.Components()) {
        // Destroyed components can still be in the list and are passed over; the first live one
        // whose type name matches exactly is used.
        if (!candidate->IsDestroyed() && candidate->Type().Name() == typeName) {
            component = candidate.get();
            break;
        }
    }
    if (component == nullptr) {
        LogMissing(object, typeName, "run " + std::string(operation));
        return;
    }
    const engine::OperationInfo* info = component->Type().FindOperation(operation);
    // An operation that expects an argument is refused like an unknown one, because the call below
    // has none to give.
    if (info == nullptr || info->argument != engine::ArgumentKind::None) {
        engine::Services::DebugLog().Write(std::string(typeName) + " has no operation " + std::string(operation) +
                                           " without argument");
        return;
    }
    info->invoke(*component, {});
}

}  // namespace game::lookup
