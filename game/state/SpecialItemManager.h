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

    /// The special-item level due now, or -1: the level after the one spawned last, if the spawn rule
    /// says it should come (one draw, made only once that level is unlocked and not yet spawned).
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
