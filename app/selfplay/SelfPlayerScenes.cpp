// The bot's way through the scenes around the oven: consent as the menu asks it, the daily reward,
// and the pre-level scene when energy runs out.
#include <memory>

#include "app/runtime/Background.h"
#include "app/runtime/Session.h"
#include "app/selfplay/SceneQueries.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/ads/AdmobUMPManager.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/energy/PreLevelEnergyMonitor.h"
#include "game/flow/SceneNames.h"
#include "game/play/GameMaster.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"

namespace selfplay {

namespace {

using game::GameProgress;

}  // namespace

void SelfPlayer::AskConsentAsTheMenuDoes() {
    // Held by the callbacks, which may outlive a network that never answers.
    auto done = std::make_shared<bool>(false);
    ads::Sdk().UpdateConsentInfo({}, [done](std::optional<ads::AdError> error) {
        if (error) {
            *done = true;
            return;
        }
        game::AdmobUMPManager::UpdateEUCookieConsentManager();
        ads::Sdk().LoadAndShowConsentFormIfRequired([done](std::optional<ads::AdError> dismissal) {
            if (!dismissal) game::AdmobUMPManager::UpdateEUCookieConsentManager();
            *done = true;
        });
    });
    // The network's answers (the form's too, by its policy) without frames of the scene, which the
    // bot has not begun to play.
    for (double waited = 0.0; !*done && waited < kSceneChangeSeconds; waited += static_cast<double>(frameTime_)) {
        session_.AdNetwork().Advance(static_cast<double>(frameTime_));
        engine::Service<engine::MainThreadQueue>::Get().Drain();
    }
}

engine::Problem SelfPlayer::ClaimDailyRewardWhenOffered(CycleReport& report) {
    if (!game::DailyCoinRewardManager::RewardAvailable()) return std::nullopt;
    if (auto problem = session_.World().LoadScene(game::scenes::kMainMenu)) return problem;
    if (auto problem = WaitForMenu()) return problem;
    return PressPlayInMenu(report);
}

engine::Problem SelfPlayer::WaitForMenu() {
    // The menu settles consent first, then shows its play button.
    for (long frame = 0; !Shows("GoToGameOrShowDailyRewards") && frame < FramesFor(kSceneChangeSeconds); ++frame) {
        Frame();
    }
    // A rating prompt in front of play is declined.
    if (Shows("HideRateAfterAsked")) return ClickAnywhere("HideRateAfterAsked");
    return std::nullopt;
}

engine::Problem SelfPlayer::PressPlayInMenu(CycleReport& report) {
    engine::World& world = session_.World();
    const bool due = game::DailyCoinRewardManager::RewardAvailable();
    if (auto problem = ClickAnywhere("GoToGameOrShowDailyRewards")) return problem;
    if (!due) return std::nullopt;
    engine::Ref<game::DailyRewardUI> screen = FindInScene<game::DailyRewardUI>(world);
    if (!screen || !screen->Object().ActiveInHierarchy()) {
        // The reward's last moment can pass between the look and the press; the menu then rightly
        // goes on to the game.
        if (!game::DailyCoinRewardManager::RewardAvailable()) return std::nullopt;
        return std::string("with a daily reward due, the menu's play did not show the rewards screen");
    }
    const float before = GameProgress::GetMoney();
    if (auto problem = ClickOperation(screen->Object(), "ClaimReward")) return problem;
    // Until the after-claim view, or the error view (claim offered again) when no ad could be had, or
    // an ad closed before its reward has been gone long enough for a late one.
    const auto afterClaim = [&screen] {
        const auto* count = screen->textPostDailyRewardsCoinAmount.Get();
        return count != nullptr && count->Object().ActiveInHierarchy();
    };
    const auto settled = [&] { return afterClaim() || FindButtonFor(screen->Object(), "ClaimReward") != nullptr; };
    bool adSeen = false;
    long offScreen = 0;
    for (long frame = 0; !settled() && offScreen < FramesFor(1.0) && frame < FramesFor(kAdLimitSeconds); ++frame) {
        Frame();
        const bool showing = session_.AdNetwork().FullScreenAdShowing();
        adSeen = adSeen || showing;
        offScreen = adSeen && !showing ? offScreen + 1 : 0;
    }
    report.dailyReward = GameProgress::GetMoney() - before;
    // The after-claim view also shows when the reward's slot closed while its ad played.
    if (report.dailyReward > 0.0f || afterClaim()) return std::nullopt;
    // Not had this time: cancelling leaves the reward for another visit.
    if (auto problem = ClickOperation(screen->Object(), "CancelClaiming")) return problem;
    return std::nullopt;
}

engine::Problem SelfPlayer::ReachPlayWithEnergy(CycleReport& report) {
    engine::World& world = session_.World();
    if (world.SceneName() == game::scenes::kPreLevel) {
        if (auto problem = PassPreLevel(report)) return problem;
    }
    if (auto problem = WaitForController()) return problem;
    if (game::EnergyManager::GetEnergy() > 0) return std::nullopt;
    if (!gameMaster_->startButton) return std::string("the GameMaster has no start button");
    // Started with nothing thrown, so nothing is paid for, the scene hands over to the pre-level scene.
    if (auto problem = Click(gameMaster_->startButton->Object(), "the start button")) return problem;
    const auto frameLimit = static_cast<long>(kSceneChangeSeconds / static_cast<double>(frameTime_));
    for (long frame = 0; world.SceneName() != game::scenes::kPreLevel && frame < frameLimit; ++frame) Frame();
    if (world.SceneName() != game::scenes::kPreLevel) {
        return "out of energy, the play scene did not lead to the pre-level scene but to \"" + world.SceneName() + "\"";
    }
    if (auto problem = PassPreLevel(report)) return problem;
    return WaitForController();
}

engine::Problem SelfPlayer::PassPreLevel(CycleReport& report) {
    engine::World& world = session_.World();
    // Its first frames choose the view and set the buttons.
    Frame();
    Frame();
    engine::Ref<game::PreLevelEnergyMonitor> monitor = FindInScene<game::PreLevelEnergyMonitor>(world);
    if (!monitor || !monitor->buttonPlay || !monitor->freeEnergyButton) {
        return "scene \"" + world.SceneName() + "\" has no energy monitor with its play and free-energy buttons";
    }
    engine::Ref<ui::Button> play = monitor->buttonPlay;
    engine::Ref<ui::Button> freeEnergy = monitor->freeEnergyButton;
    const auto* offer = freeEnergy->Object().GetComponent<game::ContinuousExpandAndShrink2D>();
    if (!play->interactable && offer != nullptr) {
        // The offer pulses once an ad is ready for it.
        for (long frame = 0; !offer->Enabled() && frame < FramesFor(kOfferWaitSeconds); ++frame) Frame();
        if (offer->Enabled()) {
            if (auto problem = Click(freeEnergy->Object(), "the free-energy button")) return problem;
            // Until the reward has come and the ad has closed (the reward may come first), or the ad
            // has been gone long enough for a late reward.
            long offScreen = 0;
            const long limit = FramesFor(kRunLimitSeconds);
            const auto adShowing = [this] { return session_.AdNetwork().FullScreenAdShowing(); };
            for (long frame = 0; (!play->interactable || adShowing()) && offScreen < FramesFor(1.0) && frame < limit;
                 ++frame) {
                Frame();
                offScreen = adShowing() ? 0 : offScreen + 1;
            }
            if (play->interactable) {
                ++report.freeEnergyAds;
            } else {
                // Closed early: a tap takes the notice away.
                const engine::Vector3 centre{static_cast<float>(session_.Input().ScreenWidth()) * 0.5f,
                                             static_cast<float>(session_.Input().ScreenHeight()) * 0.5f, 0.0f};
                session_.Input().PressPointer(centre);
                Frame();
                session_.Input().ReleasePointer(centre);
                Frame();
            }
        }
    }
    if (!play->interactable) {
        const engine::Ticks wait = game::EnergyManager::GetTicksToNextEnergy();
        app::SpendTimeInBackground(world, clock_, wait);
        report.minutesAway += static_cast<double>(wait) / static_cast<double>(engine::kTicksPerMinute);
    }
    if (!play->interactable) {
        return std::string("the play button of the pre-level scene stays off with energy to play");
    }
    if (auto problem = Click(play->Object(), "the play button")) return problem;
    for (long frame = 0; world.SceneName() == game::scenes::kPreLevel && frame < FramesFor(kSceneChangeSeconds);
         ++frame)
        Frame();
    if (world.SceneName() != game::scenes::kPlay) {
        return "the play button led to \"" + world.SceneName() + "\", not to the play scene";
    }
    return std::nullopt;
}

}  // namespace selfplay
