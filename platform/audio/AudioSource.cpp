/*
 * Keeps playback as plain state: whether a clip is playing, whether it is held, and how far in it
 * is. Play looks the name up in the world's audio system and copies the clip's name and length, so
 * Advance needs no further lookup to end or wrap it. Enabling may call Play and disabling calls
 * Stop, so a source that is enabled again does not resume where it was.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace audio {

void AudioSource::Describe(engine::TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::Play() {
    if (clip.empty() || !IsActiveAndEnabled()) {
        return;
    }
    const auto* system = GetWorld().FindSystem<AudioSystem>();
    const AudioClip* found = system != nullptr ? system->Clips().Find(clip) : nullptr;
    if (found == nullptr) {
        // A music player asks again every frame; one line per missing clip is enough.
        if (clip != missingClip_) {
            missingClip_ = clip;
            engine::Service<engine::Log>::Get().Write("AudioSource on \"" + Object().Path() + "\": no clip named \"" +
                                                      clip + "\"" +
                                                      (system == nullptr ? " (the world has no audio system)" : ""));
        }
        // A clip that was already playing goes on, since no playback state has changed yet.
        return;
    }
    // Forgets the reported name, so the same clip is logged again if a later Play cannot find it.
    missingClip_.clear();
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    playingClip_ = found->name;
    length_ = found->length;
    ++playCount_;
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(float seconds) {
    if (!IsPlaying()) {
        return;
    }
    time_ += seconds;
    if (time_ < length_) {
        return;
    }
    // The length test keeps fmod from dividing by zero, which would give NaN. At 1.75 of 2
    // seconds, a step of 0.5 makes 2.25 and wraps to 0.25.
    if (loop && length_ > 0.0f) {
        time_ = std::fmod(time_, length_);
    } else if (!loop) {
        Stop();
    } else {
        time_ = 0.0f;  // a looping clip of no length plays on at its start
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace audio
