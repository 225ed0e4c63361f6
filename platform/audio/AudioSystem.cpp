/*
 * Moves the sources' clocks at the start of a frame and collects those playing at its end, so a
 * clip started in between reaches the mixer at time 0.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace audio {

AudioSystem::AudioSystem(AudioMixer* mixer) : mixer_(mixer != nullptr ? mixer : &silent_) {}

void AudioSystem::BeginFrame(engine::World& world) {
    const float seconds = world.Time().realDeltaTime;
    world.ForEachLive<AudioSource>([seconds](AudioSource& source) { source.Advance(seconds); });
}

void AudioSystem::EndFrame(engine::World& world) {
    voices_.clear();
    world.ForEachLive<AudioSource>([this](const AudioSource& source) {
        if (source.IsPlaying()) {
            voices_.push_back({&source, source.PlayCount(), source.PlayingClip(), source.Time(),
                               source.EffectiveVolume(), source.loop});
        }
    });
    // Called even with no voices, which is how a mixer learns that the last source stopped.
    mixer_->Mix(voices_);
}

}  // namespace audio
