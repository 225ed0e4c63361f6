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
        .Field("dontRegisterWithSoundSettingsBroadcaster", &SoundSettingsApplier::dontRegisterWithSoundSettingsBroadcaster)
        .Operation("ApplySoundSettings", &SoundSettingsApplier::ApplySoundSettings);
}

std::vector<audio::AudioSource*> SoundSettingsApplier::Sources() const {
    std::vector<audio::AudioSource*> sources;
    for (const auto& component : Object().Components()) {
        if (auto* source = dynamic_cast<audio::AudioSource*>(component.get()); source != nullptr && !source->IsDestroyed()) {
            sources.push_back(source);
        }
    }
    return sources;
}

void SoundSettingsApplier::ApplySoundSettings() {
    if (isSFX) {
        const bool on = SoundSettings::IsSFXOn();
        for (audio::AudioSource* source : Sources()) source->mute = !on;
    } else if (isBGM) {
        const bool on = SoundSettings::IsBGMOn();
        // The music player starts and stops its own source; elsewhere the switch does it.
        const bool switchStartsAndStops = playOnAwake && Object().GetComponent<SingletonBGMPlayer>() == nullptr;
        for (audio::AudioSource* source : Sources()) {
            source->mute = !on;
            if (!switchStartsAndStops) continue;
            if (on) {
                source->Play();
            } else {
                source->Stop();
            }
        }
    }
}

void SoundSettingsApplier::OnFirstFrame() {
    ApplySoundSettings();
    if (playOnAwake) PlaySound();
    if (!dontRegisterWithSoundSettingsBroadcaster) RegisterWithBroadcaster();
}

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

void SoundSettingsApplier::UnregisterWithBroadcaster() {
    for (SoundSettingsBroadcaster* broadcaster : SoundSettingsBroadcaster::InScene(GetWorld())) {
        broadcaster->RemoveSoundSettingsApplier(*this);
    }
}

}  // namespace game
