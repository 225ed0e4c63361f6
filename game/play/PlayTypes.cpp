/*
 * Enters the play scene's component types in the engine's global registry, through one function
 * that names each type in turn.
 */
#include "game/play/PlayTypes.h"

#include "game/play/CapacityUpgradeUI.h"
#include "game/play/CollisionIgnore.h"
#include "game/play/CollisionSound.h"
#include "game/play/FireManager.h"
#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "game/play/ItemNames.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/Microwaveable.h"
#include "game/play/MicrowaveableTarget.h"
#include "game/play/OnMicrowaveBroken.h"
#include "game/play/OvenDisplay.h"
#include "game/play/RefusalNotices.h"
#include "game/play/RunResultPanel.h"
#include "game/play/Thrower.h"
#include "game/play/UnlockCelebration.h"
#include "game/play/UnlockItemDetails.h"
#include "platform/engine/Registry.h"

namespace game {

// Call this before loading content that uses these types. A new play component needs its own line
// here as well as its TypeName and Describe.
void RegisterPlayTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<GuideManager>();
    registry.Register<GameMaster>();
    registry.Register<CapacityUpgradeUI>();
    registry.Register<Thrower>();
    // The to-dos and reactions are components of their own that Microwaveable reaches by
    // reference, so registering Microwaveable alone would not cover them.
    registry.Register<MicrowaveableInnerParameters>();
    registry.Register<MicrowaveableParameters>();
    registry.Register<Microwaveable>();
    registry.Register<MicrowaveableTarget>();
    registry.Register<MicrowavePlate>();
    registry.Register<SpinOnMicrowavePlate>();
    registry.Register<FireManager>();
    registry.Register<CollisionSound>();
    registry.Register<CollisionIgnore>();
    // Registered separately for the same reason: OnMicrowaveBroken only refers to these entries.
    registry.Register<ObjectToInstantiate>();
    registry.Register<OnMicrowaveBroken>();
    registry.Register<OvenDisplay>();
    registry.Register<ItemNames>();
    registry.Register<UnlockItemDetails>();
    registry.Register<UnlockCelebration>();
    registry.Register<RefusalNotices>();
    registry.Register<RunResultPanel>();
}

}  // namespace game
