/*
 * Checks what the energy displays show as time passes: the unit count, the refill countdown, and
 * the play and free-energy buttons. The tests set the meter through GiveEnergy, load a small
 * pre-level scene and move frames and clock on together. The countdown runs by itself on frame
 * time and goes back to the meter once it passes zero or the app resumes, so many expected labels
 * depend on which frame has just run. One table tests the countdown's formatting alone, another
 * the messages for badly wired scenes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/effects/ExpandShrink2D.h"
#include "game/energy/EnergyTimeToRefillTextUI.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "tests/game/energy/EnergyScene.h"

namespace energy_testing {
namespace {

using ::testing::HasSubstr;

// Prefix and postfix are indices of text entries, and -1 leaves that side out. Any time above zero
// gives a label, so a single tick still shows (0:00), while zero and negative times give an empty
// string without brackets.
TEST(RefillCountdownText, MinutesAreNotPaddedSecondsAreAndEitherSideMayBeLeftOut) {
    struct Case {
        engine::Ticks ticksLeft;
        int prefix;
        int postfix;
        const char* expected;
    };
    const Case cases[] = {
        {29 * kMinute + 5 * kSecond, 27, 28, "(29:05)"},
        {4 * kMinute + 7 * kSecond, 27, 28, "(4:07)"},
        {4 * kMinute + 7 * kSecond + kSecond - 1, 27, 28, "(4:07)"},  // truncated, never rounded up
        {30 * kMinute, 27, 28, "(30:00)"},
        {12 * kMinute + 30 * kSecond, -1, 28, "12:30)"},
        {12 * kMinute + 30 * kSecond, 27, -1, "(12:30"},
        {59 * kSecond, -1, -1, "0:59"},
        {1, 27, 28, "(0:00)"},
        {12 * kMinute, 29, -1, "Next recharge in: 12:00"},
        {0, 27, 28, ""},
        {-kSecond, 27, 28, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::FormatRefillCountdown(c.ticksLeft, c.prefix, c.postfix), c.expected)
            << c.ticksLeft << " ticks, entries " << c.prefix << " and " << c.postfix;
    }
}

class EnergyDisplays : public EnergyScene {};

// Using two units from the full five starts the 30 minute interval, and 17:30 of it pass before
// the scene loads. That leaves 12:30; the first frame takes it to 12:29.9, which is cut to 12:29.
TEST_F(EnergyDisplays, TheCountdownRunsOutRefreshesTheCountAndStartsTheNextUnit) {
    GiveEnergy(3);
    test.Clock().Advance(17 * kMinute + 30 * kSecond);
    LoadPreLevelParts();
    Frame();
    EXPECT_EQ(Label("Count"), "3");
    EXPECT_EQ(Label("Countdown"), "(12:29)");  // the first frame has counted its 0.1 s down already

    // 12 min 30 s after the start the countdown stands at exactly zero; the frame after passes it.
    Play(12 * kMinute + 30 * kSecond - kSecond / 10);
    EXPECT_EQ(Label("Countdown"), "");
    EXPECT_EQ(Label("Count"), "3") << "the count is only read again once the countdown passes zero";
    // Frame steps the world before it moves the clock, so this step sees exactly 12:30 gone since
    // loading. The fourth unit is due at that very tick, which is why a whole 30:00 is left for
    // the next.
    Frame();
    EXPECT_EQ(Label("Count"), "4");
    EXPECT_EQ(Label("Countdown"), "(30:00)");
    EXPECT_TRUE(Interactable("Free"));
}

// The countdown follows game time while the meter follows the clock, so at speed 2 the label loses
// two seconds for each real one until the meter is read again.
TEST_F(EnergyDisplays, AtGameSpeedTwoTheCountdownRunsFastAndTheMeterCorrectsIt) {
    GiveEnergy(3);
    test.Clock().Advance(17 * kMinute + 30 * kSecond);
    LoadPreLevelParts();
    Frame();
    test.World().SetGameSpeed(2.0f);
    Play(3 * kMinute);
    EXPECT_EQ(Label("Countdown"), "(6:29)") << "six minutes counted down in three";

    // Below zero after 6 min 15 s of real time; the meter then says the true wait.
    Play(3 * kMinute + 15 * kSecond);
    // From 6:29.9 the label falls 0.2 s a frame and passes zero on the last of these 1950 frames.
    // The clock then stands 6:15 after loading, so 6:15 of the true 12:30 remain and no unit has
    // been earned.
    EXPECT_EQ(Label("Count"), "3");
    EXPECT_EQ(Label("Countdown"), "(6:15)");
}

TEST_F(EnergyDisplays, AFullMeterShowsNoCountdownAndOffersNoFreeEnergy) {
    // Five is a full meter and seven is above it, which AddEnergy can reach. Both must behave
    // alike, with the real number shown.
    for (const int energy : {5, 7}) {
        SCOPED_TRACE(energy);
        // Wipes the preferences between rounds, so the second amount does not build on the first.
        FreshSave(energy);
        LoadPreLevelParts();
        Play(5 * kSecond);
        EXPECT_EQ(Label("Count"), std::to_string(energy));
        EXPECT_EQ(Label("Countdown"), "");
        EXPECT_TRUE(Interactable("Play"));
        EXPECT_FALSE(Interactable("Free"));
        EXPECT_FALSE(On<game::ContinuousExpandAndShrink2D>("Free").Enabled());
        EXPECT_FALSE(sdk.Called("LoadRewarded")) << "no ad is wanted while the meter is full";
    }
}

TEST_F(EnergyDisplays, ComingBackAfterFortyMinutesAwayRefreshesEveryDisplayFromTheMeter) {
    GiveEnergy(2);
    LoadPreLevelParts();
    Frame();
    EXPECT_EQ(Label("Count"), "2");
    TakeCalls();

    test.World().SendAppPause(true);
    // The first frame had already moved the clock by 0.1 s, so 40:00.1 have passed since the first
    // unit was used. That earns one unit and leaves 19:59.9 for the next.
    test.Clock().Advance(40 * kMinute);
    EXPECT_EQ(Label("Count"), "2") << "the pause alone reads nothing";
    // No frame runs after this, so the displays must refresh within the resume notice itself.
    test.World().SendAppPause(false);
    EXPECT_EQ(Label("Count"), "3");
    EXPECT_EQ(Label("Countdown"), "(19:59)");
    EXPECT_TRUE(Interactable("Play"));
    EXPECT_TRUE(Interactable("Free"));
}

/// Counts what is read from it.
class CountingStore final : public prefs::MapPreferenceStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        ++reads;
        return MapPreferenceStore::GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        ++reads;
        return MapPreferenceStore::GetString(key, defaultValue);
    }
    bool Write() override { return true; }

    // Mutable because the getters that count are const.
    mutable int reads = 0;
};

TEST_F(EnergyDisplays, FramesBetweenRefreshesCountDownWithoutReadingTheStore) {
    CountingStore store;
    // Installed before consent and energy are set: the new store starts empty, so both have to be
    // written into this one.
    prefs::ScopedPreferenceStore counted(store);
    SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
    GiveEnergy(2);
    LoadPreLevelParts();
    Frame();
    // Loading and the first refresh do read the store, so counting starts after them. The ten
    // minutes that follow stay inside the 30 minute interval and need no refresh.
    store.reads = 0;
    Play(10 * kMinute);
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(Label("Countdown"), "(19:59)");
}

// The free-energy button can be pressed even before an ad is there; only its pulse waits for one.
TEST_F(EnergyDisplays, AnEmptyMeterLeavesThePlayButtonDeadAndKeepsAnAdComing) {
    GiveEnergy(0);
    LoadPreLevelParts();
    Frame();
    EXPECT_FALSE(Interactable("Play"));
    EXPECT_TRUE(Interactable("Free"));
    EXPECT_FALSE(On<game::ContinuousExpandAndShrink2D>("Free").Enabled()) << "no ad yet, no pulse";
    ASSERT_EQ(sdk.rewardedLoads.size(), 1u);

    // Answers the first load request. The scene's onAdLoaded event then calls RewardedAdReady and
    // RefreshButton, and the pulse must be on without another frame.
    sdk.FillRewarded(0);
    EXPECT_TRUE(On<game::ContinuousExpandAndShrink2D>("Free").Enabled()) << "the loaded ad makes the offer pulse";
}

TEST_F(EnergyDisplays, LoadChecksNameTheFieldOrWidgetThatIsWrong) {
    struct Case {
        const char* objects;
        const char* problem;
    };
    // Each scene carries enough correct wiring to get as far as the check it is meant to fail. The
    // monitor cases show this: one sets only buttonPlay and is stopped at freeEnergyButton, the
    // next sets all three fields but uses a button that has no pulse component.
    const Case cases[] = {
        {R"({"name": "Count", "components": [{"type": "EnergyTextUI"}]})", "no Text"},
        {R"({"name": "Countdown", "components": [{"type": "EnergyTimeToRefillTextUI"}]})", "no Text"},
        {R"({"name": "Countdown", "components": [{"type": "Text"}, {"type": "EnergyTimeToRefillTextUI",
            "fields": {"prefixStringIndex": 68}}]})",
         "prefixStringIndex"},
        {R"({"name": "Countdown", "components": [{"type": "Text"}, {"type": "EnergyTimeToRefillTextUI",
            "fields": {"postfixStringIndex": 99}}]})",
         "postfixStringIndex"},
        {R"({"name": "Gate", "components": [{"type": "PreLevel"}]})", "flowchart"},
        {R"({"name": "B", "components": [{"type": "Button"}]},
            {"name": "Monitor", "components": [{"type": "PreLevelEnergyMonitor", "fields": {"buttonPlay": "B"}}]})",
         "freeEnergyButton"},
        {R"({"name": "B", "components": [{"type": "Button"}]}, {"name": "Ads", "components": [{"type": "AdmobRewardedAdManager"}]},
            {"name": "Monitor", "components": [{"type": "PreLevelEnergyMonitor", "fields": {
                "buttonPlay": "B", "freeEnergyButton": "B", "admobRewardedAdManager": "Ads"}}]})",
         "ContinuousExpandAndShrink2D"},
        {R"({"name": "Ads", "components": [{"type": "AdmobRewardedAdManager"}]},
            {"name": "Free", "components": [{"type": "PreLevelFreeEnergyManager", "fields": {
                "flowchart": "F", "admobRewardedAdManager": "Ads"}}]}, {"name": "F", "components": [{"type": "Flowchart"}]})",
         "preLevelEnergyMonitor"},
    };
    for (const Case& c : cases) {
        test.AddScene("Bad", std::string(R"({"objects": [)") + c.objects + "]}");
        // LoadScene returns the problem as text, so a part of the message is matched, enough to
        // tell which field or widget is named.
        EXPECT_THAT(test.LoadScene("Bad"), HasSubstr(c.problem)) << c.objects;
    }
}

}  // namespace
}  // namespace energy_testing
