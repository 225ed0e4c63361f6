#include "game/rewards/DailyRewardsAdmobManager.h"

#include <utility>

#include "game/ads/AdmobStatic.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "game/ads/HeldAd.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/state/DailyCoinRewardManager.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/Services.h"

namespace game {

namespace {

void Log(const std::string& line) { engine::Services::DebugLog().Write(line); }

/// Handlers that only log, under the kind's prefix; closed may do more.
ads::FullScreenEvents LoggingEvents(const std::string& prefix) {
    return {
        .opened = [prefix] { Log(prefix + "OnAdFullScreenContentOpened"); },
        .closed = [prefix] { Log(prefix + "OnAdFullScreenContentClosed"); },
        .failedToShow = [prefix](const ads::AdError&) { Log(prefix + "OnAdFullScreenContentFailed"); },
    };
}

engine::Problem NotNegative(std::int32_t value, std::string_view field) {
    if (value >= 0) return std::nullopt;
    return "field \"" + std::string(field) + "\": must be 0 or more, is " + std::to_string(value);
}

}  // namespace

void DailyRewardsAdmobManager::Describe(engine::TypeBuilder<DailyRewardsAdmobManager>& type) {
    type.Field("dailyRewardUI", &DailyRewardsAdmobManager::dailyRewardUI)
        .Field("rewardedAdMaxRetryCount", &DailyRewardsAdmobManager::rewardedAdMaxRetryCount)
        .Field("interstitialAdMaxRetryCount", &DailyRewardsAdmobManager::interstitialAdMaxRetryCount)
        .Operation("UserClaiming", &DailyRewardsAdmobManager::UserClaiming)
        .Operation("UserCanceled", &DailyRewardsAdmobManager::UserCanceled)
        .Operation("OnEUCookieConsentChange", &DailyRewardsAdmobManager::OnEUCookieConsentChange)
        .Validation(&DailyRewardsAdmobManager::Validate);
}

engine::Problem DailyRewardsAdmobManager::Validate() const {
    if (auto problem = engine::checks::RequireObject(dailyRewardUI, "dailyRewardUI")) return problem;
    if (auto problem = NotNegative(rewardedAdMaxRetryCount, "rewardedAdMaxRetryCount")) return problem;
    return NotNegative(interstitialAdMaxRetryCount, "interstitialAdMaxRetryCount");
}

void DailyRewardsAdmobManager::UserClaiming() {
    vendingPending_ = false;
    giveUpFlag_ = false;
    if (IsRewardedAdLoaded()) {
        ShowRewardedAd();
        return;
    }
    if (IsInterstitialAdLoaded()) {
        ShowInterstitialAd();
        return;
    }
    rewardedAdRetryCount_ = 0;
    interstitialAdRetryCount_ = 0;
    userWaitingForAd_ = true;
    LoadAd();
}

void DailyRewardsAdmobManager::UserCanceled() {
    userWaitingForAd_ = false;
    giveUpFlag_ = false;
    LoadAd();
}

void DailyRewardsAdmobManager::OnEUCookieConsentChange() {
    rewardedAdRetryCount_ = 0;
    interstitialAdRetryCount_ = 0;
    LoadAd();
}

bool DailyRewardsAdmobManager::IsRewardedAdLoaded() { return KeepIfShowable(rewardedAd_); }

bool DailyRewardsAdmobManager::IsInterstitialAdLoaded() { return KeepIfShowable(interstitialAd_); }

void DailyRewardsAdmobManager::ShowRewardedAd() {
    if (!IsRewardedAdLoaded()) {
        LoadRewardedAd();
        return;
    }
    const std::uint64_t show = ++lastShow_;
    rewardedAd_->Show(ads::WhileAlive(
        *this, [show](DailyRewardsAdmobManager& self, const ads::Reward&) { self.EarnedOnShow(show); }));
}

void DailyRewardsAdmobManager::OnFirstFrame() {
    userWaitingForAd_ = false;
    rewardedAdLoading_ = false;
    interstitialAdLoading_ = false;
    vendingPending_ = false;
    giveUpFlag_ = false;
    LoadAd();
}

void DailyRewardsAdmobManager::OnFrame() {
    if (!vendingPending_) return;
    vendingPending_ = false;
    if (dailyRewardUI) dailyRewardUI->VendReward();
}

void DailyRewardsAdmobManager::OnDestroy() {
    DropInterstitialAd();
    DropRewardedAd();
}

void DailyRewardsAdmobManager::LoadAd() {
    if (!ConsentBasedAdRequest()) return;
    if (!DailyCoinRewardManager::RewardAvailable()) return;
    if (IsRewardedAdLoaded() || IsInterstitialAdLoaded()) return;
    const bool waiting = userWaitingForAd_;
    if ((rewardedAdRetryCount_ < rewardedAdMaxRetryCount && !waiting) || (rewardedAdRetryCount_ == 0 && waiting)) {
        LoadRewardedAd();
        return;
    }
    if ((interstitialAdRetryCount_ < interstitialAdMaxRetryCount && !waiting) ||
        (interstitialAdRetryCount_ == 0 && waiting)) {
        LoadInterstitialAd();
    }
}

void DailyRewardsAdmobManager::LoadRewardedAd() {
    if (rewardedAdLoading_) return;
    if (IsRewardedAdLoaded()) {
        rewardedAdRetryCount_ = 0;
        return;
    }
    DropRewardedAd();
    const std::optional<ads::AdRequest> request = ConsentBasedAdRequest();
    if (!request) return;
    rewardedAdLoading_ = true;
    ads::Sdk().LoadRewarded(
        AdmobStatic::rewardedAdUnitId(), *request,
        ads::WhileAlive(
            *this, [](DailyRewardsAdmobManager& self, std::shared_ptr<ads::RewardedAd> ad,
                      std::optional<ads::AdError> error) { self.OnRewardedLoaded(std::move(ad), std::move(error)); }));
}

void DailyRewardsAdmobManager::LoadInterstitialAd() {
    if (interstitialAdLoading_) return;
    if (IsInterstitialAdLoaded()) {
        interstitialAdRetryCount_ = 0;
        return;
    }
    DropInterstitialAd();
    const std::optional<ads::AdRequest> request = ConsentBasedAdRequest();
    if (!request) return;
    interstitialAdLoading_ = true;
    ads::Sdk().LoadInterstitial(
        AdmobStatic::interstitialAdUnitId(), *request,
        ads::WhileAlive(*this, [](DailyRewardsAdmobManager& self, std::shared_ptr<ads::InterstitialAd> ad,
                                  std::optional<ads::AdError> error) {
            self.OnInterstitialLoaded(std::move(ad), std::move(error));
        }));
}

void DailyRewardsAdmobManager::OnRewardedLoaded(std::shared_ptr<ads::RewardedAd> ad,
                                                std::optional<ads::AdError> error) {
    if (!rewardedAdLoading_) {
        // A completion repeated by the SDK: its ad is ours all the same, and unwanted.
        if (ad) DestroyQuietly(*ad);
        return;
    }
    rewardedAdLoading_ = false;
    if (!ad || error) {
        if (ad) DestroyQuietly(*ad);
        HandleRewardedAdFailedToLoad();
        return;
    }
    ad->SetFullScreenEvents(LoggingEvents("AdmobRewardedAd: "));
    rewardedAd_ = std::move(ad);
    if (IsRewardedAdLoaded()) {
        HandleRewardedAdLoaded();
    } else {
        HandleRewardedAdFailedToLoad();
    }
}

void DailyRewardsAdmobManager::OnInterstitialLoaded(std::shared_ptr<ads::InterstitialAd> ad,
                                                    std::optional<ads::AdError> error) {
    if (!interstitialAdLoading_) {
        if (ad) DestroyQuietly(*ad);
        return;
    }
    interstitialAdLoading_ = false;
    if (!ad || error) {
        if (ad) DestroyQuietly(*ad);
        HandleOnInterstitialAdFailedToLoad();
        return;
    }
    ads::FullScreenEvents events = LoggingEvents("AdmobInterstitialAd: ");
    // Closing an interstitial at any point earns the reward; each showing earns once.
    events.closed = ads::WhileAlive(*this, [](DailyRewardsAdmobManager& self) {
        Log("AdmobInterstitialAd: OnAdFullScreenContentClosed");
        self.EarnedOnShow(self.interstitialShow_);
    });
    ad->SetFullScreenEvents(std::move(events));
    interstitialAd_ = std::move(ad);
    if (IsInterstitialAdLoaded()) {
        HandleOnInterstitialAdLoaded();
    } else {
        HandleOnInterstitialAdFailedToLoad();
    }
}

void DailyRewardsAdmobManager::HandleRewardedAdLoaded() {
    rewardedAdLoading_ = false;
    giveUpFlag_ = false;
    rewardedAdRetryCount_ = 0;
    // No background interstitial while a rewarded ad is at hand.
    interstitialAdRetryCount_ = interstitialAdMaxRetryCount;
    if (userWaitingForAd_) {
        userWaitingForAd_ = false;
        ShowRewardedAd();
    }
}

void DailyRewardsAdmobManager::HandleRewardedAdFailedToLoad() {
    rewardedAdLoading_ = false;
    ++rewardedAdRetryCount_;
    if (!userWaitingForAd_) {
        LoadAd();
        return;
    }
    if (giveUpFlag_) {
        GiveUp();
        return;
    }
    LoadRewardedAd();
    if (!IsInterstitialAdLoaded()) LoadInterstitialAd();
}

void DailyRewardsAdmobManager::HandleOnInterstitialAdLoaded() {
    giveUpFlag_ = false;
    interstitialAdLoading_ = false;
    interstitialAdRetryCount_ = 0;
    Log("HandleAdLoaded event received");
    if (userWaitingForAd_) {
        userWaitingForAd_ = false;
        ShowInterstitialAd();
    }
}

void DailyRewardsAdmobManager::HandleOnInterstitialAdFailedToLoad() {
    interstitialAdLoading_ = false;
    ++interstitialAdRetryCount_;
    if (!userWaitingForAd_) {
        LoadAd();
        return;
    }
    giveUpFlag_ = true;
    // The rewarded load still running decides.
    if (rewardedAdLoading_) return;
    GiveUp();
}

void DailyRewardsAdmobManager::ShowInterstitialAd() {
    interstitialShow_ = ++lastShow_;
    interstitialAd_->Show();
}

void DailyRewardsAdmobManager::EarnedOnShow(std::uint64_t show) {
    // 0: a close of an interstitial never shown.
    if (show <= earnedShow_) return;
    earnedShow_ = show;
    vendingPending_ = true;
}

void DailyRewardsAdmobManager::GiveUp() {
    userWaitingForAd_ = false;
    giveUpFlag_ = false;
    // Background loading stays stopped until a claim or a consent change resets the counts.
    rewardedAdRetryCount_ = rewardedAdMaxRetryCount;
    interstitialAdRetryCount_ = interstitialAdMaxRetryCount;
    // An ad that could not be had never counts as watched: the player hears of it and gets nothing.
    if (dailyRewardUI) dailyRewardUI->OnAdError();
}

void DailyRewardsAdmobManager::DropRewardedAd() {
    if (rewardedAd_) DestroyQuietly(*rewardedAd_);
    rewardedAd_.reset();
}

void DailyRewardsAdmobManager::DropInterstitialAd() {
    if (interstitialAd_) DestroyQuietly(*interstitialAd_);
    interstitialAd_.reset();
}

}  // namespace game
