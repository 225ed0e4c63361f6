#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace audio {

struct AudioClip;

/// Plays one clip at a time. It is state only: the world's audio system advances it by real time and
/// hands the playing sources to the mixer. Mute silences it without touching its volume.
class AudioSource : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AudioSource";
    static void Describe(engine::TypeBuilder<AudioSource>& type);

    /// Name of the clip Play starts; a change takes effect at the next Play.
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    /// Starts playing each time the source becomes enabled on an active object.
    bool playOnAwake = false;

    /// Starts the clip from its beginning (also when paused or already playing). Does nothing for an
    /// empty clip name or a source that is not active and enabled; an unknown clip is logged once.
    void Play();
    /// Ends playback and rewinds.
    void Stop();
    /// Holds a playing source where it is; it no longer reports playing.
    void Pause();
    /// Continues a paused source from where it was held.
    void UnPause();

    /// Playing and not paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds into the clip being played.
    float Time() const { return time_; }
    /// The clip Play started, whatever `clip` says now.
    const std::string& PlayingClip() const { return playingClip_; }
    /// Length of the clip being played.
    float PlayingLength() const { return length_; }
    /// The volume a mixer should play at: 0 while muted, else the volume held to 0..1.
    float EffectiveVolume() const;
    /// Counts the calls of Play that started the clip, so a back end sees a restart.
    std::uint64_t PlayCount() const { return playCount_; }

    /// Moves a playing source on by seconds of real time; a source that does not loop stops at the
    /// end of its clip, a looping one wraps around. Called by the audio system.
    void Advance(float seconds);

protected:
    /// Plays when playOnAwake is set.
    void OnEnable() override;
    /// A disabled or deactivated source stops.
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    std::string playingClip_;
    float time_ = 0.0f;
    float length_ = 0.0f;
    std::uint64_t playCount_ = 0;
    std::string missingClip_;  // the unknown clip last reported
};

}  // namespace audio
