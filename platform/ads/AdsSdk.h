#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ads {

/// Callbacks of every call below arrive later, never inside the call that caused them: the SDK hands
/// them to the engine's main-thread queue, which runs them at the start of a frame. No callback ever
/// runs off the main thread. Bind callbacks to their component with ads::WhileAlive (Bind.h) so a
/// callback whose component is gone by then is dropped instead of run.

/// An error the SDK reports through a callback; the game does not examine its details.
struct AdError {
    int code = 0;
    std::string message;

    friend bool operator==(const AdError&, const AdError&) = default;
};

/// Thrown by the calls documented as throwing: a query or a destroy of an ad that went bad.
class AdSdkFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What an ad load asks for: plain (personalised ads) or with one extra key and value, such as
/// "npa" = "1" for non-personalised ads.
class AdRequest {
public:
    static AdRequest Plain() { return AdRequest(); }
    static AdRequest WithExtra(std::string key, std::string value) {
        AdRequest request;
        request.extra_ = std::pair(std::move(key), std::move(value));
        return request;
    }
    const std::optional<std::pair<std::string, std::string>>& Extra() const { return extra_; }

    friend bool operator==(const AdRequest&, const AdRequest&) = default;

private:
    AdRequest() = default;
    std::optional<std::pair<std::string, std::string>> extra_;
};

/// What a watched rewarded ad grants; the game ignores the type and amount.
struct Reward {
    std::string type;
    int amount = 0;
};

/// Handlers for what a full-screen ad does once shown. Unset handlers are skipped.
struct FullScreenEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
};

/// A loaded full-screen ad. The component that loaded it owns it and destroys it when done.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    /// Replaces the full-screen handlers; set them before Show.
    virtual void SetFullScreenEvents(FullScreenEvents events) = 0;
    /// Whether the ad can be shown now: false once shown, expired or destroyed.
    /// Throws AdSdkFailure when the ad went bad.
    virtual bool CanShow() = 0;
    /// Releases the ad; an ad still on screen stays there until its viewer closes it, and its
    /// close still arrives. Throws AdSdkFailure when the ad went bad.
    virtual void Destroy() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    /// Puts the ad on screen. onEarnedReward runs once if the viewer earns the reward; whether it
    /// comes before or after the close event is the SDK's choice.
    virtual void Show(std::function<void(const Reward&)> onEarnedReward) = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

/// Handlers of a banner's loads. Unset handlers are skipped.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
};

/// An anchored adaptive banner at the top of the screen, shown once loaded.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void SetEvents(BannerEvents events) = 0;
    /// Each load reports through loaded or failedToLoad.
    virtual void Load(const AdRequest& request) = 0;
    virtual void Hide() = 0;
    /// Throws AdSdkFailure when the banner went bad.
    virtual void Destroy() = 0;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

/// What a consent-information update asks; the game never sets debug geography or test devices.
struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
};

/// A consent form that has been loaded and can be shown once.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    /// onDismissed receives an error when the form could not be shown, none when the player
    /// answered or dismissed it.
    virtual void Show(std::function<void(std::optional<AdError>)> onDismissed) = 0;
};

using LoadedRewarded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
using LoadedInterstitial = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using LoadedConsentForm = std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>;
using ErrorOrNone = std::function<void(std::optional<AdError>)>;

/// The advertising SDK and its consent component, as the game uses them. The game reaches the
/// process's SDK through ads::Sdk() (Sdk.h). Call it on the main thread only.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    /// Starts the SDK; onComplete runs once when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;

    /// Loads a rewarded ad; onLoaded receives the ad and no error, or no ad and an error.
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadedRewarded onLoaded) = 0;
    /// Loads an interstitial ad, reported as LoadRewarded reports.
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadedInterstitial onLoaded) = 0;
    /// A banner for the ad unit, anchored at the top of the screen with the screen's width; nothing
    /// shows until it loads.
    virtual std::shared_ptr<BannerAd> CreateTopBanner(const std::string& adUnitId) = 0;

    /// Refreshes the consent information; onUpdated receives an error, or none when the status
    /// below is current.
    virtual void UpdateConsentInfo(const ConsentRequest& request, ErrorOrNone onUpdated) = 0;
    /// The consent status as of the last update, read at the moment of the call.
    virtual ConsentStatus GetConsentStatus() const = 0;
    /// Whether ads may be requested at all, read at the moment of the call.
    virtual bool CanRequestAds() const = 0;
    /// Shows the consent form only when consent is required; onDismissed runs once the form is
    /// gone (or at once in effect when none was needed), with an error if loading or showing failed.
    virtual void LoadAndShowConsentFormIfRequired(ErrorOrNone onDismissed) = 0;
    /// Loads the consent form whether or not consent is required; onLoaded receives a form and no
    /// error, or no form and an error.
    virtual void LoadConsentForm(LoadedConsentForm onLoaded) = 0;
};

}  // namespace ads
