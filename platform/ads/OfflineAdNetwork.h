#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdPolicy.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentMemory.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/MainThreadQueue.h"

// A build without threads (the browser's) has no worker: answers are handed over on the main thread
// as they fall due, which the frame clock decides either way, so the game sees the same answers at
// the same frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define MICROWAVE_ADS_WORKER 0
#else
#define MICROWAVE_ADS_WORKER 1
#endif

namespace ads {

/// The game's own ad network: serves house ads, no vendor code and no network access. Every answer
/// is decided when the call is made (fill, show failure, the viewer), then its own worker thread
/// posts it to the main-thread queue once the policy's latency has passed in network time. The
/// runtime advances network time each frame; the network holds no clock of its own, so tests
/// decide exactly when answers fall due. Main thread only, except the worker.
class OfflineAdNetwork final : public AdsSdk {
public:
    /// consentFile: where the consent answer is remembered (beside the preferences); empty keeps it
    /// for this run only.
    OfflineAdNetwork(AdPolicy policy, engine::MainThreadQueue& mainThread, std::filesystem::path consentFile = {});
    ~OfflineAdNetwork() override;
    OfflineAdNetwork(const OfflineAdNetwork&) = delete;
    OfflineAdNetwork& operator=(const OfflineAdNetwork&) = delete;

    /// The creatives that full-screen ads and banners loaded from now on carry, each picked by the
    /// policy's seeded random source; with none, ads carry no creative.
    void ServeHouseAds(HouseAds creatives);

    /// Moves network time on; answers that fall due are handed to the worker, which has posted them
    /// to the main-thread queue when this returns.
    void Advance(double seconds);
    double Now() const;
    /// A full-screen ad is on screen: from its Show until its close (or failure) reached the game.
    /// The input layer ignores the pointer meanwhile.
    bool FullScreenAdShowing() const { return fullScreenShowing_ > 0; }
    /// A loaded banner that is neither hidden nor destroyed.
    bool TopBannerShowing() const { return ShowingBanner() != nullptr; }
    /// The creative of the showing banner; null when none shows or it carries none.
    std::shared_ptr<const HouseAdCreative> TopBannerCreative() const;

    enum class FullScreenKind { Rewarded, Interstitial };
    struct ShownAd {
        FullScreenKind kind = FullScreenKind::Rewarded;
        /// Until the ad has run its length; a rewarded ad closed before then earns nothing.
        double secondsLeft = 0.0;
        /// What it shows, picked when it loaded; null when the network serves no creatives.
        std::shared_ptr<const HouseAdCreative> creative;
    };
    /// The full-screen ad waiting for the player to close it (policy playerIsViewer only).
    std::optional<ShownAd> AdWaitingForClose() const;
    /// The player closed the ad on screen: its reward (if it ran its length) and its close reach the
    /// game in the policy's order. Nothing happens when no ad waits.
    void CloseShownAd();
    /// A consent form waiting for the player's answer (policy playerIsViewer only).
    bool FormWaitingForAnswer() const { return static_cast<bool>(formOnScreen_); }
    /// The player's answer to the form on screen: Obtained or Dismissed (consent still required);
    /// Error reports the form as failed. Nothing happens when no form waits.
    void AnswerShownForm(FormAnswer answer);

    void Initialize(std::function<void()> onComplete) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadedRewarded onLoaded) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadedInterstitial onLoaded) override;
    std::shared_ptr<BannerAd> CreateTopBanner(const std::string& adUnitId) override;
    void UpdateConsentInfo(const ConsentRequest& request, ErrorOrNone onUpdated) override;
    ConsentStatus GetConsentStatus() const override { return consentStatus_; }
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(ErrorOrNone onDismissed) override;
    void LoadConsentForm(LoadedConsentForm onLoaded) override;

private:
    class HouseAd;
    template <class Interface>
    class HouseFullScreenAd;
    class HouseRewardedAd;
    class HouseInterstitialAd;
    class HouseBanner;
    class HouseConsentForm;

    /// What the network keeps for each kind of full-screen ad: the policy's fill for it and where a
    /// scripted fill has got to.
    struct FullScreenSlot {
        Chance AdPolicy::*fill;
        std::size_t nextFill = 0;
    };
    /// Answers a load from the slot's fill: a new HouseKind ad after the latency, or no fill.
    template <class HouseKind, class Loaded>
    void LoadFullScreen(FullScreenSlot& slot, const std::string& adUnitId, Loaded onLoaded);
    /// The task runs on the main thread after `delay` seconds of network time.
    void Schedule(double delay, std::function<void()> task);
    bool Draw(const Chance& chance, std::size_t& next);
    /// The next creative to serve: never the one served just before, while there are others.
    std::shared_ptr<const HouseAdCreative> PickCreative();
    std::shared_ptr<const HouseBanner> ShowingBanner() const;
    void ShowFullScreen(HouseAd& ad, FullScreenKind kind, const FullScreenEvents& events,
                        std::function<void()> onEarned);
    void AnswerForm(ErrorOrNone onDismissed);
    void ApplyFormAnswer(FormAnswer answer, const ErrorOrNone& onDismissed);
    /// Sends the end of a shown ad: the reward (null when none is earned) and the close.
    void EndFullScreen(std::function<void()> onEarned, std::function<void()> closed, double delay);
    void SetConsentStatus(ConsentStatus status);
    void WorkerLoop();
    /// Hands the answers now due to the main thread's queue before it returns: through the worker,
    /// or at once in a build without threads. Under mutex_.
    void HandOverDue(std::unique_lock<std::mutex>& lock);
    /// Posts the answers now due, in order. Under mutex_.
    void PostDue();
    /// An answer whose time has come is still waiting for the worker. Under mutex_.
    bool AnswerDue() const;

    AdPolicy policy_;
    engine::MainThreadQueue& mainThread_;
    ConsentMemory consentMemory_;

    // Main-thread state.
    std::mt19937 random_;
    FullScreenSlot rewarded_{&AdPolicy::rewardedFill};
    FullScreenSlot interstitial_{&AdPolicy::interstitialFill};
    std::size_t nextBannerFill_ = 0;
    std::size_t nextShowFailure_ = 0;
    std::vector<std::shared_ptr<const HouseAdCreative>> creatives_;
    std::optional<std::size_t> lastCreative_;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    int fullScreenShowing_ = 0;
    std::vector<std::weak_ptr<HouseBanner>> banners_;
    struct WaitingAd {
        FullScreenKind kind;
        double shownAt;
        std::shared_ptr<const HouseAdCreative> creative;
        std::function<void()> onEarned;
        std::function<void()> closed;
    };
    std::optional<WaitingAd> adOnScreen_;
    ErrorOrNone formOnScreen_;
    // Lets tasks still queued after the network is gone find that out.
    std::shared_ptr<OfflineAdNetwork*> self_;

    // Shared with the worker.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable posted_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> due_;
    bool stopping_ = false;
#if MICROWAVE_ADS_WORKER
    std::thread worker_;
#endif
};

}  // namespace ads
