/*
 * Writes one log line naming an object by its path, the component it lacks and the action that
 * needed it; nothing is thrown.
 */
#include "game/play/ComponentLookup.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace game::lookup {

void LogMissing(const engine::GameObject& object, std::string_view typeName, std::string_view wanted) {
    engine::Service<engine::Log>::Get().Write("\"" + object.Path() + "\" has no " + std::string(typeName) + " to " +
                                              std::string(wanted));
}

}  // namespace game::lookup
