#include "game/play/PlayTypes.h"

#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterPlayTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<GuideManager>();
    registry.Register<GameMaster>();
}

}  // namespace game
