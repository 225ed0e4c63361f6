/*
 * Decides when to offer the rating prompt, from one saved flag and the unlock state of a single
 * item.
 */
#include "game/state/RatingManager.h"

#include "game/state/GameProgress.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"

namespace game {

namespace {

// Item indexes start at 0, so 2 is the third item.
constexpr int kItemThatEarnsTheQuestion = 2;

}  // namespace

bool RatingManager::HasAskedRating() { return saved::ReadFlag(keys::kHasAskedRating); }

void RatingManager::SetHasAskedRating(bool hasAskedRating) { saved::WriteFlag(keys::kHasAskedRating, hasAskedRating); }

bool RatingManager::ShouldAskRating() {
    return !HasAskedRating() && GameProgress::GetMicrowaveableUnlocked(kItemThatEarnsTheQuestion);
}

}  // namespace game
