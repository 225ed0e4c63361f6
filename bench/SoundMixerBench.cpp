// The desktop mixer's cost on the sound card's thread: one block of samples as SDL asks for it, with
// a number of voices playing, half of them looping, every voice fading in or out as mutes make it.
// A block lasts 512 / 22050 s (23 ms); the time per iteration against that is the thread's share.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/SoundMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

constexpr std::size_t kBlock = 512;  // what the desktop's output asks for at a time

void BM_MixBlock(benchmark::State& state) {
    const auto voiceCount = static_cast<std::size_t>(state.range(0));
    app::SoundFolder sounds;
    app::Sound clip;
    for (int i = 0; i < app::kSoundRate; ++i)
        clip.samples.push_back(static_cast<std::int16_t>((i * 37) % 20000 - 10000));
    sounds.sounds["clip"] = clip;
    desktop::SoundMixer mixer;
    mixer.SetSounds(sounds);
    std::vector<audio::AudioSource> sources(voiceCount);
    std::vector<audio::Voice> voices;
    for (std::size_t i = 0; i < voiceCount; ++i) {
        voices.push_back({&sources[i], 1, "clip", 0.0f, 0.8f, i % 2 == 0});
    }
    std::vector<float> out(kBlock);
    std::int64_t blocks = 0;
    for (auto _ : state) {
        // A game frame in between, muting or unmuting every voice so each block fades.
        for (audio::Voice& voice : voices) voice.volume = (blocks % 2 == 0) ? 0.0f : 0.8f;
        mixer.Mix(voices);
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
        ++blocks;
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
