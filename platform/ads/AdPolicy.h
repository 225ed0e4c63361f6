#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Problem.h"

namespace ads {

/// How often something happens: a probability, or a scripted sequence of yes (y) and no (n) that
/// is used in order and starts over when used up.
struct Chance {
    double probability = 1.0;
    std::string sequence;
    friend bool operator==(const Chance&, const Chance&) = default;
};

enum class ConsentRegion { Required, NotRequired, Unknown };
enum class FormAnswer { Obtained, Dismissed, Error };
enum class CanRequestAdsRule { Auto, Yes, No };

/// How the offline ad network behaves. Times are seconds of network time (OfflineAdNetwork::Advance).
struct AdPolicy {
    Chance rewardedFill;
    Chance interstitialFill;
    Chance bannerFill;
    /// From a call to its answer.
    double latency = 0.0;
    Chance showFailure{0.0, ""};
    /// How long a loaded ad stays showable; none: until shown.
    std::optional<double> expiry;
    /// How long a full-screen ad runs before it can be watched to the end.
    double adLength = 5.0;
    /// The viewer closes the ad at this second; none: watches it to the end. Closing before the
    /// end earns nothing.
    std::optional<double> viewerClosesAt;
    /// The person at the screen closes full-screen ads and answers the consent form (through
    /// OfflineAdNetwork::CloseShownAd and AnswerShownForm); viewerClosesAt and formAnswer's
    /// obtained or dismissed are then unused.
    bool playerIsViewer = false;
    /// For a watched rewarded ad: the reward reaches the game before the close, or after it.
    bool rewardBeforeClose = true;
    ConsentRegion region = ConsentRegion::NotRequired;
    FormAnswer formAnswer = FormAnswer::Obtained;
    /// Auto: ads may be requested once consent is obtained or not required.
    CanRequestAdsRule canRequestAds = CanRequestAdsRule::Auto;
    bool consentUpdateFails = false;
    unsigned seed = 1;
    friend bool operator==(const AdPolicy&, const AdPolicy&) = default;
};

/// One key of the policy text: the parser reads it, and --help lists it, from this entry alone.
struct AdPolicyKey {
    std::string name;
    /// The form of its value, as help and errors say it, e.g. "seconds or never".
    std::string value;
    /// What it sets.
    std::string sets;
    /// Sets the policy from the value; false, leaving it as it was, when the value does not fit.
    std::function<bool(std::string_view value, AdPolicy& policy)> read;
};

/// Every key the policy text takes, in the order help lists them.
const std::vector<AdPolicyKey>& AdPolicyKeys();

/// Reads policy text such as "fill=0.8,latency=0.4,viewer=complete" (keys from AdPolicyKeys) over the
/// defaults in policy. Returns a message naming the bad key or value, and leaves policy as it was,
/// on bad policy text.
engine::Problem ParseAdPolicy(std::string_view policyText, AdPolicy& policy);

}  // namespace ads
