#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "game/audio/SoundTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace audio_test {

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

    // Declared first so that it outlives the world.
    audio::AudioSystem audio;
    testing_support::TestWorld test;
};

}  // namespace audio_test
