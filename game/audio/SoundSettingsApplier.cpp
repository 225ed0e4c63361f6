/*
 * Carries the saved music or effects switch over to the audio sources on the same object. OnCreate
 * sets only the mute flags; OnFirstFrame applies the full settings, starts the sources if asked,
 * and then registers with the scene's broadcasters, which call ApplySoundSettings again later.
 * FollowedSettingIsOn and Sources are evaluated afresh on each call, so no switch state or source
 * list is cached.
 */
#include "game/audio/SoundSettingsApplier.h"

#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/state/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace game {

void SoundSettingsApplier::Describe(engine::TypeBuilder<SoundSettingsApplier>& type) {
    type.Field("isBGM", &SoundSettingsApplier::isBGM)
        .Field("isSFX", &SoundSettingsApplier::isSFX)
        .Field("playOnAwake", &SoundSettingsApplier::playOnAwake)
        .Field("dontRegisterWithSoundSettingsBroadcaster",
               &SoundSettingsApplier::dontRegisterWithSoundSettingsBroadcaster)
        .Operation("ApplySoundSettings", &SoundSettingsApplier::ApplySoundSettings);
}

// Walks all components because an object may carry several sources; those already destroyed are
// skipped.
std::vector<audio::AudioSource*> SoundSettingsApplier::Sources() const {
    std::vector<audio::AudioSource*> sources;
    for (const auto& component : Object().Components()) {
        if (auto* source = dynamic_cast<audio::AudioSource*>(component.get());
            source != nullptr && !source->IsDestroyed()) {
            sources.push_back(source);
        }
    }
    return sources;
}

// An empty result means no switch is followed, which differs from false, a switch that is off.
// Since isSFX is tested first and defaults to true, a music applier must have it set to false
// besides setting isBGM.
std::optional<bool> SoundSettingsApplier::FollowedSettingIsOn() const {
    if (isSFX) return SoundSettings::IsSFXOn();
    if (isBGM) return SoundSettings::IsBGMOn();
    return std::nullopt;
}

void SoundSettingsApplier::ApplySoundSettings() {
    const std::optional<bool> on = FollowedSettingIsOn();
    if (!on) return;
    // The music player starts and stops its own source; elsewhere the music switch does it.
    const bool switchStartsAndStops = !isSFX && playOnAwake && Object().GetComponent<SingletonBGMPlayer>() == nullptr;
    for (audio::AudioSource* source : Sources()) {
        // Set before Play, so a source does not start with an outdated mute flag.
        source->mute = !*on;
        if (!switchStartsAndStops) continue;
        if (*on) {
            source->Play();
        } else {
            source->Stop();
        }
    }
}

void SoundSettingsApplier::OnCreate() {
    // A copy made during a frame starts next frame, but a source that plays on awake is heard in
    // this one: the mute flag must already be right.
    if (const std::optional<bool> on = FollowedSettingIsOn()) {
        for (audio::AudioSource* source : Sources()) source->mute = !*on;
    }
}

void SoundSettingsApplier::OnFirstFrame() {
    // The order matters for music with playOnAwake while the switch is off: this call mutes and
    // stops the sources, then PlaySound starts them again, muted.
    ApplySoundSettings();
    if (playOnAwake) PlaySound();
    if (!dontRegisterWithSoundSettingsBroadcaster) RegisterWithBroadcaster();
}

// Runs even if this applier never registered; a broadcaster that does not list it ignores the
// removal.
void SoundSettingsApplier::OnDestroy() { UnregisterWithBroadcaster(); }

void SoundSettingsApplier::PlaySound() {
    // Whatever the switch says: a switched-off source plays muted.
    for (audio::AudioSource* source : Sources()) source->Play();
}

void SoundSettingsApplier::RegisterWithBroadcaster() {
    for (SoundSettingsBroadcaster* broadcaster : SoundSettingsBroadcaster::InScene(GetWorld())) {
        broadcaster->AddSoundSettingsApplier(*this);
    }
}

// The broadcaster picks the list from isSFX and isBGM on joining and on leaving, so changing them
// in between makes it search a different list.
void SoundSettingsApplier::UnregisterWithBroadcaster() {
    for (SoundSettingsBroadcaster* broadcaster : SoundSettingsBroadcaster::InScene(GetWorld())) {
        broadcaster->RemoveSoundSettingsApplier(*this);
    }
}

}  // namespace game
