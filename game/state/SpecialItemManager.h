#pragma once

#include <array>
#include <cstdint>

namespace game {

/// The special-item progression: the highest unlocked special-item level and the level spawned
/// last, both saved.
class SpecialItemManager {
public:
    SpecialItemManager() = delete;

    /// Chance of a special item of each level once it is due.
    static constexpr std::array<float, 2> specialItemPreSpawnChance{0.5f, 0.25f};

    /// No special item is ever made due by the game itself: always -1.
    static std::int32_t SpecialItemIndexToSpawn();
    static void SpecialItemSpawned(std::int32_t level);

    /// -1 when none.
    static std::int32_t GetSpecialItemLevel();
    /// Raises the level; a level not above the saved one writes nothing.
    static void UnlockSpecialItemLevel(std::int32_t level);
    /// -1 when none.
    static std::int32_t GetCompletedSpecialItemLevel();
    static void SetCompletedSpecialItemLevel(std::int32_t level);

    /// Whether a special item of this level should come now: only after the first cutscene, once
    /// the level is unlocked and not yet spawned, and then with the level's chance (one draw).
    static bool ShouldSpawnSpecialItem(std::int32_t level);
};

}  // namespace game
