/*
 * Saves one lane number through the guarded-value functions and falls back to the default when the
 * read gives nothing.
 */
#include "game/state/StoryLane.h"

#include "game/state/GuardedValue.h"
#include "platform/prefs/CurrentPreferences.h"

namespace game {

std::int32_t StoryLane::GetStoryLane() { return guard::Read(guard::kStoryLane).value_or(DefaultStoryLane); }

void StoryLane::SetStoryLane(std::int32_t lane) { guard::Write(guard::kStoryLane, lane); }

void StoryLane::ResetStoryLane() {
    prefs::PreferenceStore& store = prefs::CurrentStore();
    // Deleting the value key is enough, because this family reads as unset without it, before seed
    // and hash are looked at.
    store.DeleteKey(guard::kStoryLane.valueKey);
    store.Save();
}

}  // namespace game
