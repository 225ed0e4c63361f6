#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "app/runtime/WavFile.h"
#include "platform/audio/AudioMixer.h"

namespace desktop {

/// Mixes the playing audio sources into mono samples at the sound rate. The game thread hands it
/// each frame's voices; the sound card's thread pulls samples. A voice keeps its own play position
/// between frames so playback is smooth and loops wrap on the exact sample; it follows the source
/// only when the source got far ahead of it (the sound card stalled), never back (the game stalled,
/// as in a scene load). Volume changes, mutes, stops and jumps fade over a few milliseconds instead
/// of clicking.
class SoundMixer final : public audio::AudioMixer {
public:
    /// Samples a fade from silence to full volume takes (about 5 ms).
    static constexpr int kFadeSamples = 110;

    /// The decoded clips to play; they must outlive the mixer. Until set, every voice is silent.
    void SetSounds(const app::SoundFolder& sounds);

    /// Game thread: the voices playing after this frame. A voice missing from the list fades out.
    void Mix(std::span<const audio::Voice> voices) override;
    /// Sound thread: overwrites out with the next samples of every voice, in -1..1.
    void Render(std::span<float> out);

private:
    struct Playing {
        const void* source = nullptr;
        std::uint64_t playCount = 0;
        const app::Sound* sound = nullptr;
        double position = 0.0;  // samples into the sound
        float volume = 1.0f;    // where gain is heading
        float gain = 0.0f;      // the level of the last sample rendered
        bool loop = false;
        bool finished = false;  // ran out before the game noticed; stays so the end is not replayed
        bool leaving = false;   // no longer reported: fading out, then dropped
    };

    const app::SoundFolder* sounds_ = nullptr;
    std::mutex mutex_;
    std::vector<Playing> playing_;
};

}  // namespace desktop
