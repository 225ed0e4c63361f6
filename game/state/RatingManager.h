#pragma once

namespace game {

/// Whether the rating prompt has been answered; once answered it is never offered again.
class RatingManager {
public:
    RatingManager() = delete;

    static bool HasAskedRating();
    static void SetHasAskedRating(bool hasAskedRating);
    /// Not yet answered and the third item is unlocked.
    static bool ShouldAskRating();
};

}  // namespace game
