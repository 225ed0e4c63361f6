#pragma once

#include <cstdint>

namespace game {

/// The player's advertising consent, saved as one plain integer.
class EUCookieConsentManager {
public:
    EUCookieConsentManager() = delete;

    static constexpr std::int32_t NO_CONSENT = 0;
    static constexpr std::int32_t CONSENT_NON_PERSONALIZED_ADS = 1;
    static constexpr std::int32_t CONSENT_PERSONALIZED_ADS = 2;

    /// The saved value as stored, NO_CONSENT when none; not corrected when out of range.
    static std::int32_t GetConsent();
    /// Saves one of the three consent values; any other value is ignored.
    static void SetConsent(std::int32_t consent);
    /// Whether value is one of the three consent values.
    static bool IsConsentValue(std::int32_t value);
    static void SetNonPersonalizedAdsConsent();
    static void SetPersonalizedAdsConsent();
    /// Saves NO_CONSENT (the key stays).
    static void ClearConsent();

    // Each query asks the ad SDK whether ads may be requested at all first, and reads the saved
    // value only when it may.
    /// Any saved value but NO_CONSENT, an out-of-range one included.
    static bool HasConsent();
    static bool HasNonPersonalizedAdsConsent();
    static bool HasPersonalizaedAdsConsent();
    static bool CanLoadPersonalizedAds();
    static bool CanLoadNonPersonalizedAds();
};

}  // namespace game
