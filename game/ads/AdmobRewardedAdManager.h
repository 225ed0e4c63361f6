#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace game {

/// Loads, holds and shows one rewarded ad at a time and reports through scene events. It owns the
/// ad it holds: it destroys it before replacing it and when its own object goes.
///
/// A shown ad ends in exactly one of reward, incomplete or failed to show, whatever order and
/// repetition the SDK delivers its callbacks in. A close without a reward waits a moment of real
/// time for a reward that comes after the close, and only then reports incomplete; a new ad shown
/// during that wait drops the report, which would belong to an ad no longer current.
class AdmobRewardedAdManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdmobRewardedAdManager";
    static void Describe(engine::TypeBuilder<AdmobRewardedAdManager>& type);

    /// Real seconds a close waits for a reward delivered after it.
    static constexpr float kRewardAfterCloseWait = 0.5f;

    engine::SceneEvent onStart;
    engine::SceneEvent onRewardReceived;
    engine::SceneEvent onAdLoaded;
    /// A shown ad was closed without its reward.
    engine::SceneEvent onAdIncomplete;
    /// An ad was to be shown but none was ready, or showing it failed.
    engine::SceneEvent onShowAdCalledButAdNotLoaded;
    /// Load a new ad after each reward, each close and at StartManager.
    bool autoLoadAd = true;

    void StartManager();
    void ResetRetryCount();
    /// Whether the held ad can be shown; an unusable one is dropped.
    bool IsRewardedAdLoaded();
    bool IsLoaded();
    /// Replaces the held ad with a new load, unless one is in flight or there is no consent.
    void LoadAd();
    /// Loads as LoadAd does, but keeps an ad that is ready: for callers that only want one at hand,
    /// since a load throws the held ad away.
    void LoadAdIfNoneReady();
    void ShowAd();
    /// Forgets the load in flight and destroys the held ad.
    void ReinitializeOnAdClose();

    /// Consecutive failed loads.
    std::int32_t RetryCount() const { return retryCount_; }
    bool AdLoading() const { return adLoading_; }

protected:
    /// Reports incomplete once a close has waited long enough for its reward.
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// Where the ad last shown stands.
    enum class Shown { None, OnScreen, ClosedAwaitingReward, Ended };

    void OnLoaded(std::uint64_t load, std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error);
    void OnClosed(std::uint64_t ad);
    void OnFailedToShow(std::uint64_t ad);
    void OnEarnedReward(std::uint64_t ad);
    void ReportIncomplete();
    void DropHeldAd();

    std::int32_t retryCount_ = 0;
    bool adLoading_ = false;
    std::shared_ptr<ads::RewardedAd> rewardedAd_;
    // Every load is numbered; its ad keeps the number, so callbacks of stale loads and of ads no
    // longer on screen are told apart from current ones.
    std::uint64_t lastNumber_ = 0;
    std::uint64_t loadInFlight_ = 0;
    std::uint64_t heldAd_ = 0;
    std::uint64_t shownAd_ = 0;
    Shown shown_ = Shown::None;
    float rewardWaitLeft_ = 0.0f;
};

}  // namespace game
