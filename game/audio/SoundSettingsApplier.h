#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}

namespace game {

/// Sets the mute flag of every audio source on its object from the saved music or sound-effect
/// switch. Sound effects win when both flags are set; with neither, the sources are left alone.
class SoundSettingsApplier final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SoundSettingsApplier";
    static void Describe(engine::TypeBuilder<SoundSettingsApplier>& type);

    bool isBGM = false;
    bool isSFX = true;
    /// Starts the sources before the first frame; for music also lets the switch start and stop them.
    bool playOnAwake = false;
    bool dontRegisterWithSoundSettingsBroadcaster = false;

    /// Mutes or unmutes the object's sources; music sources with playOnAwake, not on the music
    /// player's object, are also started or stopped with the switch.
    void ApplySoundSettings();

protected:
    /// Sets the mute flags already, before any source is heard.
    void OnCreate() override;
    /// Applies the settings, starts the sources if playOnAwake, then joins the scene's broadcasters.
    void OnFirstFrame() override;
    /// Leaves every broadcaster it may have joined.
    void OnDestroy() override;

private:
    /// The switch this applier follows (effects win over music), or none.
    std::optional<bool> FollowedSettingIsOn() const;
    std::vector<audio::AudioSource*> Sources() const;
    void PlaySound();
    void RegisterWithBroadcaster();
    void UnregisterWithBroadcaster();
};

}  // namespace game
