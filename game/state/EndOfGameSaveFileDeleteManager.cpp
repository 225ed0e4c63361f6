/*
 * Wipes the whole preference store and carries four settings across in local variables. The wipe
 * does not consult CanDelete itself, and the flag behind it is erased with everything else.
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
    // All four must be read before DeleteAll, which removes the stored values behind them.
    const auto consent = EUCookieConsentManager::GetConsent();
    const bool effectsOn = SoundSettings::IsSFXOn();
    const bool musicOn = SoundSettings::IsBGMOnInSettings();
    const bool askedRating = RatingManager::HasAskedRating();

    prefs::CurrentStore().DeleteAll();

    // SetConsent ignores a value outside its range, so such a consent is not restored.
    EUCookieConsentManager::SetConsent(consent);
    SoundSettings::SetSFXOn(effectsOn);
    SoundSettings::SetBGMOn(musicOn);
    RatingManager::SetHasAskedRating(askedRating);
}

}  // namespace game
