/*
 * Ends a cutscene by requesting its target scene, or the router, which then picks the next scene
 * from saved progress.
 */
#include "game/flow/SkipCutscene.h"

#include "game/flow/SceneNames.h"
#include "platform/engine/World.h"

namespace game {

void SkipCutscene::Describe(engine::TypeBuilder<SkipCutscene>& type) {
    type.SceneNameField("targetScene", &SkipCutscene::targetScene).Operation("Skip", &SkipCutscene::Skip);
}

void SkipCutscene::Skip() {
    GetWorld().RequestSceneLoad(targetScene.empty() ? std::string(scenes::kRouter) : targetScene);
}

}  // namespace game
