#pragma once

#include <cstdint>
#include <string>

#include "app/desktop/SoundMixer.h"
#include "platform/engine/Problem.h"

namespace desktop {

/// The sound card, fed by the mixer from SDL's audio thread. Without a sound device the game runs
/// silent: Open says why.
class AudioOutput {
public:
    explicit AudioOutput(SoundMixer& mixer) : mixer_(&mixer) {}
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Starts SDL's audio and the device; a message if there is no sound.
    engine::Problem Open();
    /// Holds the sound while the app is in the background.
    void SetPaused(bool paused);

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    SoundMixer* mixer_;
    std::uint32_t device_ = 0;
    bool started_ = false;
};

}  // namespace desktop
