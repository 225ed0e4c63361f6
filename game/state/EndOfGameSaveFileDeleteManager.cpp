/*
 * Wipes the preference store while carrying four settings across in local variables. They must be
 * read before DeleteAll and written back after it, each through its own manager. The flag behind
 * CanDelete is not carried over, so it goes with the rest.
 */
#include "game/state/EndOfGameSaveFileDeleteManager.h"

#include "game/state/EUCookieConsentManager.h"
#include "game/state/RatingManager.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundSettings.h"
#include "platform/prefs/CurrentPreferences.h"

namespace game {

bool EndOfGameSaveFileDeleteManager::CanDelete() { return saved::ReadFlag(keys::kPostGameDeletable); }

void EndOfGameSaveFileDeleteManager::SetCanDelete(bool deletable) {
    saved::WriteFlag(keys::kPostGameDeletable, deletable);
}

void EndOfGameSaveFileDeleteManager::DeleteSaveFileWithoutDeletingSettings() {
    // A consent edited to no answer is kept as not yet answered, so all four settings stay.
    const std::int32_t saved = EUCookieConsentManager::GetConsent();
    // SetConsent ignores a value outside its range, so a saved 9 passed on unchanged would leave
    // no consent key after the wipe.
    const std::int32_t consent =
        EUCookieConsentManager::IsConsentValue(saved) ? saved : EUCookieConsentManager::NO_CONSENT;
    const bool effectsOn = SoundSettings::IsSFXOn();
    const bool musicOn = SoundSettings::IsBGMOnInSettings();
    const bool askedRating = RatingManager::HasAskedRating();

    prefs::CurrentStore().DeleteAll();

    EUCookieConsentManager::SetConsent(consent);
    SoundSettings::SetSFXOn(effectsOn);
    SoundSettings::SetBGMOn(musicOn);
    RatingManager::SetHasAskedRating(askedRating);
}

}  // namespace game
