/*
 * Shows and flips one of two saved settings, with isBGM choosing which. The component keeps no
 * on/off copy of its own: each draw asks SoundSettings again, so the images follow whatever is
 * stored there. A click therefore has to change the setting first, and only then tell the scene's
 * broadcasters and redraw.
 */
#include "game/audio/SoundSettingsToggleButton.h"

#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/state/SoundSettings.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"

namespace game {

void SoundSettingsToggleButton::Describe(engine::TypeBuilder<SoundSettingsToggleButton>& type) {
    type.Field("isBGM", &SoundSettingsToggleButton::isBGM)
        .Field("soundOnImage", &SoundSettingsToggleButton::soundOnImage)
        .Field("soundOffImage", &SoundSettingsToggleButton::soundOffImage)
        .Operation("Toggle", &SoundSettingsToggleButton::Toggle)
        .Validation(&SoundSettingsToggleButton::Validate);
}

engine::Problem SoundSettingsToggleButton::Validate() const {
    if (auto problem = engine::checks::RequireObject(soundOnImage, "soundOnImage")) return problem;
    return engine::checks::RequireObject(soundOffImage, "soundOffImage");
}

bool SoundSettingsToggleButton::IsOn() const { return isBGM ? SoundSettings::IsBGMOn() : SoundSettings::IsSFXOn(); }

// Drawn once at the start so that the images match the saved setting, whatever active state the
// scene gave them.
void SoundSettingsToggleButton::OnFirstFrame() { DrawButton(); }

void SoundSettingsToggleButton::Toggle() {
    if (isBGM) {
        SoundSettings::ToggleBGMOn();
    } else {
        SoundSettings::ToggleSFXOn();
    }
    // The broadcasters are handed no value, only told which kind to re-apply, so the setting must
    // already be flipped here.
    Broadcast();
    DrawButton();
}

void SoundSettingsToggleButton::DrawButton() {
    const bool on = IsOn();
    engine::SetActive(soundOnImage, on);
    engine::SetActive(soundOffImage, !on);
}

void SoundSettingsToggleButton::Broadcast() {
    for (SoundSettingsBroadcaster* broadcaster : SoundSettingsBroadcaster::InScene(GetWorld())) {
        if (isBGM) {
            broadcaster->ApplyBGMSoundSettings();
        } else {
            broadcaster->ApplySFXSoundSettings();
        }
    }
}

}  // namespace game
