#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/audio/SoundTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace audio_test {

/// Keeps the volumes of the last mix, by clip.
class RecordingMixer final : public audio::AudioMixer {
public:
    void Mix(std::span<const audio::Voice> voices) override {
        heard.clear();
        for (const audio::Voice& voice : voices) heard.emplace_back(voice.clip, voice.volume);
    }
    std::vector<std::pair<std::string, float>> heard;
};

/// A world with an audio system that knows a few clips; frames of 1/8 s, exact in binary.
class SoundWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    SoundWorld() {
        audio::RegisterAudioTypes();
        game::RegisterSoundTypes();
        for (const char* name : {"sfx", "music", "a", "b", "c"}) {
            audio.Clips().Add({name, 0.5f});
        }
        test.World().AddSystem(audio);
    }

    audio::AudioSource& Source(std::string_view path) { return *test.Find(path).GetComponent<audio::AudioSource>(); }
    void Frames(int count) { test.Step(count, kFrame); }

    // Declared first so that they outlive the world.
    RecordingMixer mixer;
    audio::AudioSystem audio{&mixer};
    testing_support::TestWorld test;
};

}  // namespace audio_test
