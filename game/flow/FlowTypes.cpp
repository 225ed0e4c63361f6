#include "game/flow/FlowTypes.h"

#include "game/flow/SkipCutscene.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterFlowTypes() { engine::Registry::Global().Register<SkipCutscene>(); }

}  // namespace game
