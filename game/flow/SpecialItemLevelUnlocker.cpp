/*
 * Unlocks the special-item level set in the content when the scene starts; validation ties that
 * level to the size of the spawn chance table.
 */
#include "game/flow/SpecialItemLevelUnlocker.h"

#include "game/state/SpecialItemManager.h"

namespace game {

void SpecialItemLevelUnlocker::Describe(engine::TypeBuilder<SpecialItemLevelUnlocker>& type) {
    type.Field("level", &SpecialItemLevelUnlocker::level).Validation(&SpecialItemLevelUnlocker::Validate);
}

engine::Problem SpecialItemLevelUnlocker::Validate() const {
    // The limit follows the table: with four entries, 0 to 3 pass and 4 is refused.
    const int levels = static_cast<int>(SpecialItemManager::specialItemPreSpawnChance.size());
    if (level < 0 || level >= levels) {
        return "field \"level\": must be a special-item level from 0 to " + std::to_string(levels - 1) + ", got " +
               std::to_string(level);
    }
    return std::nullopt;
}

void SpecialItemLevelUnlocker::OnFirstFrame() { SpecialItemManager::UnlockSpecialItemLevel(level); }

}  // namespace game
