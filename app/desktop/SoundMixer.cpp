#include "app/desktop/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The game's clock and the sound card's drift apart a little; only a real jump (a hitch, a seek) is followed.
constexpr double kResyncSeconds = 0.25;

}  // namespace

void SoundMixer::SetSounds(const app::SoundFolder& sounds) {
    const std::scoped_lock lock(mutex_);
    sounds_ = &sounds;
    playing_.clear();
}

void SoundMixer::Mix(std::span<const audio::Voice> voices) {
    std::vector<Playing> next;
    next.reserve(voices.size());
    const std::scoped_lock lock(mutex_);
    if (sounds_ == nullptr) {
        return;
    }
    for (const audio::Voice& voice : voices) {
        const auto found = sounds_->sounds.find(voice.clip);
        if (found == sounds_->sounds.end() || found->second.samples.empty()) {
            continue;
        }
        const app::Sound& sound = found->second;
        const double wanted = static_cast<double>(voice.time) * app::kSoundRate;
        Playing playing{voice.source, voice.playCount, &sound, wanted, voice.volume, voice.loop, false};
        const auto same = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& old) {
            return old.source == voice.source && old.playCount == voice.playCount && old.sound == &sound;
        });
        if (same != playing_.end()) {
            const double drift = std::abs(same->position - wanted);
            const double length = static_cast<double>(sound.samples.size());
            const double wrappedDrift = voice.loop ? std::min(drift, length - drift) : drift;
            if (same->finished || wrappedDrift < kResyncSeconds * app::kSoundRate) {
                playing.position = same->position;
                playing.finished = same->finished && !voice.loop;
            }
        }
        next.push_back(playing);
    }
    playing_ = std::move(next);
}

void SoundMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::scoped_lock lock(mutex_);
    for (Playing& playing : playing_) {
        const std::vector<std::int16_t>& samples = playing.sound->samples;
        const double length = static_cast<double>(samples.size());
        for (float& sample : out) {
            if (playing.position >= length) {
                if (!playing.loop) {
                    playing.finished = true;
                    break;
                }
                playing.position = std::fmod(playing.position, length);
            }
            sample +=
                playing.volume * static_cast<float>(samples[static_cast<std::size_t>(playing.position)]) / 32768.0f;
            playing.position += 1.0;
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace desktop
