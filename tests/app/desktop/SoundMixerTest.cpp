#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/SoundMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

// A clip whose every sample says where it is: sample i holds i / 32768.
app::Sound Ramp(int length) {
    app::Sound sound;
    for (int i = 0; i < length; ++i) {
        sound.samples.push_back(static_cast<std::int16_t>(i));
    }
    return sound;
}

float At(int index) { return static_cast<float>(index) / 32768.0f; }

class SoundMixerTest : public testing::Test {
protected:
    SoundMixerTest() {
        sounds.sounds["ramp"] = Ramp(100);
        sounds.sounds["short"] = Ramp(10);
        sounds.sounds["long"] = Ramp(30000);
        mixer.SetSounds(sounds);
    }

    audio::Voice VoiceOf(const audio::AudioSource& source, std::string_view clip, float time = 0.0f,
                         float volume = 1.0f, bool loop = false, std::uint64_t playCount = 1) {
        return {&source, playCount, clip, time, volume, loop};
    }

    std::vector<float> Pull(std::size_t count) {
        std::vector<float> out(count, 99.0f);
        mixer.Render(out);
        return out;
    }

    app::SoundFolder sounds;
    desktop::SoundMixer mixer;
    audio::AudioSource first;
    audio::AudioSource second;
};

TEST_F(SoundMixerTest, SumsVoicesAtTheirVolumesAndStartsWhereTheSourceIs) {
    const float startTime = 20.0f / app::kSoundRate;
    const audio::Voice voices[] = {VoiceOf(first, "ramp", startTime, 0.5f), VoiceOf(second, "ramp", 0.0f, 1.0f)};
    mixer.Mix(voices);
    const std::vector<float> out = Pull(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], 0.5f * At(20 + i) + At(i)) << "sample " << i;
    }
}

TEST_F(SoundMixerTest, KeepsItsOwnPositionFromFrameToFrameAndFollowsVolumeAndMute) {
    mixer.Mix(std::vector{VoiceOf(first, "ramp")});
    Pull(10);
    // Muted: the source keeps playing, silently, and moves on.
    mixer.Mix(std::vector{VoiceOf(first, "ramp", 10.0f / app::kSoundRate, 0.0f)});
    for (float sample : Pull(10)) {
        EXPECT_EQ(sample, 0.0f);
    }
    mixer.Mix(std::vector{VoiceOf(first, "ramp", 20.0f / app::kSoundRate, 0.25f)});
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f * At(20));
}

TEST_F(SoundMixerTest, LoopingWrapsAndAFinishedClipIsNotReplayed) {
    mixer.Mix(std::vector{VoiceOf(first, "short", 0.0f, 1.0f, true), VoiceOf(second, "short", 0.0f, 1.0f, false)});
    const std::vector<float> out = Pull(25);
    // Both voices sound for the first ten samples; then only the looping one, from its start again.
    EXPECT_FLOAT_EQ(out[3], 2.0f * At(3));
    EXPECT_FLOAT_EQ(out[13], At(3));
    EXPECT_FLOAT_EQ(out[24], At(4));
    // The game has not yet seen the one-shot end: it still reports it, near its end.
    mixer.Mix(std::vector{VoiceOf(first, "short", 0.0f, 1.0f, true), VoiceOf(second, "short", 9.0f / app::kSoundRate)});
    EXPECT_FLOAT_EQ(Pull(1)[0], At(5));
}

TEST_F(SoundMixerTest, PauseStopAndRestart) {
    mixer.Mix(std::vector{VoiceOf(first, "ramp")});
    Pull(30);
    // Paused or stopped: the source is missing from the frame's voices.
    mixer.Mix(std::vector<audio::Voice>{});
    for (float sample : Pull(5)) {
        EXPECT_EQ(sample, 0.0f);
    }
    // Resumed: it goes on from where the source was held.
    mixer.Mix(std::vector{VoiceOf(first, "ramp", 30.0f / app::kSoundRate)});
    EXPECT_FLOAT_EQ(Pull(1)[0], At(30));
    // Played again: a new play count starts from the source's time, not the old position.
    mixer.Mix(std::vector{VoiceOf(first, "ramp", 0.0f, 1.0f, false, 2)});
    EXPECT_FLOAT_EQ(Pull(1)[0], At(0));
}

TEST_F(SoundMixerTest, FollowsASourceThatJumpedAndIgnoresUnknownClips) {
    mixer.Mix(std::vector{VoiceOf(first, "long")});
    Pull(5);
    // The game's source is half a second on (a hitch): the mixer follows it.
    mixer.Mix(std::vector{VoiceOf(first, "long", 0.5f), VoiceOf(second, "no such clip")});
    EXPECT_FLOAT_EQ(Pull(1)[0], At(app::kSoundRate / 2));
}

TEST_F(SoundMixerTest, ClampsTheMixToFullScale) {
    app::Sound loud;
    loud.samples.assign(4, 30000);
    sounds.sounds["loud"] = loud;
    mixer.Mix(std::vector{VoiceOf(first, "loud"), VoiceOf(second, "loud")});
    EXPECT_EQ(Pull(1)[0], 1.0f);
}

}  // namespace
