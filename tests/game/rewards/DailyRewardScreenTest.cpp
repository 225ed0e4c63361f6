#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/effects/ImageEffectColorShift.h"
#include "game/rewards/DailyRewardTexts.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/MenuGoToGameOrShowDailyRewards.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "game/state/GuardedValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/rewards/RewardsScene.h"

namespace rewards_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class DailyRewardScreen : public RewardsScene {
protected:
    std::string Label(const std::string& path) { return On<ui::Text>(path).text; }
    std::vector<std::string> Panels(const std::string& child) {
        std::vector<std::string> texts;
        for (int i = 0; i < 5; ++i) texts.push_back(Label("Screen/Day" + std::to_string(i) + "/" + child));
        return texts;
    }
    /// Which panels pulse.
    std::vector<bool> Highlighted() {
        std::vector<bool> on;
        for (int i = 0; i < 5; ++i) {
            on.push_back(On<game::ImageEffectColorShift>("Screen/Day" + std::to_string(i)).Enabled());
        }
        return on;
    }
    std::string FirstPicture() { return On<ui::Image>("Screen/Day0/Picture").sprite; }
    std::vector<std::string> OtherPictures() {
        std::vector<std::string> sprites;
        for (int i = 1; i < 5; ++i)
            sprites.push_back(On<ui::Image>("Screen/Day" + std::to_string(i) + "/Picture").sprite);
        return sprites;
    }
};

TEST_F(DailyRewardScreen, TheWindowFollowsTheStreak) {
    struct Case {
        const char* name;
        engine::Ticks hoursAgo;
        int claimed;
        std::vector<std::string> days;
        std::vector<std::string> amounts;
        std::vector<bool> highlighted;
        const char* firstPicture;
    };
    const std::vector<std::string> firstFive{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"};
    const std::vector<std::string> firstAmounts{"0", "20", "40", "60", "80"};
    const Case cases[] = {
        {"day 1, the streak just started",
         2,
         0,
         firstFive,
         firstAmounts,
         {true, false, false, false, false},
         "no-reward"},
        {"day 2", 30, 0, firstFive, firstAmounts, {false, true, false, false, false}, "no-reward"},
        {"day 3", 54, 1, firstFive, firstAmounts, {false, false, true, false, false}, "no-reward"},
        {"day 4 scrolls the window",
         78,
         2,
         {"Day 2", "Day 3", "Day 4", "Day 5", "Day 6"},
         {"20", "40", "60", "80", "100"},
         {false, false, true, false, false},
         "coins"},
        {"day 7",
         150,
         5,
         {"Day 5", "Day 6", "Day 7", "Day 8", "Day 9"},
         {"80", "100", "120", "140", "160"},
         {false, false, true, false, false},
         "coins"},
        {"day 10",
         222,
         8,
         {"Day 8", "Day 9", "Day 10", "Day 11", "Day 12"},
         {"140", "160", "180", "200", "220"},
         {false, false, true, false, false},
         "coins"},
        {"a missed day starts again at day 1",
         80,
         1,
         firstFive,
         firstAmounts,
         {true, false, false, false, false},
         "no-reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test.Prefs().DeleteAll();
        game::GameProgress::SetIntroCutscenePlayed(true);
        StreakStarted(c.hoursAgo, c.claimed);
        LoadScreen();
        Frame();
        EXPECT_EQ(Panels("Caption"), c.days);
        EXPECT_EQ(Panels("Amount"), c.amounts);
        EXPECT_EQ(Highlighted(), c.highlighted);
        EXPECT_EQ(FirstPicture(), c.firstPicture);
        EXPECT_THAT(OtherPictures(), ElementsAreArray(std::vector<std::string>(4, "coins")));
    }
}

// A saved count at the 32-bit limit once overflowed the window's days.
TEST_F(DailyRewardScreen, AnEditedDayCountShowsTheFirstDaysAndTheLongestStreakItsOwn) {
    struct Case {
        const char* what;
        std::int32_t stored;
        std::vector<std::string> days;
        std::vector<std::string> amounts;
    };
    const Case cases[] = {
        {"the largest count",
         std::numeric_limits<std::int32_t>::max(),
         {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"},
         {"0", "20", "40", "60", "80"}},
        {"the longest streak",
         game::DailyCoinRewardManager::kMostCompletedDays,
         {"Day 10,675,198", "Day 10,675,199", "Day 10,675,200", "Day 10,675,201", "Day 10,675,202"},
         {"213,503,940", "213,503,960", "213,503,980", "213,504,000", "213,504,020"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreakStarted(2, 0);
        game::guard::Write(game::guard::kRewardDays, c.stored);
        LoadScreen();
        Frame();
        EXPECT_EQ(Panels("Caption"), c.days);
        EXPECT_EQ(Panels("Amount"), c.amounts);
    }
}

TEST_F(DailyRewardScreen, SkippingStopsTheHighlightKeepsTheRewardAndTheNextVisitShowsItAgain) {
    RewardDueOnDay(3);
    LoadScreen();
    Frame();
    On<game::DailyRewardUI>("Screen").SkipReward();
    EXPECT_EQ(Highlighted(), std::vector<bool>(5, false));
    EXPECT_THAT(Messages(), ElementsAre("DailyRewardsOnSkip"));
    EXPECT_TRUE(game::DailyCoinRewardManager::RewardAvailable());

    // Switching the screen off and on stands for the next visit. No frame runs before the check,
    // so the highlight has to return during activation itself.
    test.Find("Screen").SetActive(false);
    test.Find("Screen").SetActive(true);
    EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(DailyRewardScreen, PlayShowsTheRewardsOnlyWhenOneIsDue) {
    struct Case {
        const char* name;
        engine::Ticks hoursAgo;  // -1: before the intro
        const char* message;
    };
    for (const Case c :
         {Case{"due", 30, "ShowDailyRewards"}, Case{"the first day", 3, "GoToGame"},
          Case{"exactly a day after the start", 24, "GoToGame"}, Case{"before the intro", -1, "GoToGame"}}) {
        SCOPED_TRACE(c.name);
        test.Prefs().DeleteAll();
        game::GameProgress::SetIntroCutscenePlayed(c.hoursAgo >= 0);
        if (c.hoursAgo >= 0) StreakStarted(c.hoursAgo, 0);
        LoadScreen(false);
        On<game::MenuGoToGameOrShowDailyRewards>("Menu").GoToGameOrShowDailyRewards();
        EXPECT_THAT(Messages(), ElementsAre(c.message));
    }
}

TEST_F(DailyRewardScreen, TheClaimCountsTheMoneyUpWithItsLoopAndCountsDownToTheNextReward) {
    RewardDueOnDay(2);
    LoadScreen();
    Frame();
    EXPECT_EQ(Label("Screen/Increase"), "(increases by 20 coins every day)");
    auto& screen = On<game::DailyRewardUI>("Screen");
    screen.ClaimReward();
    screen.VendReward();
    EXPECT_THAT(Messages(), ElementsAre("DailyRewardsOnClaim", "DailyRewardsOnClaimed"));
    auto& count = On<game::TextPostDailyRewardsCoinAmount>("Screen/Claimed/Money");
    EXPECT_EQ(count.initialAmount, 1234.0f);
    EXPECT_EQ(count.finalAmount, 1254.0f);

    // The after-claim view, as the flowchart shows it: six hours into the slot, 18 hours are left.
    test.Find("Screen/Claimed").SetActive(true);
    EXPECT_EQ(Label("Screen/Claimed/Money"), "1,234");
    count.StartAnimation();
    const auto& sound = On<audio::AudioSource>("Screen/Claimed/Money");
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.loop);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 9; ++frame) {
        Frame(0.125f);
        shown.push_back(Label("Screen/Claimed/Money"));
    }
    EXPECT_THAT(shown, ElementsAre("1,234", "1,237", "1,239", "1,242", "1,244", "1,247", "1,249", "1,252", "1,254"));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(count.Running());
    EXPECT_EQ(Label("Screen/Claimed/Next"), "Next day rewards in: 17:59:58");
}

TEST_F(DailyRewardScreen, TheCountdownReadsHoursMinutesAndPaddedSeconds) {
    struct Case {
        engine::Ticks ticks;
        int prefix;
        const char* shown;
    };
    constexpr engine::Ticks second = engine::kTicksPerSecond;
    // Only the seconds are padded to two digits, and hours run past 23 without turning into days.
    // A prefix of -1 leaves out the leading text, and the half second in the last case is cut off,
    // not rounded up.
    const Case cases[] = {
        {0, 46, "Next day rewards in: 0:0:00"},
        {(23 * 3600 + 59 * 60 + 59) * second, 46, "Next day rewards in: 23:59:59"},
        {30 * kHour, 46, "Next day rewards in: 30:0:00"},  // the clock was set back
        {(5 * 3600 + 7 * 60 + 9) * second + second / 2, -1, "5:7:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::FormatNextRewardCountdown(c.ticks, c.prefix, 47), c.shown);
    }
}

TEST_F(DailyRewardScreen, TheCountdownStopsAtZero) {
    // The next slot opens in two seconds.
    test.Clock().Advance(-24 * kHour + 2 * engine::kTicksPerSecond);
    game::DailyCoinRewardManager::InitializeToNow();
    test.Clock().Advance(24 * kHour - 2 * engine::kTicksPerSecond);
    LoadScreen();
    test.Find("Screen/Claimed").SetActive(true);
    // Thirty frames of 0.25 seconds make 7.5 seconds, well past the two that were left, so a
    // countdown without a floor would have gone negative.
    for (int frame = 0; frame < 30; ++frame) Frame(0.25f);
    EXPECT_EQ(Label("Screen/Claimed/Next"), "Next day rewards in: 0:0:00");
    EXPECT_EQ(On<game::TextPostDailyRewardsNextRewardsDuration>("Screen/Claimed/Next").TicksLeft(), 0);
}

}  // namespace
}  // namespace rewards_testing
