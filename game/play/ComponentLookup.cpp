#include "game/play/ComponentLookup.h"

#include <string>

#include "platform/engine/Services.h"

namespace game::lookup {

void LogMissing(const engine::GameObject& object, std::string_view typeName, std::string_view wanted) {
    engine::Services::DebugLog().Write("\"" + object.Path() + "\" has no " + std::string(typeName) + " to " +
                                       std::string(wanted));
}

}  // namespace game::lookup
