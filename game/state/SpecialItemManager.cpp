/*
 * Decides whether a special item is due, from two saved levels: the highest unlocked and the last
 * spawned. SpecialItemIndexToSpawn only names a level and saves nothing; until that level is
 * reported through SpecialItemSpawned it stays due, and a later call can name it again after a new
 * draw.
 */
#include "game/state/SpecialItemManager.h"

#include <algorithm>

#include "game/state/GameProgress.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"

namespace game {

std::int32_t SpecialItemManager::SpecialItemIndexToSpawn() {
    // Levels come one after another, like the story's cutscenes; an edited level out of range
    // counts as none spawned below, as all spawned above.
    const std::int32_t completed = std::max(GetCompletedSpecialItemLevel(), -1);
    // With two chances the last level is 1, so a completed level of 1 or more ends the
    // progression. Returning here also keeps completed + 1 from overflowing on a huge saved value.
    if (completed >= static_cast<std::int32_t>(specialItemPreSpawnChance.size()) - 1) return -1;
    return ShouldSpawnSpecialItem(completed + 1) ? completed + 1 : -1;
}

void SpecialItemManager::SpecialItemSpawned(std::int32_t level) { SetCompletedSpecialItemLevel(level); }

std::int32_t SpecialItemManager::GetSpecialItemLevel() { return saved::ReadInt(keys::kSpecialItemLevel, -1); }

void SpecialItemManager::UnlockSpecialItemLevel(std::int32_t level) {
    if (level > GetSpecialItemLevel()) saved::WriteInt(keys::kSpecialItemLevel, level);
}

std::int32_t SpecialItemManager::GetCompletedSpecialItemLevel() {
    return saved::ReadInt(keys::kCompletedSpecialItemLevel, -1);
}

void SpecialItemManager::SetCompletedSpecialItemLevel(std::int32_t level) {
    saved::WriteInt(keys::kCompletedSpecialItemLevel, level);
}

bool SpecialItemManager::ShouldSpawnSpecialItem(std::int32_t level) {
    if (GameProgress::GetCompletedCutsceneLevel() == -1) return false;
    if (GetSpecialItemLevel() < level || GetCompletedSpecialItemLevel() >= level) return false;
    // Levels without a chance never spawn.
    if (level < 0 || static_cast<std::size_t>(level) >= specialItemPreSpawnChance.size()) return false;
    // Level 1 comes when the draw is at most 0.25.
    return specialItemPreSpawnChance[static_cast<std::size_t>(level)] >=
           engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f);
}

}  // namespace game
