#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace testing_support {

/// Every call made to a scripted SDK or its ads, in order, as short lines such as "CanRequestAds",
/// "LoadRewarded rewarded-unit npa=1" or "Destroy rewarded#1".
using AdsCallLog = std::shared_ptr<std::vector<std::string>>;

/// A rewarded or interstitial ad that answers what the test sets and hands back the handlers the
/// game registered, so the test fires them when it likes: late, twice, out of order.
class ScriptedFullScreenAd {
public:
    bool canShow = true;
    bool throwOnCanShow = false;
    bool throwOnDestroy = false;
    int showCount = 0;
    int destroyCount = 0;
    ads::FullScreenEvents events;

    /// Fire the registered handler (skipped when the game registered none).
    void Open();
    void Close();
    void FailToShow(ads::AdError error = {1, "scripted show failure"});

protected:
    ScriptedFullScreenAd(AdsCallLog log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void Record(const std::string& call) const;
    bool QueryCanShow();
    void DestroyAd();

private:
    AdsCallLog log_;
    std::string name_;
};

class ScriptedRewardedAd final : public ads::RewardedAd, public ScriptedFullScreenAd {
public:
    ScriptedRewardedAd(AdsCallLog log, std::string name) : ScriptedFullScreenAd(std::move(log), std::move(name)) {}
    /// The reward callback of the last Show, kept so a test can run it any number of times.
    std::function<void(const ads::Reward&)> onEarnedReward;
    void EarnReward(ads::Reward reward = {"coins", 1});

    void SetFullScreenEvents(ads::FullScreenEvents handlers) override { events = std::move(handlers); }
    bool CanShow() override { return QueryCanShow(); }
    void Destroy() override { DestroyAd(); }
    void Show(std::function<void(const ads::Reward&)> onEarned) override;
};

class ScriptedInterstitialAd final : public ads::InterstitialAd, public ScriptedFullScreenAd {
public:
    ScriptedInterstitialAd(AdsCallLog log, std::string name) : ScriptedFullScreenAd(std::move(log), std::move(name)) {}
    void SetFullScreenEvents(ads::FullScreenEvents handlers) override { events = std::move(handlers); }
    bool CanShow() override { return QueryCanShow(); }
    void Destroy() override { DestroyAd(); }
    void Show() override;
};

class ScriptedBannerAd final : public ads::BannerAd {
public:
    ScriptedBannerAd(AdsCallLog log, std::string unitId) : adUnitId(std::move(unitId)), log_(std::move(log)) {}
    std::string adUnitId;
    std::vector<ads::AdRequest> loads;
    bool hidden = false;
    bool throwOnDestroy = false;
    int destroyCount = 0;
    ads::BannerEvents events;

    void ReportLoaded();
    void ReportFailed(ads::AdError error = {3, "scripted no fill"});

    void SetEvents(ads::BannerEvents handlers) override { events = std::move(handlers); }
    void Load(const ads::AdRequest& request) override;
    void Hide() override;
    void Destroy() override;

private:
    AdsCallLog log_;
};

class ScriptedConsentForm final : public ads::ConsentForm {
public:
    explicit ScriptedConsentForm(AdsCallLog log) : log_(std::move(log)) {}
    std::vector<ads::ErrorOrNone> shows;
    void Show(ads::ErrorOrNone onDismissed) override;

private:
    AdsCallLog log_;
};

/// An SDK double for tests: records every call and keeps every callback, which the test runs itself
/// whenever it says (nothing is delivered on its own). Queries answer the public fields.
class ScriptedAdsSdk final : public ads::AdsSdk {
public:
    struct RewardedLoad {
        std::string adUnitId;
        ads::AdRequest request;
        ads::LoadedRewarded onLoaded;
    };
    struct InterstitialLoad {
        std::string adUnitId;
        ads::AdRequest request;
        ads::LoadedInterstitial onLoaded;
    };
    struct ConsentUpdate {
        ads::ConsentRequest request;
        ads::ErrorOrNone onUpdated;
    };

    AdsCallLog calls = std::make_shared<std::vector<std::string>>();

    std::vector<std::function<void()>> initializations;
    std::vector<RewardedLoad> rewardedLoads;
    std::vector<InterstitialLoad> interstitialLoads;
    std::vector<std::shared_ptr<ScriptedBannerAd>> banners;
    std::vector<ConsentUpdate> consentUpdates;
    std::vector<ads::ErrorOrNone> formsIfRequired;
    std::vector<ads::LoadedConsentForm> formLoads;

    ads::ConsentStatus consentStatus = ads::ConsentStatus::NotRequired;
    bool canRequestAds = true;

    /// Completes the index-th rewarded load with a fresh ad (returned, to script further) or a failure.
    std::shared_ptr<ScriptedRewardedAd> FillRewarded(std::size_t index = 0);
    void FailRewarded(std::size_t index = 0, ads::AdError error = {3, "scripted no fill"});
    std::shared_ptr<ScriptedInterstitialAd> FillInterstitial(std::size_t index = 0);
    void FailInterstitial(std::size_t index = 0, ads::AdError error = {3, "scripted no fill"});
    /// Completes the index-th form load with a fresh form.
    std::shared_ptr<ScriptedConsentForm> GiveForm(std::size_t index = 0);
    /// Whether any recorded call line starts with prefix.
    bool Called(const std::string& prefix) const;

    void Initialize(std::function<void()> onComplete) override;
    void LoadRewarded(const std::string& adUnitId, const ads::AdRequest& request,
                      ads::LoadedRewarded onLoaded) override;
    void LoadInterstitial(const std::string& adUnitId, const ads::AdRequest& request,
                          ads::LoadedInterstitial onLoaded) override;
    std::shared_ptr<ads::BannerAd> CreateTopBanner(const std::string& adUnitId) override;
    void UpdateConsentInfo(const ads::ConsentRequest& request, ads::ErrorOrNone onUpdated) override;
    ads::ConsentStatus GetConsentStatus() const override;
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(ads::ErrorOrNone onDismissed) override;
    void LoadConsentForm(ads::LoadedConsentForm onLoaded) override;

private:
    int adsMade_ = 0;
};

/// Describes a request the way the call log does: "plain" or "key=value".
std::string Describe(const ads::AdRequest& request);

}  // namespace testing_support
