/*
 * Enters the energy component types in the global registry, one call per type, so that content
 * files can use them. A new energy component needs its own line here, and registration has to come
 * before content that names these types.
 */
#include "game/energy/EnergyTypes.h"

#include "game/energy/AdmobOutOfEnergyBanner.h"
#include "game/energy/EnergyTextUI.h"
#include "game/energy/EnergyTimeToRefillTextUI.h"
#include "game/energy/PreLevel.h"
#include "game/energy/PreLevelEnergyMonitor.h"
#include "game/energy/PreLevelFreeEnergyManager.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterEnergyTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<EnergyTextUI>();
    registry.Register<EnergyTimeToRefillTextUI>();
    registry.Register<PreLevelEnergyMonitor>();
    registry.Register<PreLevel>();
    registry.Register<PreLevelFreeEnergyManager>();
    registry.Register<AdmobOutOfEnergyBanner>();
}

}  // namespace game
