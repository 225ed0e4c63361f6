/*
 * Tests the music player that outlives its scene, together with the scene pieces that start, stop
 * and refresh it and the sound switch that mutes it. Scenes are put together as JSON from small
 * object builders, loaded one after another, and judged by the player's AudioSource: which clip it
 * plays, at what time, and how often it was started. An unchanged play count is the sign that
 * music ran on without a restart. The player is reached through its static instance, which stays
 * the same across scene loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/BGMSceneControls.h"
#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "game/state/SoundSettings.h"
#include "tests/game/audio/SoundWorld.h"

namespace {

using game::SingletonBGMPlayer;
using game::SoundSettings;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// The player's object as a scene holds it: a source, the player and a music applier.
std::string PlayerObject(const std::string& clips, bool shuffle = false) {
    return R"({ "name": "Player", "components": [ { "type": "AudioSource" },
        { "type": "SingletonBGMPlayer", "fields": { "audioClips": )" +
           clips + R"(, "shuffle": )" + (shuffle ? "true" : "false") + R"( } },
        { "type": "SoundSettingsApplier", "fields": { "isBGM": true, "isSFX": false } } ] })";
}

std::string Scene(const std::vector<std::string>& objects) {
    std::string json = R"({ "objects": [ )";
    for (std::size_t i = 0; i < objects.size(); ++i) json += (i > 0 ? ", " : "") + objects[i];
    return json + " ] }";
}

// The object is named after its one component, so tests can find it by the type's name.
std::string Holding(const char* type) {
    return std::string(R"({ "name": ")") + type + R"(", "components": [ { "type": ")" + type + R"(" } ] })";
}

const std::string kBroadcaster =
    R"({ "name": "Broadcaster", "tag": "SoundSettingsBroadcaster", "components": [ { "type": "SoundSettingsBroadcaster" } ] })";
const std::string kMusicToggle = R"({ "name": "MusicToggle", "components": [
    { "type": "SoundSettingsToggleButton", "fields": { "isBGM": true, "soundOnImage": "MusicToggle/On", "soundOffImage": "MusicToggle/Off" } } ],
    "children": [ { "name": "On" }, { "name": "Off" } ] })";

class BGMPlayerTest : public audio_test::SoundWorld {
protected:
    void Load(const std::string& name, const std::vector<std::string>& objects) {
        test.AddScene(name, Scene(objects));
        ASSERT_EQ(test.LoadScene(name), "");
        // One frame lets the scene's starters and stoppers act, so a test begins with the music
        // one frame in.
        Frames(1);
    }
    // Needs a player to exist, since the instance is dereferenced; a test without one compares
    // GetInstance() with nullptr instead.
    SingletonBGMPlayer& Player() { return *SingletonBGMPlayer::GetInstance(); }
    audio::AudioSource& PlayerSource() { return *Player().Object().GetComponent<audio::AudioSource>(); }
    void Toggle(std::string_view path) { test.Find(path).GetComponent<game::SoundSettingsToggleButton>()->Toggle(); }

    // The clips heard one after another while each plays out to its end (half a second, four frames).
    std::vector<std::string> Heard(int clips) {
        std::vector<std::string> heard;
        for (int i = 0; i < clips; ++i) {
            // The clip is noted before the frames run, so the first entry is the one already
            // playing when Heard is called.
            heard.push_back(PlayerSource().PlayingClip());
            Frames(4);
        }
        return heard;
    }
};

TEST_F(BGMPlayerTest, ChoosesClipsInOrderFromTheSecondOrShuffledNeverTheSameTwiceInARow) {
    struct Case {
        const char* what;
        std::string clips;
        bool shuffle;
        std::vector<int> draws;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"in order, a new player starts at index 1", R"(["a", "b", "c"])", false, {}, {"b", "c", "a", "b"}},
        {"in order, one clip", R"(["a"])", false, {}, {"a", "a"}},
        {"shuffled, one clip", R"(["a"])", true, {0, 0}, {"a", "a"}},
        // A new player counts index 0 as the last clip; a draw of the last clip moves on by one.
        {"shuffled, three clips", R"(["a", "b", "c"])", true, {0, 1, 2, 0}, {"b", "c", "a", "b"}},
        {"shuffled, two clips", R"(["a", "b"])", true, {1, 1, 0, 0}, {"b", "a", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a sound system and world of its own, because a player left from the case
        // before would keep its playlist and position.
        audio::AudioSystem sound;
        testing_support::TestWorld world;
        for (const char* name : {"a", "b", "c"}) sound.Clips().Add({name, 0.5f});
        world.World().AddSystem(sound);
        // The draws are queued before the scene loads, so they are ready when the player makes its
        // first choice.
        for (int draw : c.draws) world.Random().Int(draw);
        world.LoadSceneJson(Scene({PlayerObject(c.clips, c.shuffle), Holding("LevelBGMStarter")}));
        std::vector<std::string> heard;
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            world.Step(1, kFrame);  // the clip chosen in this frame
            heard.push_back(
                SingletonBGMPlayer::GetInstance()->Object().GetComponent<audio::AudioSource>()->PlayingClip());
            // With the frame above this makes four, the half second a clip lasts, so the next
            // round begins on the next choice.
            world.Step(3, kFrame);
        }
        EXPECT_THAT(heard, ElementsAreArray(c.heard));
        // Draws left over would mean that a choice took none. The unshuffled cases queue no draws,
        // and a single shuffled clip still uses one per choice.
        EXPECT_TRUE(world.Random().Exhausted());
        world.World().RemoveSystem(sound);
    }
}

TEST_F(BGMPlayerTest, ThePlayerSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    Load("First", {PlayerObject(R"(["a", "b"])"), Holding("LevelBGMStarter")});
    SingletonBGMPlayer* first = &Player();
    const std::uint64_t plays = PlayerSource().PlayCount();
    const float time = PlayerSource().Time();

    // The next scene has its own copy, with another playlist, and a starter of its own.
    Load("Second", {PlayerObject(R"(["c"])"), Holding("LevelBGMStarter")});
    EXPECT_EQ(SingletonBGMPlayer::GetInstance(), first);
    std::vector<std::string> players;
    // The instance pointer alone would not reveal a second player still sitting in the world, so
    // the root objects are searched as well.
    for (std::size_t i = 0; i < test.World().RootCount(); ++i) {
        if (test.World().Root(i).GetComponent<SingletonBGMPlayer>() != nullptr)
            players.push_back(test.World().Root(i).Name());
    }
    EXPECT_THAT(players, ElementsAre("Player"));
    EXPECT_EQ(PlayerSource().PlayCount(), plays) << "the starter did not restart the clip";
    EXPECT_EQ(PlayerSource().PlayingClip(), "b");
    EXPECT_FLOAT_EQ(PlayerSource().Time(), time + kFrame) << "no break";
    EXPECT_THAT(Heard(2), ElementsAre("b", "a")) << "the first playlist goes on";
}

TEST_F(BGMPlayerTest, WithMusicOffThePlayerRunsOnMutedAndTheSwitchUnmutesItAtOnce) {
    // Set before the scene loads, so the applier finds music off from the start. The player must
    // start all the same: muting acts on the source and leaves the playlist running.
    SoundSettings::SetBGMOn(false);
    Load("Menu", {kBroadcaster, kMusicToggle, PlayerObject(R"(["a", "b"])"), Holding("LevelBGMStarter")});
    EXPECT_TRUE(PlayerSource().mute);
    EXPECT_THAT(Heard(3), ElementsAre("b", "a", "b")) << "it moves on through its clips while muted";

    // The switch reaches the player's applier through the broadcaster it joined; the clip goes on.
    Frames(1);
    const std::uint64_t plays = PlayerSource().PlayCount();
    // No frame runs between the switch and the check, so the mute has to change within the call
    // itself.
    Toggle("MusicToggle");
    EXPECT_FALSE(PlayerSource().mute);
    EXPECT_EQ(PlayerSource().PlayCount(), plays) << "the music player's applier never restarts it";
    Toggle("MusicToggle");
    EXPECT_TRUE(PlayerSource().mute);
    EXPECT_TRUE(PlayerSource().IsPlaying()) << "muted, not stopped";
}

TEST_F(BGMPlayerTest, InALaterSceneTheRefresherCarriesTheSwitchToThePlayer) {
    // The player's applier belongs to this scene's broadcaster. The player survives the next load,
    // but the broadcaster of the Settings scene knows nothing of it, so a switch there takes
    // effect on the music only once Refresh is called.
    Load("Menu", {kBroadcaster, PlayerObject(R"(["a", "b"])"), Holding("LevelBGMStarter")});
    Load("Settings", {kBroadcaster, kMusicToggle, Holding("SingletonBGMPlayerVolumeRefresher")});
    const std::uint64_t plays = PlayerSource().PlayCount();

    Toggle("MusicToggle");
    EXPECT_FALSE(PlayerSource().mute) << "this scene's broadcaster does not list the player's applier";
    test.Find("SingletonBGMPlayerVolumeRefresher").GetComponent<game::SingletonBGMPlayerVolumeRefresher>()->Refresh();
    EXPECT_TRUE(PlayerSource().mute);
    Toggle("MusicToggle");
    test.Find("SingletonBGMPlayerVolumeRefresher").GetComponent<game::SingletonBGMPlayerVolumeRefresher>()->Refresh();
    EXPECT_FALSE(PlayerSource().mute);
    EXPECT_EQ(PlayerSource().PlayCount(), plays) << "it keeps the clip it was on";
}

TEST_F(BGMPlayerTest, StopsStartsPausesAndResumesAsTheScenesAsk) {
    Load("Menu", {PlayerObject(R"(["a", "b", "c"])"), Holding("LevelBGMStarter")});
    Frames(1);
    const float heldAt = PlayerSource().Time();

    // A pause holds the clip, and the end of the pause goes on where it was.
    Player().Pause();
    // Eight frames are 1 s, twice the length of a clip, so a player that kept counting time would
    // have moved on from "b".
    Frames(8);
    EXPECT_FALSE(PlayerSource().IsPlaying());
    EXPECT_EQ(PlayerSource().PlayingClip(), "b") << "nothing advances while paused";
    Player().Unpause();
    EXPECT_TRUE(PlayerSource().IsPlaying());
    EXPECT_FLOAT_EQ(PlayerSource().Time(), heldAt);

    // Paused, then a scene that wants silence, then one that wants music: the next clip is chosen
    // but waits for the end of the pause.
    Player().Pause();
    Load("Cutscene", {Holding("BGMStopper")});
    // Playing and paused are separate states: the stopper ends the first and leaves the second,
    // which is why the starter in the next scene can choose a clip without making it sound.
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_TRUE(Player().IsPaused());
    Load("MenuAgain", {Holding("LevelBGMStarter")});
    EXPECT_TRUE(Player().IsPlaying());
    // Reads the clip that is set rather than the one playing, since the source stays silent until
    // Unpause. "c" follows "b", and it will begin at 0 because it has not been heard yet.
    EXPECT_EQ(PlayerSource().clip, "c");
    EXPECT_FALSE(PlayerSource().IsPlaying());
    Frames(8);
    EXPECT_FALSE(PlayerSource().IsPlaying());
    Player().Unpause();
    EXPECT_TRUE(PlayerSource().IsPlaying());
    EXPECT_EQ(PlayerSource().PlayingClip(), "c");
    EXPECT_FLOAT_EQ(PlayerSource().Time(), 0.0f);

    // Played while playing: skips to the next clip.
    Player().Play();
    // "c" is the last of the three clips, so the skip wraps around to the first.
    EXPECT_EQ(PlayerSource().PlayingClip(), "a");
}

TEST_F(BGMPlayerTest, ScenePiecesDoNothingBeforeThereIsAPlayer) {
    Load("Alone", {Holding("LevelBGMStarter"), Holding("BGMStopper"), Holding("SingletonBGMPlayerVolumeRefresher")});
    // The frame run by Load has already given the starter and the stopper their turn; Refresh is
    // called by hand. None of the three may depend on a player being there, and none may create
    // one.
    test.Find("SingletonBGMPlayerVolumeRefresher").GetComponent<game::SingletonBGMPlayerVolumeRefresher>()->Refresh();
    EXPECT_EQ(SingletonBGMPlayer::GetInstance(), nullptr);
}

// Both mistakes are caught when the scene loads, and the returned problem names the field or the
// component at fault.
TEST_F(BGMPlayerTest, APlayerNeedsClipsAndASource) {
    struct Case {
        const char* what;
        std::string object;
        const char* problem;
    };
    const Case cases[] = {
        {"EmptyPlaylist", PlayerObject("[]"), "audioClips"},
        {"NoSource",
         R"({ "name": "Player", "components": [ { "type": "SingletonBGMPlayer", "fields": { "audioClips": ["a"] } } ] })",
         "AudioSource"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test.AddScene(c.what, Scene({c.object}));
        EXPECT_THAT(test.LoadScene(c.what), HasSubstr(c.problem));
    }
}

}  // namespace
