/*
 * Runs a rewarded ad through load, show and outcome, with SDK callbacks moving the state along. A
 * load gets a number that its ad keeps as heldAd_ and, once shown, as shownAd_; callbacks carry
 * that number and are ignored when it no longer matches. The outcome is tracked in shown_, and
 * leaving OnScreen or ClosedAwaitingReward for Ended is what keeps a second callback from
 * reporting again. OnFrame must keep running after a close, since it counts down the wait for a
 * late reward.
 */
#include "game/ads/AdmobRewardedAdManager.h"

#include "game/ads/AdmobStatic.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "game/ads/HeldAd.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace game {

namespace {

void Log(const char* event) { engine::Service<engine::Log>::Get().Write(std::string("AdmobRewardedAd: ") + event); }

}  // namespace

void AdmobRewardedAdManager::Describe(engine::TypeBuilder<AdmobRewardedAdManager>& type) {
    type.Field("onStart", &AdmobRewardedAdManager::onStart)
        .Field("onRewardReceived", &AdmobRewardedAdManager::onRewardReceived)
        .Field("onAdLoaded", &AdmobRewardedAdManager::onAdLoaded)
        .Field("onAdIncomplete", &AdmobRewardedAdManager::onAdIncomplete)
        .Field("onShowAdCalledButAdNotLoaded", &AdmobRewardedAdManager::onShowAdCalledButAdNotLoaded)
        .Field("autoLoadAd", &AdmobRewardedAdManager::autoLoadAd)
        .Operation("StartManager", &AdmobRewardedAdManager::StartManager)
        .Operation("ResetRetryCount", &AdmobRewardedAdManager::ResetRetryCount)
        .Operation("IsRewardedAdLoaded", &AdmobRewardedAdManager::IsRewardedAdLoaded)
        .Operation("IsLoaded", &AdmobRewardedAdManager::IsLoaded)
        .Operation("LoadAd", &AdmobRewardedAdManager::LoadAd)
        .Operation("ShowAd", &AdmobRewardedAdManager::ShowAd)
        .Operation("ReinitializeOnAdClose", &AdmobRewardedAdManager::ReinitializeOnAdClose);
}

void AdmobRewardedAdManager::StartManager() {
    retryCount_ = 0;
    onStart.Invoke();
    // Checked after onStart, so an ad or a load that its handlers brought about is taken into
    // account.
    if (IsRewardedAdLoaded()) {
        onAdLoaded.Invoke();
    } else if (autoLoadAd) {
        LoadAd();
    }
}

void AdmobRewardedAdManager::ResetRetryCount() { retryCount_ = 0; }

bool AdmobRewardedAdManager::IsRewardedAdLoaded() {
    if (KeepIfShowable(rewardedAd_)) return true;
    // Clears the number along with the ad, so OnClosed cannot take an ad that is gone for the held
    // one.
    heldAd_ = 0;
    return false;
}

bool AdmobRewardedAdManager::IsLoaded() { return IsRewardedAdLoaded(); }

void AdmobRewardedAdManager::LoadAd() {
    if (adLoading_) return;
    DropHeldAd();
    const std::optional<ads::AdRequest> request = ConsentBasedAdRequest();
    if (!request) return;
    adLoading_ = true;
    // Numbers start at 1, which leaves 0 free to mean no load and no held ad. The number and
    // adLoading_ are set before the SDK call, so an answer that arrives inside it is accepted.
    const std::uint64_t load = ++lastNumber_;
    loadInFlight_ = load;
    ads::Sdk().LoadRewarded(
        AdmobStatic::rewardedAdUnitId(), *request,
        ads::WhileAlive(*this, [load](AdmobRewardedAdManager& self, std::shared_ptr<ads::RewardedAd> ad,
                                      std::optional<ads::AdError> error) {
            self.OnLoaded(load, std::move(ad), std::move(error));
        }));
}

void AdmobRewardedAdManager::LoadAdIfNoneReady() {
    if (!IsRewardedAdLoaded()) LoadAd();
}

void AdmobRewardedAdManager::ShowAd() {
    retryCount_ = 0;
    if (!IsRewardedAdLoaded()) {
        onShowAdCalledButAdNotLoaded.Invoke();
        // If a handler of the event has already started a load, this call returns at once and
        // leaves that load alone.
        LoadAd();
        return;
    }
    // The ad closed before has lost its wait for a reward: its incomplete report would only put a
    // stale dialog over this ad's outcome, so it goes to the log alone.
    if (shown_ == Shown::ClosedAwaitingReward) Log("IncompleteReportDroppedForTheNextAd");
    const std::uint64_t ad = heldAd_;
    // The state is set before Show, so callbacks that arrive inside it already find this ad
    // current.
    shownAd_ = ad;
    shown_ = Shown::OnScreen;
    rewardedAd_->Show(
        ads::WhileAlive(*this, [ad](AdmobRewardedAdManager& self, const ads::Reward&) { self.OnEarnedReward(ad); }));
}

void AdmobRewardedAdManager::ReinitializeOnAdClose() {
    adLoading_ = false;
    loadInFlight_ = 0;
    DropHeldAd();
}

void AdmobRewardedAdManager::OnFrame() {
    if (shown_ != Shown::ClosedAwaitingReward) return;
    // With frames of 0.2 seconds the wait of 0.5 goes to 0.3, 0.1 and then below zero, so the
    // third frame reports the ad incomplete.
    rewardWaitLeft_ -= GetWorld().Time().realDeltaTime;
    if (rewardWaitLeft_ <= 0.0f) ReportIncomplete();
}

void AdmobRewardedAdManager::OnDestroy() { DropHeldAd(); }

void AdmobRewardedAdManager::OnLoaded(std::uint64_t load, std::shared_ptr<ads::RewardedAd> ad,
                                      std::optional<ads::AdError> error) {
    if (!adLoading_ || load != loadInFlight_) {
        // A repeated or forgotten load: its ad is ours all the same, and unwanted.
        if (ad) DestroyQuietly(*ad);
        return;
    }
    adLoading_ = false;
    loadInFlight_ = 0;
    if (!ad || error) {
        if (ad) DestroyQuietly(*ad);
        ++retryCount_;
        // A failure loads again at once until the count reaches the limit: with a limit of 3, the
        // first two failures load again and the third stops. A successful load, StartManager,
        // ShowAd or ResetRetryCount starts the count over.
        if (retryCount_ < AdmobStatic::rewardedAdRetryCount) LoadAd();
        return;
    }
    DropHeldAd();
    // The callbacks capture the load's number rather than the ad, so they neither keep the ad
    // alive nor touch it after it has been replaced.
    ad->SetFullScreenEvents({
        .opened = ads::WhileAlive(*this, [](AdmobRewardedAdManager&) { Log("OnAdFullScreenContentOpened"); }),
        .closed = ads::WhileAlive(*this, [load](AdmobRewardedAdManager& self) { self.OnClosed(load); }),
        .failedToShow = ads::WhileAlive(
            *this, [load](AdmobRewardedAdManager& self, const ads::AdError&) { self.OnFailedToShow(load); }),
    });
    rewardedAd_ = std::move(ad);
    heldAd_ = load;
    retryCount_ = 0;
    onAdLoaded.Invoke();
}

void AdmobRewardedAdManager::OnClosed(std::uint64_t ad) {
    Log("OnAdFullScreenContentClosed");
    if (ad != shownAd_) return;
    if (shown_ == Shown::OnScreen) {
        retryCount_ = 0;
        // Forgetting the load in flight first is what lets LoadAd go ahead. A late answer to the
        // forgotten load then fails the number check in OnLoaded, and its ad is destroyed.
        ReinitializeOnAdClose();
        if (autoLoadAd) LoadAd();
        shown_ = Shown::ClosedAwaitingReward;
        rewardWaitLeft_ = kRewardAfterCloseWait;
    } else if (shown_ == Shown::Ended && heldAd_ == ad) {
        // Rewarded without loading anew: the watched ad is done with.
        retryCount_ = 0;
        DropHeldAd();
    }
}

void AdmobRewardedAdManager::OnFailedToShow(std::uint64_t ad) {
    Log("OnAdFullScreenContentFailed");
    if (ad != shownAd_ || shown_ != Shown::OnScreen) return;
    // Ended is set before the event, so a handler that calls ShowAd can put a new ad on screen
    // without its state being overwritten afterwards.
    shown_ = Shown::Ended;
    onShowAdCalledButAdNotLoaded.Invoke();
    LoadAd();
}

// The reward may come before or after the close, and both orders end in onRewardReceived. Once the
// state is Ended, a repeated reward for the same ad does nothing.
void AdmobRewardedAdManager::OnEarnedReward(std::uint64_t ad) {
    if (ad != shownAd_) return;
    if (shown_ == Shown::OnScreen) {
        shown_ = Shown::Ended;
        if (autoLoadAd) LoadAd();
        onRewardReceived.Invoke();
    } else if (shown_ == Shown::ClosedAwaitingReward) {
        // The close has already loaded the next ad.
        shown_ = Shown::Ended;
        onRewardReceived.Invoke();
    }
}

void AdmobRewardedAdManager::ReportIncomplete() {
    shown_ = Shown::Ended;
    onAdIncomplete.Invoke();
}

void AdmobRewardedAdManager::DropHeldAd() {
    // Destroys the ad explicitly before letting go of the pointer, since resetting a shared
    // pointer frees nothing while another owner remains.
    if (rewardedAd_) DestroyQuietly(*rewardedAd_);
    rewardedAd_.reset();
    heldAd_ = 0;
}

}  // namespace game
