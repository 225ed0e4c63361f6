#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/SoundMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

constexpr int kFade = desktop::SoundMixer::kFadeSamples;

// A clip whose every sample says where it is: sample i holds i / 32768.
app::Sound Ramp(int length) {
    app::Sound sound;
    for (int i = 0; i < length; ++i) {
        sound.samples.push_back(static_cast<std::int16_t>(i));
    }
    return sound;
}

float At(int index) { return static_cast<float>(index) / 32768.0f; }
float Seconds(int samples) { return static_cast<float>(samples) / app::kSoundRate; }

class SoundMixerTest : public testing::Test {
protected:
    SoundMixerTest() {
        sounds.sounds["ramp"] = Ramp(100);
        sounds.sounds["short"] = Ramp(10);
        sounds.sounds["long"] = Ramp(30000);
        app::Sound level;
        level.samples.assign(20000, 16384);  // a steady half-scale level: any step in it is a click
        sounds.sounds["level"] = level;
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

    // The largest step between neighbouring samples, the one before the block included.
    static float LargestStep(float before, const std::vector<float>& out) {
        float largest = 0.0f;
        for (float sample : out) {
            largest = std::max(largest, std::abs(sample - before));
            before = sample;
        }
        return largest;
    }

    app::SoundFolder sounds;
    desktop::SoundMixer mixer;
    audio::AudioSource first;
    audio::AudioSource second;
};

TEST_F(SoundMixerTest, SumsVoicesAtTheirVolumesAndStartsWhereTheSourceIs) {
    // One from its beginning, at once; one picked up part-way, after its fade-in.
    const audio::Voice voices[] = {VoiceOf(first, "long", Seconds(20), 0.5f), VoiceOf(second, "long", 0.0f, 1.0f)};
    mixer.Mix(voices);
    EXPECT_LT(Pull(1)[0], 0.5f * At(20) / 50.0f) << "the voice picked up part-way starts from silence";
    Pull(kFade);
    const std::vector<float> out = Pull(4);
    for (int i = 0; i < 4; ++i) {
        const int at = kFade + 1 + i;
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i)], 0.5f * At(20 + at) + At(at)) << "sample " << i;
    }
}

TEST_F(SoundMixerTest, KeepsItsOwnPositionFromFrameToFrameAndFollowsVolumeAndMute) {
    mixer.Mix(std::vector{VoiceOf(first, "long")});
    Pull(10);
    // Muted: the source keeps playing, silently, and moves on.
    mixer.Mix(std::vector{VoiceOf(first, "long", Seconds(10), 0.0f)});
    Pull(kFade);
    for (float sample : Pull(10)) {
        EXPECT_EQ(sample, 0.0f);
    }
    mixer.Mix(std::vector{VoiceOf(first, "long", Seconds(10 + kFade + 10), 0.25f)});
    Pull(kFade);
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f * At(10 + kFade + 10 + kFade));
}

TEST_F(SoundMixerTest, MutingUnmutingAndStoppingFadeInsteadOfClicking) {
    // A full-volume step on this level would jump by half the scale in one sample.
    const float fullStep = 0.5f;
    mixer.Mix(std::vector{VoiceOf(first, "level")});
    const float before = Pull(100).back();
    mixer.Mix(std::vector{VoiceOf(first, "level", Seconds(100), 0.0f)});
    const std::vector<float> muting = Pull(2 * kFade);
    EXPECT_LT(LargestStep(before, muting), fullStep / 50.0f);
    EXPECT_EQ(muting.back(), 0.0f);

    mixer.Mix(std::vector{VoiceOf(first, "level", Seconds(100 + 2 * kFade), 1.0f)});
    const std::vector<float> unmuting = Pull(2 * kFade);
    EXPECT_LT(LargestStep(0.0f, unmuting), fullStep / 50.0f);
    EXPECT_FLOAT_EQ(unmuting.back(), 0.5f);

    // Stopped (or its object gone with its scene): missing from the voices, it fades out.
    mixer.Mix(std::vector<audio::Voice>{});
    const std::vector<float> stopping = Pull(2 * kFade);
    EXPECT_LT(LargestStep(0.5f, stopping), fullStep / 50.0f);
    EXPECT_EQ(stopping.back(), 0.0f);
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

TEST_F(SoundMixerTest, ALoopPlaysEverySampleOnceAcrossItsSeamsWhereverTheGameSaysItIs) {
    // The game reports a looping source each frame a little off the mixer's own place, as its clock
    // and the sound card's differ: on either side of the seam, or wrapped when the mixer is not.
    struct Case {
        const char* what;
        int block;       // samples the sound card pulls at a time
        int gameOffset;  // where the game puts the source against the mixer's place, in samples
    };
    const Case cases[] = {
        {"game in step", 37, 0},
        {"game a little ahead", 64, 50},
        {"game a little behind", 53, -50},
        {"game a frame and a half behind", 91, -550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::SoundMixer loopMixer;
        loopMixer.SetSounds(sounds);
        std::vector<float> heard;
        int rendered = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const int gameAt = (((rendered + c.gameOffset) % 100) + 100) % 100;
            const audio::Voice voice = VoiceOf(first, "ramp", frame == 0 ? 0.0f : Seconds(gameAt), 1.0f, true);
            loopMixer.Mix(std::span(&voice, 1));
            std::vector<float> out(static_cast<std::size_t>(c.block));
            loopMixer.Render(out);
            heard.insert(heard.end(), out.begin(), out.end());
            rendered += c.block;
        }
        for (std::size_t i = 0; i < heard.size(); ++i) {
            ASSERT_FLOAT_EQ(heard[i], At(static_cast<int>(i % 100))) << "sample " << i;
        }
    }
}

TEST_F(SoundMixerTest, PauseStopAndRestart) {
    mixer.Mix(std::vector{VoiceOf(first, "long")});
    Pull(30);
    // Paused or stopped: the source is missing from the frame's voices.
    mixer.Mix(std::vector<audio::Voice>{});
    Pull(kFade);
    for (float sample : Pull(5)) {
        EXPECT_EQ(sample, 0.0f);
    }
    // Resumed: it goes on from where the source was held, fading in.
    mixer.Mix(std::vector{VoiceOf(first, "long", Seconds(30))});
    Pull(kFade);
    EXPECT_FLOAT_EQ(Pull(1)[0], At(30 + kFade));
    // Played again: a new play count starts from the source's time, not the old position.
    mixer.Mix(std::vector{VoiceOf(first, "long", 0.0f, 1.0f, false, 2)});
    Pull(kFade);
    EXPECT_FLOAT_EQ(Pull(1)[0], At(kFade));
}

TEST_F(SoundMixerTest, FollowsASourceThatJumpedAheadAndIgnoresUnknownClips) {
    mixer.Mix(std::vector{VoiceOf(first, "long")});
    Pull(5);
    // The game's source is half a second on (the sound card stalled): the mixer follows it.
    mixer.Mix(std::vector{VoiceOf(first, "long", 0.5f), VoiceOf(second, "no such clip")});
    Pull(kFade);
    EXPECT_FLOAT_EQ(Pull(1)[0], At(app::kSoundRate / 2 + kFade));
}

TEST_F(SoundMixerTest, MusicKeptAcrossASlowSceneLoadPlaysOnWithoutJumpingBack) {
    // The sound card plays on through a scene load of 0.4 s while the game, which takes at most
    // 0.1 s a frame, reports the kept source 0.3 s behind: the mixer keeps its own place.
    mixer.Mix(std::vector{VoiceOf(first, "long", 0.0f, 1.0f, true)});
    Pull(100);
    const int duringLoad = app::kSoundRate * 4 / 10;
    Pull(static_cast<std::size_t>(duringLoad));
    mixer.Mix(std::vector{VoiceOf(first, "long", Seconds(100 + app::kSoundRate / 10), 1.0f, true)});
    const std::vector<float> after = Pull(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(after[static_cast<std::size_t>(i)], At(100 + duringLoad + i));
    }
}

TEST_F(SoundMixerTest, ClampsTheMixToFullScale) {
    app::Sound loud;
    loud.samples.assign(4, 30000);
    sounds.sounds["loud"] = loud;
    mixer.Mix(std::vector{VoiceOf(first, "loud"), VoiceOf(second, "loud")});
    EXPECT_EQ(Pull(1)[0], 1.0f);
}

}  // namespace
