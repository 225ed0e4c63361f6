#include "game/energy/EnergyCountdown.h"

#include "game/state/EnergyManager.h"

namespace game {

void EnergyCountdown::Read() {
    EnergyManager::UpdateEnergy();
    energy_ = EnergyManager::GetEnergy();
    ticksLeft_ = EnergyManager::GetTicksToNextEnergy();
}

bool EnergyCountdown::CountDown(float deltaTime) {
    // In single precision and truncated, as the meter's own tick arithmetic expects of a frame.
    ticksLeft_ -= static_cast<engine::Ticks>(deltaTime * static_cast<float>(EnergyManager::TICKS_PER_SECOND));
    return ticksLeft_ < 0 && energy_ < EnergyManager::MAX_ENERGY;
}

}  // namespace game
