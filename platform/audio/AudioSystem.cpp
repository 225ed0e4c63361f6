#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace audio {

AudioSystem::AudioSystem(AudioMixer* mixer) : mixer_(mixer != nullptr ? mixer : &silent_) {}

void AudioSystem::BeginFrame(engine::World& world) {
    const float seconds = world.Time().realDeltaTime;
    for (AudioSource* source : LiveSources(world)) {
        source->Advance(seconds);
    }
}

void AudioSystem::EndFrame(engine::World& world) {
    voices_.clear();
    for (const AudioSource* source : LiveSources(world)) {
        if (source->IsPlaying()) {
            voices_.push_back({source, source->PlayCount(), source->PlayingClip(), source->Time(), source->EffectiveVolume(),
                               source->loop});
        }
    }
    mixer_->Mix(voices_);
}

std::vector<AudioSource*> AudioSystem::LiveSources(const engine::World& world) {
    std::vector<AudioSource*> sources;
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        for (AudioSource* source : world.Root(i).GetComponentsInChildren<AudioSource>()) {
            if (source->IsActiveAndEnabled()) {
                sources.push_back(source);
            }
        }
    }
    return sources;
}

}  // namespace audio
