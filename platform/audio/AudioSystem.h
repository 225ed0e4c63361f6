#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/WorldSystem.h"

namespace audio {

class AudioSource;

/// Advances the world's audio sources by real frame time and gives the playing ones to the mixer.
/// Sources find it with World::FindSystem to look their clips up.
class AudioSystem final : public engine::WorldSystem {
public:
    /// mixer may be null: the silent mixer is used.
    explicit AudioSystem(AudioMixer* mixer = nullptr);

    AudioClipLibrary& Clips() { return clips_; }
    const AudioClipLibrary& Clips() const { return clips_; }

    /// Moves every active source on by the frame's real time, before the components run, so a
    /// finished clip reads as not playing in the frame's hooks.
    void BeginFrame(engine::World& world) override;
    /// Hands the sources playing at the end of the frame to the mixer.
    void EndFrame(engine::World& world) override;

private:
    SilentAudioMixer silent_;
    AudioMixer* mixer_;
    AudioClipLibrary clips_;
    std::vector<Voice> voices_;
};

}  // namespace audio
