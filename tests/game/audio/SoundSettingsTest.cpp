/*
 * Drives the saved music and effects switches through a small JSON scene and checks which audio
 * sources end up muted, playing or left alone. A test first writes saved values or edits the scene
 * text, then loads it, so that the appliers start from that state and enter themselves in the
 * broadcasters' lists. Pressing a toggle button saves the new value, goes through the broadcasters
 * to the listed appliers, and swaps the button's two images. The order matters: a value saved
 * after the load reaches a source only when a switch has its kind re-applied. The last tests cover
 * an object created during a frame and a button that lacks an image.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/audio/SoundSettingsApplier.h"
#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundSettings.h"
#include "tests/game/audio/SoundWorld.h"

namespace {

using game::SoundSettings;
using game::SoundSettingsApplier;
using game::SoundSettingsBroadcaster;
using game::SoundSettingsToggleButton;
using testing::ElementsAre;
namespace keys = game::keys;

// An effect, an applier with both flags, a music source the switch starts and stops, a source whose
// applier has no flag, one that never registers, the two switches and a broadcaster.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Broadcaster", "tag": "SoundSettingsBroadcaster", "components": [ { "type": "SoundSettingsBroadcaster" } ] },
  { "name": "Effect", "components": [
    { "type": "AudioSource", "fields": { "clip": "sfx" } }, { "type": "AudioSource", "fields": { "clip": "sfx" } },
    { "type": "SoundSettingsApplier" } ] },
  { "name": "Both", "components": [
    { "type": "AudioSource", "fields": { "clip": "sfx" } },
    { "type": "SoundSettingsApplier", "fields": { "isBGM": true, "isSFX": true } } ] },
  { "name": "Music", "components": [
    { "type": "AudioSource", "fields": { "clip": "music", "loop": true } },
    { "type": "SoundSettingsApplier", "fields": { "isBGM": true, "isSFX": false, "playOnAwake": true } } ] },
  { "name": "Neither", "components": [
    { "type": "AudioSource", "fields": { "clip": "sfx", "mute": true } },
    { "type": "SoundSettingsApplier", "fields": { "isSFX": false } } ] },
  { "name": "Loner", "components": [
    { "type": "AudioSource", "fields": { "clip": "sfx" } },
    { "type": "SoundSettingsApplier", "fields": { "dontRegisterWithSoundSettingsBroadcaster": true } } ] },
  { "name": "MusicToggle", "components": [
    { "type": "SoundSettingsToggleButton", "fields": { "isBGM": true, "soundOnImage": "MusicToggle/On", "soundOffImage": "MusicToggle/Off" } } ],
    "children": [ { "name": "On" }, { "name": "Off" } ] },
  { "name": "SoundToggle", "components": [
    { "type": "SoundSettingsToggleButton", "fields": { "soundOnImage": "SoundToggle/On", "soundOffImage": "SoundToggle/Off" } } ],
    "children": [ { "name": "On" }, { "name": "Off" } ] } ] })";

class SoundSettingsTest : public audio_test::SoundWorld {
protected:
    // Runs one frame after loading, so checks see the scene after its components have had a frame
    // to start. Saved values that the start is meant to pick up must be written before this call.
    void Load(const std::string& scene = kScene) {
        test.LoadSceneJson(scene);
        Frames(1);
    }
    // The component is dereferenced without a check, so the path must name an object that carries
    // a broadcaster. The default suits scenes that keep the object of that name.
    SoundSettingsBroadcaster& Broadcaster(std::string_view path = "Broadcaster") {
        return *test.Find(path).GetComponent<SoundSettingsBroadcaster>();
    }
    SoundSettingsToggleButton& Toggle(std::string_view path) {
        return *test.Find(path).GetComponent<SoundSettingsToggleButton>();
    }
    // Keeps the list's order and its duplicates, so ElementsAre can check both. An entry whose
    // applier no longer exists becomes "(gone)", which makes a leftover entry show up as a
    // mismatch instead of being dereferenced.
    std::vector<std::string> Listed(const std::vector<engine::Ref<SoundSettingsApplier>>& appliers) {
        std::vector<std::string> names;
        for (const auto& applier : appliers) names.push_back(applier ? applier->Object().Name() : "(gone)");
        return names;
    }
    // Which of a switch's two images shows: "on", "off", or something broken.
    std::string Shown(const std::string& toggle) {
        // Reads each image's own active flag. On active with Off inactive gives "on"; equal flags
        // mean the switch drew neither state properly, and the returned text then matches no
        // expected value.
        const bool on = test.Find(toggle + "/On").ActiveSelf();
        const bool off = test.Find(toggle + "/Off").ActiveSelf();
        return on == off ? "both or neither" : on ? "on" : "off";
    }
};

TEST_F(SoundSettingsTest, StartingAppliesTheSavedSwitchesToEveryKindOfApplier) {
    // An empty optional means the key is absent, which differs from a stored 0: absent reads as
    // on, 0 reads as off. The last two flags are the states expected after loading.
    struct Case {
        const char* what;
        std::optional<int> sfxStored, bgmStored;
        bool sfxOn, bgmOn;
    };
    const Case cases[] = {
        {"nothing saved yet", std::nullopt, std::nullopt, true, true},
        {"both saved on", 1, 1, true, true},
        {"both saved off", 0, 0, false, false},
        {"effects off, music on", 0, 1, false, true},
        {"values other than 1 read off", 2, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one world and one store, so the values of the case before must go first.
        // Otherwise "nothing saved yet" would only hold for as long as it stays first in the
        // table.
        test.Prefs().DeleteAll();
        if (c.sfxStored) test.Prefs().SetInt(keys::kSfxOn, *c.sfxStored);
        if (c.bgmStored) test.Prefs().SetInt(keys::kBgmOn, *c.bgmStored);
        Load();

        EXPECT_EQ(Source("Effect").mute, !c.sfxOn);
        // The object has two sources under a single applier. Checking the last one as well catches
        // an applier that stops after one source.
        EXPECT_EQ(test.Find("Effect").GetComponentsInChildren<audio::AudioSource>().back()->mute, !c.sfxOn)
            << "every source";
        // This applier has both flags set. With effects saved as 0 and music as 1 it must be
        // muted, so the effects value decides.
        EXPECT_EQ(Source("Both").mute, !c.sfxOn) << "effects win over music";
        EXPECT_EQ(Source("Music").mute, !c.bgmOn);
        EXPECT_TRUE(Source("Music").IsPlaying()) << "play on awake starts music whatever the switch, muted if off";
        // The source is authored muted, so it has to stay muted even in the cases where both
        // switches are on; an applier that unmuted it would fail there.
        EXPECT_TRUE(Source("Neither").mute) << "an applier with no flag leaves its sources alone";
        EXPECT_EQ(Shown("SoundToggle"), c.sfxOn ? "on" : "off");
        EXPECT_EQ(Shown("MusicToggle"), c.bgmOn ? "on" : "off");
    }
}

TEST_F(SoundSettingsTest, AppliersRegisterByTheirKindOnlyWithTheBroadcastersThatExist) {
    // A second broadcaster, and one on an inactive object, which nobody finds.
    std::string scene = kScene;
    // The new objects go right after the first '[', at the head of the object list. The inserted
    // text ends with a comma so that it joins the objects already there into valid JSON.
    scene.insert(scene.find('[') + 1, R"(
      { "name": "Second", "tag": "SoundSettingsBroadcaster", "components": [ { "type": "SoundSettingsBroadcaster" } ] },
      { "name": "Hidden", "tag": "SoundSettingsBroadcaster", "active": false, "components": [ { "type": "SoundSettingsBroadcaster" } ] },)");
    Load(scene);

    for (const char* path : {"Broadcaster", "Second"}) {
        SCOPED_TRACE(path);
        // The order is that of the objects in the scene. "Both" appears in the effects list alone
        // although it has both flags, while "Neither" and "Loner" appear in no list.
        EXPECT_THAT(Listed(Broadcaster(path).SFXSoundSettingsAppliers), ElementsAre("Effect", "Both"));
        EXPECT_THAT(Listed(Broadcaster(path).BGMSoundSettingsAppliers), ElementsAre("Music"));
    }
    EXPECT_TRUE(Broadcaster("Hidden").SFXSoundSettingsAppliers.empty());

    // Each broadcaster re-applies its appliers: the music switch starts the music once per broadcaster.
    SoundSettings::SetBGMOn(false);
    // Counted after music is saved as off, so the toggle that follows turns it on. Two active
    // broadcasters list the source and give two plays; the inactive one adds none.
    const std::uint64_t plays = Source("Music").PlayCount();
    Toggle("MusicToggle").Toggle();
    EXPECT_EQ(Source("Music").PlayCount(), plays + 2);

    // A destroyed applier leaves every list; removing one that is not listed is no error.
    test.World().Destroy(test.Find("Both"));
    // A frame passes after the destruction before the lists are read. An entry that was left
    // behind would be listed as "(gone)" and fail the match.
    Frames(1);
    EXPECT_THAT(Listed(Broadcaster().SFXSoundSettingsAppliers), ElementsAre("Effect"));
    EXPECT_THAT(Listed(Broadcaster("Second").SFXSoundSettingsAppliers), ElementsAre("Effect"));
    Broadcaster().RemoveSoundSettingsApplier(*test.Find("Loner").GetComponent<SoundSettingsApplier>());
    EXPECT_THAT(Listed(Broadcaster().SFXSoundSettingsAppliers), ElementsAre("Effect"));
}

TEST_F(SoundSettingsTest, ABroadcasterListsAnApplierAsOftenAsItIsAddedAndRemovesOneAtATime) {
    Load();
    auto& effect = *test.Find("Effect").GetComponent<SoundSettingsApplier>();
    // The applier already registered itself while the scene started, so this adds a second entry
    // at the end of the list.
    Broadcaster().AddSoundSettingsApplier(effect);
    EXPECT_THAT(Listed(Broadcaster().SFXSoundSettingsAppliers), ElementsAre("Effect", "Both", "Effect"));
    // Removal takes the first matching entry only: Effect, Both, Effect becomes Both, Effect. The
    // later entry would still be reached by the broadcaster.
    Broadcaster().RemoveSoundSettingsApplier(effect);
    EXPECT_THAT(Listed(Broadcaster().SFXSoundSettingsAppliers), ElementsAre("Both", "Effect"));
}

TEST_F(SoundSettingsTest, EachSwitchSavesAndReappliesOnlyItsOwnKindAtOnce) {
    Load();
    // The saved music switch changes behind the appliers' backs; the effects switch must not pick it up.
    test.Prefs().SetInt(keys::kBgmOn, 0);
    Toggle("SoundToggle").Toggle();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(test.Prefs().GetInt(keys::kSfxOn, -1), 0);
    EXPECT_TRUE(Source("Effect").mute);
    EXPECT_TRUE(Source("Both").mute);
    EXPECT_FALSE(Source("Loner").mute) << "not registered, so not reached";
    EXPECT_FALSE(Source("Music").mute) << "music appliers are not re-applied by the effects switch";
    EXPECT_EQ(Shown("SoundToggle"), "off");

    // The music switch reads the stored 0 as off and turns it on: unmuted and told to play.
    Source("Music").Stop();
    // The source was stopped just before, so finding it playing afterwards proves that the switch
    // started it; it had been playing since the scene began.
    Toggle("MusicToggle").Toggle();
    EXPECT_EQ(test.Prefs().GetInt(keys::kBgmOn, -1), 1);
    EXPECT_FALSE(Source("Music").mute);
    EXPECT_TRUE(Source("Music").IsPlaying());
    EXPECT_TRUE(Source("Effect").mute) << "effects stay as they are";
    EXPECT_EQ(Shown("MusicToggle"), "on");

    // Off again: muted and stopped, since no music player is on that object.
    Toggle("MusicToggle").Toggle();
    EXPECT_TRUE(Source("Music").mute);
    EXPECT_FALSE(Source("Music").IsPlaying());
    EXPECT_EQ(Shown("MusicToggle"), "off");
}

TEST_F(SoundSettingsTest, WithoutABroadcasterASwitchStillSavesAndRedraws) {
    std::string scene = kScene;
    const std::string tag = R"("tag": "SoundSettingsBroadcaster")";
    // Only the tag changes and the component stays on its object, so the test shows that
    // broadcasters are found by tag. The search text must occur in the scene, since replace throws
    // when given the position of a failed search.
    scene.replace(scene.find(tag), tag.size(), R"("tag": "Untagged")");
    Load(scene);
    Toggle("SoundToggle").Toggle();
    EXPECT_FALSE(SoundSettings::IsSFXOn());
    EXPECT_EQ(Shown("SoundToggle"), "off");
    EXPECT_FALSE(Source("Effect").mute) << "nothing reached it";
}

// Makes one copy of its template in its first frame, as items and effects are made mid-game.
class Spawner final : public engine::Component {
public:
    // Must equal the "type" string used in the scene below, just as the name given to Field must
    // equal the key under "fields".
    static constexpr std::string_view TypeName = "Spawner";
    static void Describe(engine::TypeBuilder<Spawner>& type) { type.Field("spawn", &Spawner::spawn); }
    engine::TemplateRef spawn;

protected:
    // Clearing the template after the first copy makes later frames return early, so the number of
    // copies doesn't depend on how many frames run.
    void OnFrame() override {
        if (!spawn) return;
        GetWorld().Instantiate(*spawn, {}, {});
        spawn = nullptr;
    }
};

TEST_F(SoundSettingsTest, ACopyMadeMidFrameIsMutedBeforeItIsFirstHeard) {
    // The type and the template must both be known before the scene that names them is loaded.
    engine::Registry::Global().Register<Spawner>();
    test.AddTemplate("Burst", R"({ "object": { "name": "Burst", "components": [
        { "type": "AudioSource", "fields": { "clip": "sfx", "playOnAwake": true } }, { "type": "SoundSettingsApplier" } ] } })");
    SoundSettings::SetSFXOn(false);
    test.LoadSceneJson(
        R"({ "objects": [ { "name": "Spawner", "components": [ { "type": "Spawner", "fields": { "spawn": "Burst" } } ] } ] })");
    Frames(1);
    // Exactly one frame has run, and the mixer keeps just its last mix, so this is the mix of the
    // frame that made the copy. The voice is expected to be present, because it plays on awake,
    // but at volume zero.
    EXPECT_THAT(mixer.heard, ElementsAre(std::pair<std::string, float>("sfx", 0.0f)));
}

TEST_F(SoundSettingsTest, ASwitchNeedsBothImages) {
    // The on image is given, so the off image is the sole missing field and the message must name
    // it.
    test.AddScene("NoOffImage", R"({ "objects": [ { "name": "Toggle", "components": [
        { "type": "SoundSettingsToggleButton", "fields": { "soundOnImage": "Toggle" } } ] } ] })");
    EXPECT_THAT(test.LoadScene("NoOffImage"), testing::HasSubstr("soundOffImage"));
}

}  // namespace
