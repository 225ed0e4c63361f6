/*
 * Sends the flowchart one of two start messages on the first frame, depending on whether the
 * energy count is zero.
 */
#include "game/energy/PreLevel.h"

#include "game/state/EnergyManager.h"
#include "platform/engine/FieldChecks.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

void PreLevel::Describe(engine::TypeBuilder<PreLevel>& type) {
    type.Field("flowchart", &PreLevel::flowchart).Validation(&PreLevel::Validate);
}

engine::Problem PreLevel::Validate() const { return engine::checks::RequireObject(flowchart, "flowchart"); }

void PreLevel::OnFirstFrame() {
    const bool hasEnergy = EnergyManager::GetEnergy() != 0;
    if (!flowchart) return;
    // These names are shared with the scene's flowchart, so a rename has to be made there too.
    flowchart->SendMessage(hasEnergy ? "StartSceneOnSufficientEnergy" : "StartSceneOnInsufficientEnergy");
}

}  // namespace game
