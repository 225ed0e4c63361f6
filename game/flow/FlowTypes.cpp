/*
 * Enters the scene-flow component types in the global registry, so that scenes can hold the
 * router, cutscene, ending, disclaimer, rating and save-deletion components. Types without a
 * Describe of their own, such as PostEnding, need a line here too; a new flow component must be
 * added to the list.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/DisclaimerAgree.h"
#include "game/flow/EndOfGameSaveFileDeletion.h"
#include "game/flow/Endings.h"
#include "game/flow/MenuRatingManager.h"
#include "game/flow/NextSceneManager.h"
#include "game/flow/SkipCutscene.h"
#include "game/flow/SpecialItemLevelUnlocker.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterFlowTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<NextSceneManager>();
    registry.Register<SkipCutscene>();
    registry.Register<PostEnding>();
    registry.Register<EndingSeen>();
    registry.Register<EndingTip>();
    registry.Register<DisclaimerAgree>();
    registry.Register<MenuRatingManager>();
    registry.Register<EndOfGameSaveFileDeleteEnabler>();
    registry.Register<MenuDeleteButtonShowOrHide>();
    registry.Register<EndOfGameSaveFileDeleter>();
    registry.Register<SpecialItemLevelUnlocker>();
}

}  // namespace game
