/*
 * Registers the fire tally and zeroes it on the first frame, whatever value was loaded.
 */
#include "game/play/FireManager.h"

namespace game {

void FireManager::Describe(engine::TypeBuilder<FireManager>& type) {
    type.Field("fireAmount", &FireManager::fireAmount);
}

void FireManager::OnFirstFrame() { fireAmount = 0.0f; }

}  // namespace game
