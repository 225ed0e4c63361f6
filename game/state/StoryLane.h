#pragma once

#include <cstdint>

namespace game {

/// A saved story lane number, guarded against edits. Nothing in the game depends on it yet.
class StoryLane {
public:
    StoryLane() = delete;

    static constexpr std::int32_t DefaultStoryLane = -1;

    /// DefaultStoryLane when none is saved or the saved one fails its check.
    static std::int32_t GetStoryLane();
    static void SetStoryLane(std::int32_t lane);
    /// Forgets the lane; its guard stays until the next SetStoryLane overwrites it.
    static void ResetStoryLane();
};

}  // namespace game
