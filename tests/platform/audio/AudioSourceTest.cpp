/*
 * Steps a small world that holds an audio system and checks its sources from two sides: the state
 * a source reports about itself, and the voices that a recording mixer was given in the last step.
 * Audio time moves only when the test steps the world, in frames of an eighth of a second where
 * timing matters. A source's own state answers at once after a call such as Play, but a change
 * shows in the mixer's record only after another step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;

// Keeps what the last mix was given.
class RecordingMixer final : public audio::AudioMixer {
public:
    struct Heard {
        std::string clip;
        float volume = 0.0f;
        // Lets ElementsAre compare a recorded voice with an expected one; the volumes must match
        // exactly.
        friend bool operator==(const Heard&, const Heard&) = default;
    };
    void Mix(std::span<const audio::Voice> voices) override {
        // Starting afresh makes the record that of the last mix alone, so a source that was not
        // mixed is missing from it.
        heard.clear();
        for (const audio::Voice& voice : voices) {
            // The clip name is copied into a string of its own, so the record can be read after
            // the mix has ended.
            heard.push_back({std::string(voice.clip), voice.volume});
        }
    }
    std::vector<Heard> heard;
};

// A one-second blip and a music loop of two seconds; frames of 1/8 s of real time, exact in binary.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Order matters: the loader finds components by their registered type, and the music
        // starts playing while the scene loads, so the types, the clips and the system have to be
        // there first.
        audio::RegisterAudioTypes();
        audio.Clips().Add({"blip", 1.0f});
        audio.Clips().Add({"music", 2.0f});
        test.World().AddSystem(audio);
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Blip", "components": [ { "type": "AudioSource", "fields": { "clip": "blip" } } ] },
            { "name": "Music", "components": [
              { "type": "AudioSource", "fields": { "clip": "music", "loop": true, "volume": 0.5, "playOnAwake": true } } ] },
            { "name": "Later", "active": false, "components": [
              { "type": "AudioSource", "fields": { "clip": "blip", "playOnAwake": true } } ] } ] })");
    }
    // The audio member is declared after the world and so is destroyed before it; removing the
    // system first keeps the world from holding one that is gone.
    void TearDown() override { test.World().RemoveSystem(audio); }

    audio::AudioSource& Source(const char* path) { return *test.Find(path).GetComponent<audio::AudioSource>(); }
    // Turns seconds into steps of an eighth: 0.875 becomes 7 steps. The cast cuts off any
    // remainder, so pass multiples of 0.125.
    void Seconds(float seconds) { test.Step(static_cast<int>(seconds * 8.0f), 0.125f); }

    testing_support::TestWorld test;
    RecordingMixer mixer;
    audio::AudioSystem audio{&mixer};
};

TEST_F(AudioSourceTest, ANonLoopingSourceStopsWhenItsClipEndsALoopingOneWrapsAround) {
    audio::AudioSource& blip = Source("Blip");
    audio::AudioSource& music = Source("Music");
    EXPECT_TRUE(music.IsPlaying()) << "play on awake";
    EXPECT_FALSE(blip.IsPlaying());

    // Seven frames bring the blip to 0.875 s and it still plays; the eighth reaches its full
    // second, which ends it and puts its time back to 0.
    blip.Play();
    Seconds(0.875f);
    EXPECT_TRUE(blip.IsPlaying());
    Seconds(0.125f);
    EXPECT_FALSE(blip.IsPlaying()) << "one second has passed";
    EXPECT_FLOAT_EQ(blip.Time(), 0.0f);

    Seconds(1.5f);  // music: 2.5 s in all
    EXPECT_TRUE(music.IsPlaying());
    // The music has run since the scene loaded: 2.5 s less one full loop of 2 s leaves 0.5 s.
    EXPECT_FLOAT_EQ(music.Time(), 0.5f);
}

TEST_F(AudioSourceTest, ClipsPlayInRealTimeWhateverTheGameSpeed) {
    test.World().SetGameSpeed(2.0f);
    Source("Blip").Play();
    // At double speed a clip that followed game time would have ended after half a second.
    Seconds(0.875f);
    EXPECT_TRUE(Source("Blip").IsPlaying());
    Seconds(0.125f);
    EXPECT_FALSE(Source("Blip").IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutTouchingTheVolume) {
    audio::AudioSource& music = Source("Music");
    test.Step();
    EXPECT_THAT(mixer.heard, ElementsAre(RecordingMixer::Heard{"music", 0.5f}));

    music.mute = true;
    test.Step();
    EXPECT_FLOAT_EQ(music.volume, 0.5f);
    EXPECT_TRUE(music.IsPlaying()) << "a muted source plays on, silently";
    // A muted source stays in the mix at volume 0, unlike a paused one, which is left out of it.
    EXPECT_THAT(mixer.heard, ElementsAre(RecordingMixer::Heard{"music", 0.0f}));

    music.volume = 0.8f;
    test.Step();
    EXPECT_THAT(mixer.heard, ElementsAre(RecordingMixer::Heard{"music", 0.0f})) << "volume changes while muted";

    music.mute = false;
    test.Step();
    EXPECT_THAT(mixer.heard, ElementsAre(RecordingMixer::Heard{"music", 0.8f}));

    music.volume = 3.0f;
    // No step is needed here, as the limit is worked out when asked; the volume field itself may
    // hold 3.
    EXPECT_FLOAT_EQ(music.EffectiveVolume(), 1.0f) << "a mixer never gets more than full volume";
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    audio::AudioSource& blip = Source("Blip");
    blip.Play();
    Seconds(0.5f);
    blip.Pause();
    Seconds(2.0f);
    EXPECT_FALSE(blip.IsPlaying());
    EXPECT_TRUE(blip.IsPaused());
    EXPECT_FLOAT_EQ(blip.Time(), 0.5f);
    EXPECT_THAT(mixer.heard, ElementsAre(RecordingMixer::Heard{"music", 0.5f})) << "a paused source is not mixed";

    blip.UnPause();
    EXPECT_TRUE(blip.IsPlaying());
    // The two paused seconds do not count: 0.5 s before the pause and 0.375 s after it make 0.875
    // s, and the next frame completes the second.
    Seconds(0.375f);
    EXPECT_TRUE(blip.IsPlaying());
    Seconds(0.125f);
    EXPECT_FALSE(blip.IsPlaying());

    blip.Pause();
    EXPECT_FALSE(blip.IsPaused()) << "pausing a stopped source does nothing";
    blip.UnPause();
    EXPECT_FALSE(blip.IsPlaying()) << "so unpausing does not start it";
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndAClipChangeWaitsForTheNextPlay) {
    audio::AudioSource& blip = Source("Blip");
    blip.Play();
    Seconds(0.5f);
    // Play on a source that is already playing starts it from the beginning and counts as another
    // start.
    blip.Play();
    EXPECT_FLOAT_EQ(blip.Time(), 0.0f);
    EXPECT_EQ(blip.PlayCount(), 2u);

    // The clip field only names what the next Play will use; the clip now sounding is kept apart
    // from it.
    blip.clip = "music";
    EXPECT_EQ(blip.PlayingClip(), "blip");
    blip.Stop();
    EXPECT_FALSE(blip.IsPlaying());
    blip.Play();
    EXPECT_EQ(blip.PlayingClip(), "music");
    EXPECT_FLOAT_EQ(blip.PlayingLength(), 2.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    audio::AudioSource& later = Source("Later");
    EXPECT_FALSE(later.IsPlaying());
    test.Find("Later").SetActive(true);
    // No step has run since the object was activated, so the source starts within SetActive.
    EXPECT_TRUE(later.IsPlaying());

    test.Find("Later").SetActive(false);
    EXPECT_FALSE(later.IsPlaying());

    Source("Blip").SetEnabled(false);
    Source("Blip").Play();
    EXPECT_FALSE(Source("Blip").IsPlaying()) << "a disabled source does not play";
}

TEST_F(AudioSourceTest, AnUnknownClipIsLoggedOnceAndDoesNotPlay) {
    audio::AudioSource& blip = Source("Blip");
    blip.clip = "missing";
    for (int i = 0; i < 3; ++i) {
        blip.Play();
    }
    EXPECT_FALSE(blip.IsPlaying());
    int lines = 0;
    for (const std::string& line : test.Log().Lines()) {
        // The comparison counts as 1 or 0, so this adds up the lines that match the whole message.
        lines += line == "AudioSource on \"Blip\": no clip named \"missing\"";
    }
    EXPECT_EQ(lines, 1);

    blip.clip = "";
    blip.Play();
    EXPECT_FALSE(blip.IsPlaying()) << "no clip: nothing to play, nothing to log";
    EXPECT_FALSE(test.Log().Contains("no clip named \"\""));
}

}  // namespace
