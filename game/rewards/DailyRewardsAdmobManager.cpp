/*
 * Gates the daily reward behind an ad by running two ad slots, rewarded and interstitial, as one
 * small state machine. LoadAd picks which kind to load next from the failure counts, and the load
 * handlers either call it again, show the ad to a waiting player or give up. userWaitingForAd_
 * switches the handlers between quiet background loading and serving a claim. A finished showing
 * passes through EarnedOnShow, which sets vendingPending_, and OnFrame turns that into one
 * VendReward call.
 */
#include "game/rewards/DailyRewardsAdmobManager.h"

#include <utility>

#include "game/ads/ConsentBasedAdRequest.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/state/DailyCoinRewardManager.h"
#include "platform/ads/Bind.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace game {

namespace {

void Log(const std::string& line) { engine::Service<engine::Log>::Get().Write(line); }

/// Handlers that only log, under the kind's prefix; closed may do more.
ads::FullScreenEvents LoggingEvents(const std::string& prefix) {
    // Each handler captures its own copy of the prefix, because it runs long after this call has
    // returned.
    return {
        .opened = [prefix] { Log(prefix + "OnAdFullScreenContentOpened"); },
        .closed = [prefix] { Log(prefix + "OnAdFullScreenContentClosed"); },
        .failedToShow = [prefix](const ads::AdError&) { Log(prefix + "OnAdFullScreenContentFailed"); },
    };
}

/// In the background a kind is tried up to its maximum in a row; while the player waits, only if it
/// has not failed since the claim.
bool WorthATry(std::int32_t failures, std::int32_t maximum, bool waiting) {
    // With a maximum of 2, background loads go ahead after 0 or 1 failures and stop at 2.
    return waiting ? failures == 0 : failures < maximum;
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

// A maximum of 0 is valid: it turns off background loads of that kind, while a claim can still try
// it because its count is then 0.
engine::Problem DailyRewardsAdmobManager::Validate() const {
    if (auto problem = engine::checks::RequireObject(dailyRewardUI, "dailyRewardUI")) return problem;
    if (auto problem = NotNegative(rewardedAdMaxRetryCount, "rewardedAdMaxRetryCount")) return problem;
    return NotNegative(interstitialAdMaxRetryCount, "interstitialAdMaxRetryCount");
}

void DailyRewardsAdmobManager::UserClaiming() {
    // A reward marked but not yet credited is not carried over into the new claim.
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
    // The counts and the waiting flag must be set before LoadAd, which reads them to choose the
    // kind; a count left over from background failures would rule that kind out.
    rewardedAd_.retryCount = 0;
    interstitialAd_.retryCount = 0;
    userWaitingForAd_ = true;
    LoadAd();
}

void DailyRewardsAdmobManager::UserCanceled() {
    // A load still running is not stopped; with the flag down, its handler keeps the ad instead of
    // showing it.
    userWaitingForAd_ = false;
    giveUpFlag_ = false;
    LoadAd();
}

void DailyRewardsAdmobManager::OnEUCookieConsentChange() {
    rewardedAd_.retryCount = 0;
    interstitialAd_.retryCount = 0;
    LoadAd();
}

bool DailyRewardsAdmobManager::IsRewardedAdLoaded() { return rewardedAd_.Loaded(); }

bool DailyRewardsAdmobManager::IsInterstitialAdLoaded() { return interstitialAd_.Loaded(); }

void DailyRewardsAdmobManager::ShowRewardedAd() {
    if (!IsRewardedAdLoaded()) {
        // This does not set userWaitingForAd_, so an ad loaded from here is held and not shown on
        // arrival unless a claim is waiting.
        LoadRewardedAd();
        return;
    }
    // The number is captured by the callback, so a late report still refers to its own showing and
    // not to a newer one.
    const std::uint64_t show = ++lastShow_;
    rewardedAd_.Held().Show(ads::WhileAlive(
        *this, [show](DailyRewardsAdmobManager& self, const ads::Reward&) { self.EarnedOnShow(show); }));
}

void DailyRewardsAdmobManager::OnFirstFrame() {
    userWaitingForAd_ = false;
    rewardedAd_.loading = false;
    interstitialAd_.loading = false;
    vendingPending_ = false;
    giveUpFlag_ = false;
    LoadAd();
}

void DailyRewardsAdmobManager::OnFrame() {
    if (!vendingPending_) return;
    // Cleared before the call, so one mark gives one VendReward and a mark set during the call is
    // kept for the next frame.
    vendingPending_ = false;
    if (dailyRewardUI) dailyRewardUI->VendReward();
}

void DailyRewardsAdmobManager::OnDestroy() {
    interstitialAd_.Drop();
    rewardedAd_.Drop();
}

// With the default maximums of 2 and 1, repeated background failures run rewarded, rewarded,
// interstitial and then stop, as each failure handler raises its count and comes back here.
void DailyRewardsAdmobManager::LoadAd() {
    if (!ConsentBasedAdRequest()) return;
    if (!DailyCoinRewardManager::RewardAvailable()) return;
    if (IsRewardedAdLoaded() || IsInterstitialAdLoaded()) return;
    if (WorthATry(rewardedAd_.retryCount, rewardedAdMaxRetryCount, userWaitingForAd_)) {
        LoadRewardedAd();
        return;
    }
    if (WorthATry(interstitialAd_.retryCount, interstitialAdMaxRetryCount, userWaitingForAd_)) LoadInterstitialAd();
}

void DailyRewardsAdmobManager::LoadRewardedAd() {
    rewardedAd_.Load(*this, LoggingEvents("AdmobRewardedAd: "), &DailyRewardsAdmobManager::HandleRewardedAdLoaded,
                     &DailyRewardsAdmobManager::HandleRewardedAdFailedToLoad);
}

void DailyRewardsAdmobManager::LoadInterstitialAd() {
    ads::FullScreenEvents events = LoggingEvents("AdmobInterstitialAd: ");
    // Closing an interstitial at any point earns the reward; each showing earns once.
    events.closed = ads::WhileAlive(*this, [](DailyRewardsAdmobManager& self) {
        // This handler replaces the logging one from LoggingEvents, so it has to write the line
        // itself.
        Log("AdmobInterstitialAd: OnAdFullScreenContentClosed");
        self.EarnedOnShow(self.interstitialShow_);
    });
    interstitialAd_.Load(*this, std::move(events), &DailyRewardsAdmobManager::HandleOnInterstitialAdLoaded,
                         &DailyRewardsAdmobManager::HandleOnInterstitialAdFailedToLoad);
}

void DailyRewardsAdmobManager::HandleRewardedAdLoaded() {
    giveUpFlag_ = false;
    rewardedAd_.retryCount = 0;
    // No background interstitial while a rewarded ad is at hand.
    interstitialAd_.retryCount = interstitialAdMaxRetryCount;
    if (userWaitingForAd_) {
        // Lowered before showing, so that later loads count as background ones and are not shown
        // unasked.
        userWaitingForAd_ = false;
        ShowRewardedAd();
    }
}

// In the background the next step is left to LoadAd. For a waiting player both kinds are requested
// without a look at the maximums, and rewarded failures alone do not end the wait: that also takes
// a failed interstitial, recorded in giveUpFlag_.
void DailyRewardsAdmobManager::HandleRewardedAdFailedToLoad() {
    ++rewardedAd_.retryCount;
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
    interstitialAd_.retryCount = 0;
    Log("HandleAdLoaded event received");
    if (userWaitingForAd_) {
        userWaitingForAd_ = false;
        ShowInterstitialAd();
    }
}

void DailyRewardsAdmobManager::HandleOnInterstitialAdFailedToLoad() {
    ++interstitialAd_.retryCount;
    if (!userWaitingForAd_) {
        LoadAd();
        return;
    }
    giveUpFlag_ = true;
    // The rewarded load still running decides.
    if (rewardedAd_.loading) return;
    GiveUp();
}

void DailyRewardsAdmobManager::ShowInterstitialAd() {
    // The closed handler was attached at load time, before this number existed, so it reads the
    // member; it must be set before Show.
    interstitialShow_ = ++lastShow_;
    interstitialAd_.Held().Show();
}

// Numbers only grow: once showing 3 has earned, a repeated 3 or a late 2 is ignored, and 4 earns
// again.
void DailyRewardsAdmobManager::EarnedOnShow(std::uint64_t show) {
    // 0: a close of an interstitial never shown.
    if (show <= earnedShow_) return;
    earnedShow_ = show;
    vendingPending_ = true;
}

// The state is settled before the screen is told, so a new claim made in answer to the error is
// not undone here.
void DailyRewardsAdmobManager::GiveUp() {
    userWaitingForAd_ = false;
    giveUpFlag_ = false;
    // Background loading stays stopped until a claim or a consent change resets the counts.
    rewardedAd_.retryCount = rewardedAdMaxRetryCount;
    interstitialAd_.retryCount = interstitialAdMaxRetryCount;
    // An ad that could not be had never counts as watched: the player hears of it and gets nothing.
    if (dailyRewardUI) dailyRewardUI->OnAdError();
}

}  // namespace game
