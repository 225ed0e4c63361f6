/*
 * Offers content one operation that sets up the energy meter and then the saved flag which
 * NextSceneManager checks before routing to the disclaimer.
 */
#include "game/flow/DisclaimerAgree.h"

#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"

namespace game {

void DisclaimerAgree::Describe(engine::TypeBuilder<DisclaimerAgree>& type) {
    type.Operation("OnDisclaimerAgree", &DisclaimerAgree::OnDisclaimerAgree);
}

void DisclaimerAgree::OnDisclaimerAgree() {
    EnergyManager::InitializeEnergy();
    GameProgress::SetDisclaimerShown(true);
}

}  // namespace game
