#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rewards/DailyRewardAdSlot.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

class DailyRewardUI;

/// The ad a daily reward costs: preloads a rewarded ad (an interstitial when no rewarded one comes)
/// while a reward is due, shows it when the player claims and has the screen credit the reward once
/// it was watched. Watching a rewarded ad to its reward, or closing an interstitial, earns it. SDK
/// callbacks only mark the reward; it is credited in the next frame, so never inside a callback.
/// Owns the ads it holds and destroys them when its object goes.
class DailyRewardsAdmobManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DailyRewardsAdmobManager";
    static void Describe(engine::TypeBuilder<DailyRewardsAdmobManager>& type);

    engine::Ref<DailyRewardUI> dailyRewardUI;
    /// Background loads in a row of each kind before it is no longer tried.
    std::int32_t rewardedAdMaxRetryCount = 2;
    std::int32_t interstitialAdMaxRetryCount = 1;

    /// The player claims: a held ad is shown at once, else loads start and the first to arrive is shown.
    void UserClaiming();
    /// The player stops waiting; what loads later is kept for the next claim.
    void UserCanceled();
    /// Consent may now allow ads: loading starts over.
    void OnEUCookieConsentChange();

    /// Whether the held ad of the kind can be shown; an unusable one is dropped.
    bool IsRewardedAdLoaded();
    bool IsInterstitialAdLoaded();
    /// Shows the held rewarded ad, or loads one.
    void ShowRewardedAd();

    bool UserWaitingForAd() const { return userWaitingForAd_; }

    engine::Problem Validate() const;

protected:
    /// Starts preloading.
    void OnFirstFrame() override;
    /// Credits a reward the last callbacks marked.
    void OnFrame() override;
    void OnDestroy() override;

private:
    void LoadAd();
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleOnInterstitialAdLoaded();
    void HandleOnInterstitialAdFailedToLoad();
    void ShowInterstitialAd();
    /// Marks the reward of one shown ad; a repeated callback of the same showing adds nothing.
    void EarnedOnShow(std::uint64_t show);
    void GiveUp();

    DailyRewardAdSlot<ads::RewardedAd> rewardedAd_;
    DailyRewardAdSlot<ads::InterstitialAd> interstitialAd_;
    bool userWaitingForAd_ = false;
    bool vendingPending_ = false;
    // While waiting, the interstitial has failed: the next rewarded failure gives up.
    bool giveUpFlag_ = false;
    // Each showing is numbered so that its reward counts once, however often the SDK reports it.
    std::uint64_t lastShow_ = 0;
    std::uint64_t earnedShow_ = 0;
    std::uint64_t interstitialShow_ = 0;  // the showing of the interstitial last put on screen
};

}  // namespace game
