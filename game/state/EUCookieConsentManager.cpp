/*
 * Combines one saved integer with the ad SDK's permission to answer which ads may be loaded. The
 * setters all end in SetConsent, which drops values outside the known range, so nothing here
 * writes an invalid choice. The queries need both the SDK's agreement and the saved choice, so a
 * saved consent alone does not allow ads.
 */
#include "game/state/EUCookieConsentManager.h"

#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "platform/ads/Sdk.h"

namespace game {

std::int32_t EUCookieConsentManager::GetConsent() { return saved::ReadInt(keys::kConsent, NO_CONSENT); }

void EUCookieConsentManager::SetConsent(std::int32_t consent) {
    if (IsConsentValue(consent)) saved::WriteInt(keys::kConsent, consent);
}

bool EUCookieConsentManager::IsConsentValue(std::int32_t value) {
    // The two bounds are enough because the three constants run from 0 to 2 without a gap.
    return value >= NO_CONSENT && value <= CONSENT_PERSONALIZED_ADS;
}

void EUCookieConsentManager::SetNonPersonalizedAdsConsent() { SetConsent(CONSENT_NON_PERSONALIZED_ADS); }

void EUCookieConsentManager::SetPersonalizedAdsConsent() { SetConsent(CONSENT_PERSONALIZED_ADS); }

void EUCookieConsentManager::ClearConsent() { SetConsent(NO_CONSENT); }

bool EUCookieConsentManager::HasConsent() { return ads::Sdk().CanRequestAds() && GetConsent() != NO_CONSENT; }

bool EUCookieConsentManager::HasNonPersonalizedAdsConsent() {
    return ads::Sdk().CanRequestAds() && GetConsent() == CONSENT_NON_PERSONALIZED_ADS;
}

bool EUCookieConsentManager::HasPersonalizaedAdsConsent() {
    return ads::Sdk().CanRequestAds() && GetConsent() == CONSENT_PERSONALIZED_ADS;
}

bool EUCookieConsentManager::CanLoadPersonalizedAds() { return HasPersonalizaedAdsConsent(); }

bool EUCookieConsentManager::CanLoadNonPersonalizedAds() { return HasNonPersonalizedAdsConsent(); }

}  // namespace game
