/*
 * Keeps the music and sound-effect switches as two saved flags, read afresh on each call, where a
 * missing key counts as on.
 */
#include "game/state/SoundSettings.h"

#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"

namespace game {

bool SoundSettings::IsSFXOn() { return saved::ReadFlag(keys::kSfxOn, true); }

bool SoundSettings::IsBGMOn() { return saved::ReadFlag(keys::kBgmOn, true); }

bool SoundSettings::IsBGMOnInSettings() { return IsBGMOn(); }

void SoundSettings::SetSFXOn(bool active) { saved::WriteFlag(keys::kSfxOn, active); }

void SoundSettings::SetBGMOn(bool active) { saved::WriteFlag(keys::kBgmOn, active); }

// With nothing saved yet the switch reads as on, so the first toggle saves it as off.
void SoundSettings::ToggleSFXOn() { SetSFXOn(!IsSFXOn()); }

void SoundSettings::ToggleBGMOn() { SetBGMOn(!IsBGMOn()); }

}  // namespace game
