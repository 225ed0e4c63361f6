#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace audio {

AudioSystem::AudioSystem(AudioMixer* mixer)
    : mixer_(mixer != nullptr ? mixer : &silent_), sourceType_(engine::Registry::Global().Register<AudioSource>()) {}

template <class Visit>
void AudioSystem::ForEachLiveSource(const engine::World& world, const Visit& visit) const {
    // Registered exactly as AudioSource, so the cast is safe.
    for (engine::Component* component : world.ComponentsOfType(sourceType_)) {
        if (!component->IsDestroyed() && component->IsActiveAndEnabled()) {
            visit(static_cast<AudioSource&>(*component));
        }
    }
}

void AudioSystem::BeginFrame(engine::World& world) {
    const float seconds = world.Time().realDeltaTime;
    ForEachLiveSource(world, [seconds](AudioSource& source) { source.Advance(seconds); });
}

void AudioSystem::EndFrame(engine::World& world) {
    voices_.clear();
    ForEachLiveSource(world, [this](const AudioSource& source) {
        if (source.IsPlaying()) {
            voices_.push_back(
                {&source, source.PlayCount(), source.PlayingClip(), source.Time(), source.EffectiveVolume(), source.loop});
        }
    });
    mixer_->Mix(voices_);
}

}  // namespace audio
