#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace audio {

class AudioSource;

/// What a mixer needs of one sounding source this frame.
struct Voice {
    const AudioSource* source = nullptr;  ///< which source; valid during the Mix call
    std::uint64_t playCount = 0;          ///< changes when the source restarted its clip
    std::string_view clip;
    float time = 0.0f;    ///< seconds into the clip
    float volume = 1.0f;  ///< already 0 when muted
    bool loop = false;
};

/// A back end that turns voices into sound.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    /// Once per frame, after the frame's components ran: every source that is playing now. A source
    /// missing from the list has stopped or paused.
    virtual void Mix(std::span<const Voice> voices) = 0;
};

/// The mixer of headless runs and tests: there is no sound card, so voices go nowhere.
class SilentAudioMixer final : public AudioMixer {
public:
    void Mix(std::span<const Voice>) override {}
};

}  // namespace audio
