#include "app/desktop/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The game's clock and the sound card's drift apart a little; only a real jump is followed.
constexpr double kResyncSeconds = 0.25;
constexpr float kFadeStep = 1.0f / static_cast<float>(SoundMixer::kFadeSamples);

// How far the source's time is ahead of the mixer's position, in samples; for a loop the shorter
// way round, so a source that wrapped just before the mixer (or just after) is close to it.
double SourceAhead(double wanted, double position, double length, bool loop) {
    double ahead = wanted - position;
    if (loop && length > 0.0) {
        ahead = std::fmod(ahead, length);
        if (ahead < 0.0) ahead += length;
        if (ahead > length / 2.0) ahead -= length;
    }
    return ahead;
}

}  // namespace

void SoundMixer::SetSounds(const app::SoundFolder& sounds) {
    const std::scoped_lock lock(mutex_);
    sounds_ = &sounds;
    playing_.clear();
}

void SoundMixer::Mix(std::span<const audio::Voice> voices) {
    std::vector<Playing> next;
    next.reserve(voices.size() + playing_.size());
    const std::scoped_lock lock(mutex_);
    if (sounds_ == nullptr) {
        return;
    }
    std::vector<bool> carriedOn(playing_.size(), false);
    for (const audio::Voice& voice : voices) {
        const auto found = sounds_->sounds.find(voice.clip);
        if (found == sounds_->sounds.end() || found->second.samples.empty()) {
            continue;
        }
        const app::Sound& sound = found->second;
        const double wanted = static_cast<double>(voice.time) * app::kSoundRate;
        // A clip started at its beginning sounds at once (its attack is in the clip); one picked
        // up part-way fades in.
        Playing playing{voice.source, voice.playCount, &sound,
                        wanted,       voice.volume,    wanted == 0.0 ? voice.volume : 0.0f,
                        voice.loop,   false,           false};
        const auto same = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& old) {
            return !old.leaving && old.source == voice.source && old.playCount == voice.playCount &&
                   old.sound == &sound;
        });
        if (same != playing_.end()) {
            carriedOn[static_cast<std::size_t>(same - playing_.begin())] = true;
            const double length = static_cast<double>(sound.samples.size());
            const double ahead = SourceAhead(wanted, same->position, length, voice.loop);
            if (same->finished || ahead < kResyncSeconds * app::kSoundRate) {
                playing.position = same->position;
                playing.gain = same->gain;
                playing.finished = same->finished && !voice.loop;
            } else {
                // Jumping to the source: the old place fades out under the new one fading in.
                Playing old = *same;
                old.volume = 0.0f;
                old.leaving = true;
                next.push_back(old);
            }
        }
        next.push_back(playing);
    }
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        if (!carriedOn[i] && !playing_[i].finished && playing_[i].gain > 0.0f) {
            Playing leaving = playing_[i];
            leaving.volume = 0.0f;
            leaving.leaving = true;
            next.push_back(leaving);
        }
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
            if (playing.finished || (playing.leaving && playing.gain == 0.0f)) {
                break;
            }
            if (playing.position >= length) {
                if (!playing.loop) {
                    playing.finished = true;
                    break;
                }
                playing.position = std::fmod(playing.position, length);
            }
            if (playing.gain < playing.volume) {
                playing.gain = std::min(playing.gain + kFadeStep, playing.volume);
            } else if (playing.gain > playing.volume) {
                playing.gain = std::max(playing.gain - kFadeStep, playing.volume);
            }
            sample += playing.gain * static_cast<float>(samples[static_cast<std::size_t>(playing.position)]) / 32768.0f;
            playing.position += 1.0;
        }
    }
    std::erase_if(playing_,
                  [](const Playing& playing) { return playing.leaving && (playing.finished || playing.gain == 0.0f); });
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace desktop
