/*
 * Plays the part of an ad SDK from a policy and a clock that Advance moves. Every callback goes
 * through Schedule, which files it by due time; once due it is posted to the main-thread queue, by
 * a worker thread or inline depending on MICROWAVE_ADS_WORKER. The mutex covers the clock and the
 * schedule; ads, banners, consent and random draws are touched without it, by calls and by posted
 * tasks. Ads, banners and forms reach the network through a shared handle that the destructor
 * clears, so they may outlive it.
 */
#include "platform/ads/OfflineAdNetwork.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace ads {

namespace {

const AdError kNoFill{3, "no fill"};
const AdError kNoAdUnit{1, "no ad unit id"};
const AdError kNotReady{2, "the ad is not ready to show"};
const AdError kShowFailed{4, "the ad failed to show"};
const AdError kConsentUpdateFailed{5, "the consent information could not be updated"};
const AdError kFormFailed{6, "the consent form failed"};
const AdError kFormUsed{7, "the consent form was already shown"};
const AdError kScreenTaken{8, "another ad or form is on screen"};

const Reward kHouseReward{"house", 1};

using NetworkHandle = std::shared_ptr<OfflineAdNetwork*>;

// The handle is a shared pointer to a plain pointer, which the network's destructor sets to null.
// An ad still held after that throws here instead of following a dead pointer.
OfflineAdNetwork& Reach(const NetworkHandle& network) {
    if (*network == nullptr) throw AdSdkFailure("the ad network is gone");
    return **network;
}

}  // namespace

// What rewarded and interstitial house ads share: when they loaded and whether they may still show.
class OfflineAdNetwork::HouseAd {
public:
    explicit HouseAd(NetworkHandle network) : network_(std::move(network)) {}

    void MarkLoaded(std::shared_ptr<const HouseAdCreative> shows) {
        loadedAt_ = Reach(network_).Now();
        creative = std::move(shows);
    }
    // Throws for a destroyed ad but returns false for a shown or expired one. The age must be
    // strictly below the expiry: loaded at 10 with an expiry of 60, the ad is showable at 69.9 and
    // no longer at 70.
    bool Showable() {
        OfflineAdNetwork& network = Reach(network_);
        if (destroyed_) throw AdSdkFailure("the ad was destroyed");
        if (shown_ || !loadedAt_) return false;
        return !network.policy_.expiry || network.Now() - *loadedAt_ < *network.policy_.expiry;
    }
    void Release() {
        Reach(network_);  // an ad whose network is gone went bad: it throws
        destroyed_ = true;
    }
    void Present(FullScreenKind kind, std::function<void()> onEarned) {
        OfflineAdNetwork& network = Reach(network_);
        network.ShowFullScreen(*this, kind, events, std::move(onEarned));
    }
    void MarkShown() { shown_ = true; }
    bool Destroyed() const { return destroyed_; }

    FullScreenEvents events;
    std::shared_ptr<const HouseAdCreative> creative;

private:
    NetworkHandle network_;
    std::optional<double> loadedAt_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// A full-screen house ad as the game holds it (Interface: RewardedAd or InterstitialAd); each kind adds
// only its Show.
template <class Interface>
class OfflineAdNetwork::HouseFullScreenAd : public Interface {
public:
    explicit HouseFullScreenAd(NetworkHandle network) : ad(std::move(network)) {}
    void SetFullScreenEvents(FullScreenEvents events) override { ad.events = std::move(events); }
    bool CanShow() override { return ad.Showable(); }
    void Destroy() override { ad.Release(); }
    HouseAd ad;
};

class OfflineAdNetwork::HouseRewardedAd final : public HouseFullScreenAd<RewardedAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show(std::function<void(const Reward&)> onEarnedReward) override {
        ad.Present(FullScreenKind::Rewarded, [onEarnedReward = std::move(onEarnedReward)] {
            if (onEarnedReward) onEarnedReward(kHouseReward);
        });
    }
};

class OfflineAdNetwork::HouseInterstitialAd final : public HouseFullScreenAd<InterstitialAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show() override { ad.Present(FullScreenKind::Interstitial, nullptr); }
};

// Has to be owned by a shared_ptr, as CreateTopBanner makes it, because Load calls
// shared_from_this.
class OfflineAdNetwork::HouseBanner final : public BannerAd, public std::enable_shared_from_this<HouseBanner> {
public:
    explicit HouseBanner(NetworkHandle network) : network_(std::move(network)) {}

    void SetEvents(BannerEvents events) override { events_ = std::move(events); }
    void Load(const AdRequest&) override {
        OfflineAdNetwork& network = Reach(network_);
        // Fill and creative are decided at the call, so scripted fills follow the order of
        // requests. The task keeps the banner alive and uses the handlers set at the time of Load;
        // a banner destroyed meanwhile reports nothing.
        const bool filled = network.Draw(network.policy_.bannerFill, network.nextBannerFill_);
        const std::shared_ptr<const HouseAdCreative> shows = filled ? network.PickCreative() : nullptr;
        network.Schedule(network.policy_.latency, [banner = shared_from_this(), filled, shows, events = events_] {
            if (banner->destroyed_) return;
            if (filled) {
                banner->creative = shows;
                banner->loaded_ = true;
                banner->hidden_ = false;
                if (events.loaded) events.loaded();
            } else if (events.failedToLoad) {
                events.failedToLoad(kNoFill);
            }
        });
    }
    void Hide() override { hidden_ = true; }
    void Destroy() override {
        Reach(network_);
        destroyed_ = true;
    }
    bool Showing() const { return loaded_ && !hidden_ && !destroyed_; }

    std::shared_ptr<const HouseAdCreative> creative;

private:
    NetworkHandle network_;
    BannerEvents events_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

class OfflineAdNetwork::HouseConsentForm final : public ConsentForm {
public:
    explicit HouseConsentForm(NetworkHandle network) : network_(std::move(network)) {}
    void Show(ErrorOrNone onDismissed) override {
        OfflineAdNetwork& network = Reach(network_);
        // A second Show gets an error even while the first is still open. The error is scheduled
        // too, as no callback may run inside the call that causes it.
        if (shown_) {
            network.Schedule(0.0, [onDismissed = std::move(onDismissed)] {
                if (onDismissed) onDismissed(kFormUsed);
            });
            return;
        }
        shown_ = true;
        network.AnswerForm(std::move(onDismissed));
    }

private:
    NetworkHandle network_;
    bool shown_ = false;
};

OfflineAdNetwork::OfflineAdNetwork(AdPolicy policy, engine::MainThreadQueue& mainThread,
                                   std::filesystem::path consentFile)
    : policy_(std::move(policy)),
      mainThread_(mainThread),
      consentMemory_(std::move(consentFile)),
      random_(policy_.seed),
      self_(std::make_shared<OfflineAdNetwork*>(this)) {
    std::string problem;
    // With nothing remembered the status is Unknown, so under the Auto rule ads may not be
    // requested until an update changes it.
    consentStatus_ = consentMemory_.Load(problem).value_or(ConsentStatus::Unknown);
    if (!problem.empty()) engine::Service<engine::Log>::Get().Write("Ads: " + problem);
#if MICROWAVE_ADS_WORKER
    worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

// Setting stopping_ under the lock keeps the worker from missing it between testing its condition
// and going to sleep. The handle is cleared after the join; from then on, tasks already in the
// main-thread queue find null and do nothing.
OfflineAdNetwork::~OfflineAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
#if MICROWAVE_ADS_WORKER
    worker_.join();
#endif
    *self_ = nullptr;
}

void OfflineAdNetwork::Advance(double seconds) {
    std::unique_lock lock(mutex_);
    now_ += std::max(seconds, 0.0);
    // Most frames bring nothing due: the worker is woken only when there is something to hand over.
    if (!AnswerDue()) return;
    HandOverDue(lock);
}

// Call with mutex_ held. With a worker, the wait releases the mutex so the worker can take it and
// post; without one, this thread posts the tasks itself. Tasks are only queued here, not run.
void OfflineAdNetwork::HandOverDue(std::unique_lock<std::mutex>& lock) {
#if MICROWAVE_ADS_WORKER
    wake_.notify_all();
    // Waits for the worker's hand-off, so what falls due now reaches the game at the next frame's
    // drain however busy the machine is: runs with a fixed frame time stay repeatable.
    posted_.wait(lock, [this] { return stopping_ || !AnswerDue(); });
#else
    (void)lock;
    PostDue();
#endif
}

void OfflineAdNetwork::PostDue() {
    // Posting takes only the queue's own lock, never ours, so holding ours keeps the order.
    while (AnswerDue()) {
        mainThread_.Post(std::move(due_.begin()->second));
        due_.erase(due_.begin());
    }
}

bool OfflineAdNetwork::AnswerDue() const { return !due_.empty() && due_.begin()->first.first <= now_; }

// Takes the lock, so code that already holds mutex_ must read now_ directly: one thread cannot
// lock a std::mutex twice.
double OfflineAdNetwork::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::shared_ptr<const OfflineAdNetwork::HouseBanner> OfflineAdNetwork::ShowingBanner() const {
    for (const std::weak_ptr<HouseBanner>& banner : banners_) {
        if (std::shared_ptr<HouseBanner> alive = banner.lock(); alive && alive->Showing()) return alive;
    }
    return nullptr;
}

std::shared_ptr<const HouseAdCreative> OfflineAdNetwork::TopBannerCreative() const {
    const std::shared_ptr<const HouseBanner> banner = ShowingBanner();
    return banner != nullptr ? banner->creative : nullptr;
}

// Loaded ads share ownership of their creative, so replacing the list leaves them intact.
// lastCreative_ is an index into the old list and has to go with it.
void OfflineAdNetwork::ServeHouseAds(HouseAds creatives) {
    creatives_.clear();
    for (HouseAdCreative& creative : creatives) {
        creatives_.push_back(std::make_shared<const HouseAdCreative>(std::move(creative)));
    }
    lastCreative_.reset();
}

std::shared_ptr<const HouseAdCreative> OfflineAdNetwork::PickCreative() {
    if (creatives_.empty()) return nullptr;
    // The engine's output, not a distribution's, so a seed picks the same ads on every standard library.
    std::size_t pick = static_cast<std::size_t>(random_()) % creatives_.size();
    if (lastCreative_ && creatives_.size() > 1) {
        // Steps 1 to size - 1 places on from the last pick, wrapping round, so it cannot land
        // there again. With 3 creatives and a last pick of 2, a remainder of 0 gives (2 + 1 + 0) %
        // 3 = 0 and a remainder of 1 gives 1.
        pick = (*lastCreative_ + 1 + static_cast<std::size_t>(random_()) % (creatives_.size() - 1)) % creatives_.size();
    }
    lastCreative_ = pick;
    return creatives_[pick];
}

// Call without holding mutex_, which is taken here. At time 2.0 a delay of 0.4 makes the task due
// at 2.4. The wrapper tests the handle when the task runs, which is why tasks may capture this.
// Even with no delay the task runs later, when the queue is drained.
void OfflineAdNetwork::Schedule(double delay, std::function<void()> task) {
    // Answers still queued when the network is gone are dropped.
    auto guarded = [network = self_, task = std::move(task)] {
        if (*network != nullptr) task();
    };
    std::unique_lock lock(mutex_);
    due_.emplace(std::pair(now_ + std::max(delay, 0.0), nextOrder_++), std::move(guarded));
    // An answer due at once is posted before this returns, as in Advance.
    HandOverDue(lock);
}

void OfflineAdNetwork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || AnswerDue(); });
        if (stopping_) return;
        PostDue();
        posted_.notify_all();
    }
}

// A script wins over the probability. next counts draws and wraps by remainder: "yn" gives yes,
// no, yes. Certain chances take no random number, so they do not shift the later picks of
// creatives, which use the same generator.
bool OfflineAdNetwork::Draw(const Chance& chance, std::size_t& next) {
    if (!chance.sequence.empty()) {
        const bool yes = chance.sequence[next % chance.sequence.size()] == 'y';
        ++next;
        return yes;
    }
    if (chance.probability >= 1.0) return true;
    if (chance.probability <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < chance.probability;
}

void OfflineAdNetwork::Initialize(std::function<void()> onComplete) {
    Schedule(policy_.latency, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void OfflineAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest&, LoadedRewarded onLoaded) {
    LoadFullScreen<HouseRewardedAd>(rewarded_, adUnitId, std::move(onLoaded));
}

void OfflineAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&, LoadedInterstitial onLoaded) {
    LoadFullScreen<HouseInterstitialAd>(interstitial_, adUnitId, std::move(onLoaded));
}

template <class HouseKind, class Loaded>
void OfflineAdNetwork::LoadFullScreen(FullScreenSlot& slot, const std::string& adUnitId, Loaded onLoaded) {
    // slot.fill points at the policy's chance for this kind of ad, and nextFill keeps the slot's
    // place in its script. An empty ad unit id is tested first, so it uses up no draw.
    const bool filled = !adUnitId.empty() && Draw(policy_.*slot.fill, slot.nextFill);
    const AdError error = adUnitId.empty() ? kNoAdUnit : kNoFill;
    const std::shared_ptr<const HouseAdCreative> shows = filled ? PickCreative() : nullptr;
    Schedule(policy_.latency, [network = self_, filled, error, shows, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!filled) return onLoaded(nullptr, error);
        auto ad = std::make_shared<HouseKind>(network);
        ad->ad.MarkLoaded(shows);
        onLoaded(std::move(ad), std::nullopt);
    });
}

std::shared_ptr<BannerAd> OfflineAdNetwork::CreateTopBanner(const std::string&) {
    auto banner = std::make_shared<HouseBanner>(self_);
    std::erase_if(banners_, [](const std::weak_ptr<HouseBanner>& old) { return old.expired(); });
    banners_.push_back(banner);
    return banner;
}

void OfflineAdNetwork::ShowFullScreen(HouseAd& ad, FullScreenKind kind, const FullScreenEvents& events,
                                      std::function<void()> onEarned) {
    // Destroyed is tested first because Showable throws for a destroyed ad; here that becomes a
    // failedToShow callback.
    const bool ready = !ad.Destroyed() && ad.Showable();
    if (ready) ad.MarkShown();  // used up even when it then fails to show
    const bool screenTaken = adOnScreen_ || formOnScreen_;
    // The order matters: showFailure is drawn only when the ad is ready and the screen free, so a
    // show refused for those reasons does not use up a place in its script.
    if (!ready || screenTaken || Draw(policy_.showFailure, nextShowFailure_)) {
        const AdError error = !ready ? kNotReady : screenTaken ? kScreenTaken : kShowFailed;
        Schedule(0.0, [failedToShow = events.failedToShow, error] {
            if (failedToShow) failedToShow(error);
        });
        return;
    }
    ++fullScreenShowing_;
    if (ad.creative) engine::Service<engine::Log>::Get().Write("Ads: showing house ad \"" + ad.creative->id + "\"");
    Schedule(0.0, [opened = events.opened] {
        if (opened) opened();
    });

    // The handler is copied, so replacing the handlers or destroying the ad after Show does not
    // change how this showing ends.
    auto close = [this, closed = events.closed] {
        // The ad leaves the screen before the game hears of it, so the game may take input back.
        --fullScreenShowing_;
        if (closed) closed();
    };
    if (policy_.playerIsViewer) {
        adOnScreen_ = WaitingAd{kind, Now(), ad.creative, std::move(onEarned), std::move(close)};
        return;
    }
    // The ad ends at the earlier of the viewer's close and its length. With a length of 5, closing
    // at 3 ends it at 3 with no reward; closing at 8, or no close set, ends it at 5 with the
    // reward.
    const double end = std::min(policy_.viewerClosesAt.value_or(policy_.adLength), policy_.adLength);
    const bool earned = !policy_.viewerClosesAt || *policy_.viewerClosesAt >= policy_.adLength;
    EndFullScreen(earned ? std::move(onEarned) : nullptr, std::move(close), end);
}

// Both tasks get the same delay, so they run in the order they are scheduled here.
// rewardBeforeClose picks one of the two reward lines, so onEarned is moved at most once.
void OfflineAdNetwork::EndFullScreen(std::function<void()> onEarned, std::function<void()> closed, double delay) {
    if (onEarned && policy_.rewardBeforeClose) Schedule(delay, std::move(onEarned));
    Schedule(delay, std::move(closed));
    if (onEarned && !policy_.rewardBeforeClose) Schedule(delay, std::move(onEarned));
}

// Gives the seconds left until a close earns the reward: shown at 10 with a length of 5, it is 3
// at time 12 and 0 from 15 on. An ad closed by the policy never fills adOnScreen_, so it is not
// reported.
std::optional<OfflineAdNetwork::ShownAd> OfflineAdNetwork::AdWaitingForClose() const {
    if (!adOnScreen_) return std::nullopt;
    return ShownAd{adOnScreen_->kind, std::max(policy_.adLength - (Now() - adOnScreen_->shownAt), 0.0),
                   adOnScreen_->creative};
}

void OfflineAdNetwork::CloseShownAd() {
    if (!adOnScreen_) return;
    WaitingAd ad = std::move(*adOnScreen_);
    // A moved-from optional still holds a value, so without the reset the screen would stay taken.
    adOnScreen_.reset();
    const bool watched = Now() - ad.shownAt >= policy_.adLength;
    EndFullScreen(watched ? std::move(ad.onEarned) : nullptr, std::move(ad.closed), 0.0);
}

void OfflineAdNetwork::SetConsentStatus(ConsentStatus status) {
    consentStatus_ = status;
    if (engine::Problem problem = consentMemory_.Save(status)) {
        engine::Service<engine::Log>::Get().Write("Ads: " + *problem);
    }
}

bool OfflineAdNetwork::CanRequestAds() const {
    switch (policy_.canRequestAds) {
        case CanRequestAdsRule::Yes:
            return true;
        case CanRequestAdsRule::No:
            return false;
        case CanRequestAdsRule::Auto:
            break;
    }
    return consentStatus_ == ConsentStatus::NotRequired || consentStatus_ == ConsentStatus::Obtained;
}

void OfflineAdNetwork::UpdateConsentInfo(const ConsentRequest&, ErrorOrNone onUpdated) {
    Schedule(policy_.latency, [this, onUpdated = std::move(onUpdated)] {
        if (policy_.consentUpdateFails) {
            if (onUpdated) onUpdated(kConsentUpdateFailed);
            return;
        }
        switch (policy_.region) {
            case ConsentRegion::Required:
                // An answer given in an earlier run still holds.
                if (consentStatus_ != ConsentStatus::Obtained) SetConsentStatus(ConsentStatus::Required);
                break;
            case ConsentRegion::NotRequired:
                SetConsentStatus(ConsentStatus::NotRequired);
                break;
            case ConsentRegion::Unknown:
                SetConsentStatus(ConsentStatus::Unknown);
                break;
        }
        // Called after the status is set, so the handler can read the new one.
        if (onUpdated) onUpdated(std::nullopt);
    });
}

void OfflineAdNetwork::AnswerForm(ErrorOrNone onDismissed) {
    // A form set to fail is not put on screen even when the player is the viewer; it takes the
    // scripted path below and reports its error after the latency.
    if (policy_.playerIsViewer && policy_.formAnswer != FormAnswer::Error) {
        if (formOnScreen_ || adOnScreen_) {
            Schedule(0.0, [onDismissed = std::move(onDismissed)] {
                if (onDismissed) onDismissed(kScreenTaken);
            });
            return;
        }
        // Shown once it has loaded; an empty callback still needs the form on screen.
        Schedule(policy_.latency, [this, onDismissed = std::move(onDismissed)]() mutable {
            formOnScreen_ = onDismissed ? std::move(onDismissed) : [](std::optional<AdError>) {};
        });
        return;
    }
    Schedule(policy_.latency,
             [this, onDismissed = std::move(onDismissed)] { ApplyFormAnswer(policy_.formAnswer, onDismissed); });
}

void OfflineAdNetwork::AnswerShownForm(FormAnswer answer) {
    if (!formOnScreen_) return;
    ErrorOrNone onDismissed = std::move(formOnScreen_);
    // A moved-from std::function is not sure to be empty, and emptiness is what says that no form
    // is up.
    formOnScreen_ = nullptr;
    Schedule(0.0, [this, answer, onDismissed = std::move(onDismissed)] { ApplyFormAnswer(answer, onDismissed); });
}

// Dismissed is not an error: the status stays as it was, so a required form can be asked for
// again. The status is set before onDismissed runs, so the game can query it there.
void OfflineAdNetwork::ApplyFormAnswer(FormAnswer answer, const ErrorOrNone& onDismissed) {
    switch (answer) {
        case FormAnswer::Error:
            if (onDismissed) onDismissed(kFormFailed);
            return;
        case FormAnswer::Obtained:
            // Where no consent is needed the answer changes nothing.
            if (consentStatus_ == ConsentStatus::Required) SetConsentStatus(ConsentStatus::Obtained);
            break;
        case FormAnswer::Dismissed:
            break;
    }
    if (onDismissed) onDismissed(std::nullopt);
}

void OfflineAdNetwork::LoadAndShowConsentFormIfRequired(ErrorOrNone onDismissed) {
    // Unknown also counts as needing no form, so with nothing remembered UpdateConsentInfo has to
    // answer before this can show one.
    if (consentStatus_ != ConsentStatus::Required) {
        Schedule(0.0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    AnswerForm(std::move(onDismissed));
}

// Does not look at the consent status, so the form can be opened again after consent was obtained;
// a new answer then leaves the status alone.
void OfflineAdNetwork::LoadConsentForm(LoadedConsentForm onLoaded) {
    Schedule(policy_.latency,
             [network = self_, fails = policy_.formAnswer == FormAnswer::Error, onLoaded = std::move(onLoaded)] {
                 if (!onLoaded) return;
                 if (fails) return onLoaded(nullptr, kFormFailed);
                 onLoaded(std::make_shared<HouseConsentForm>(network), std::nullopt);
             });
}

}  // namespace ads
