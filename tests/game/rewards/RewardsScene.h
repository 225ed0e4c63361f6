#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/audio/SoundTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/GameProgress.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "tests/game/ads/AdsScene.h"

namespace rewards_testing {

inline constexpr engine::Ticks kHour = engine::kTicksPerHour;
inline constexpr float kStartMoney = 1234.0f;

/// The scripted SDK's ad world with the daily rewards screen in small: five day panels, the
/// after-claim labels, the menu's play choice and the ad gate wired to the screen, all beside the
/// flowchart "Flow" that records what it is sent. Guarded saves draw their seeds from a seeded source.
class RewardsScene : public ::testing::Test, public ads_testing::AdsWorld {
public:
    RewardsScene() {
        game::RegisterRewardsTypes();
        game::RegisterEffectsTypes();
        game::RegisterSoundTypes();
        audio::RegisterAudioTypes();
        SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
        game::GameProgress::SetIntroCutscenePlayed(true);
        game::GameProgress::SetMoney(kStartMoney);
        sounds.Clips().Add({"reward-count", 0.5f});
        test.World().AddSystem(sounds);
    }
    ~RewardsScene() override { test.World().RemoveSystem(sounds); }

    /// A streak started hoursAgo hours ago with `claimed` rewards claimed since, each an hour into its
    /// slot; money is then reset to kStartMoney.
    void StreakStarted(engine::Ticks hoursAgo, int claimed) {
        const engine::Ticks now = test.Clock().UtcNow();
        test.Clock().SetUtc(now - hoursAgo * kHour);
        game::DailyCoinRewardManager::InitializeToNow();
        for (int day = 0; day < claimed; ++day) {
            test.Clock().Advance(25 * kHour);
            EXPECT_GT(game::DailyCoinRewardManager::ClaimReward(), 0);
            test.Clock().Advance(-1 * kHour);
        }
        test.Clock().SetUtc(now);
        game::GameProgress::SetMoney(kStartMoney);
    }
    /// The reward of the day is due now, six hours into its slot.
    void RewardDueOnDay(int day) { StreakStarted((day - 2) * 24 + 30, day - 2); }

    /// The screen, its labels and the gate; the screen shown or not.
    void LoadScreen(bool screenShown = true) {
        std::string panels;
        std::string days;
        std::string amounts;
        std::string pictures;
        std::string panelPaths;
        for (int i = 0; i < 5; ++i) {
            const std::string panel = "Screen/Day" + std::to_string(i);
            panels += std::string(i ? ", " : "") + R"({"name": "Day)" + std::to_string(i) + R"(", "components": [
                {"type": "Image"}, {"type": "ImageEffectColorShift", "enabled": false}], "children": [
                {"name": "Caption", "components": [{"type": "Text"}]},
                {"name": "Amount", "components": [{"type": "Text"}]},
                {"name": "Picture", "components": [{"type": "Image"}]}]})";
            days += std::string(i ? ", " : "") + "\"" + panel + "/Caption\"";
            amounts += std::string(i ? ", " : "") + "\"" + panel + "/Amount\"";
            pictures += std::string(i ? ", " : "") + "\"" + panel + "/Picture\"";
            panelPaths += std::string(i ? ", " : "") + "\"" + panel + "\"";
        }
        Load(R"(
            {"name": "Menu", "components": [{"type": "MenuGoToGameOrShowDailyRewards", "fields": {"flowchart": "Flow"}}]},
            {"name": "Gate", "components": [{"type": "DailyRewardsAdmobManager", "fields": {"dailyRewardUI": "Screen"}}]},
            {"name": "Screen", "active": )" +
             std::string(screenShown ? "true" : "false") + R"(, "components": [{"type": "DailyRewardUI", "fields": {
                "textPostDailyRewardsCoinAmount": "Screen/Claimed/Money", "flowchart": "Flow",
                "textDays": [)" +
             days + R"(], "textAmounts": [)" + amounts + R"(],
                "panelDays": [)" +
             panelPaths + R"(], "imageRewards": [)" + pictures + R"(],
                "imageNoReward": "no-reward", "imageReward": "coins"}}],
             "children": [)" +
             panels + R"(,
                {"name": "Increase", "components": [{"type": "Text"}, {"type": "DailyRewardIncreaseAmountText"}]},
                {"name": "Claimed", "active": false, "children": [
                    {"name": "Money", "components": [{"type": "Text"}, {"type": "AudioSource", "fields": {"clip": "reward-count"}},
                        {"type": "TextPostDailyRewardsCoinAmount"}]},
                    {"name": "Next", "components": [{"type": "Text"}, {"type": "TextPostDailyRewardsNextRewardsDuration"}]}]}]})");
    }

    void Frame(float frameTime = 0.1f) {
        test.Step(1, frameTime);
        test.Clock().Advance(static_cast<engine::Ticks>(frameTime * static_cast<float>(engine::kTicksPerSecond)));
    }
    float Credited() const { return game::GameProgress::GetMoney() - kStartMoney; }

    audio::AudioSystem sounds;
    engine::SeededRandom seeds{21};
    engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
};

}  // namespace rewards_testing
