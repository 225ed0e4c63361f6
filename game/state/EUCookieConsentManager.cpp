#include "game/state/EUCookieConsentManager.h"

#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"

namespace game {

std::int32_t EUCookieConsentManager::GetConsent() { return saved::ReadInt(keys::kConsent, NO_CONSENT); }

void EUCookieConsentManager::SetConsent(std::int32_t consent) {
    if (consent < NO_CONSENT || consent > CONSENT_PERSONALIZED_ADS) return;
    saved::WriteInt(keys::kConsent, consent);
}

void EUCookieConsentManager::SetNonPersonalizedAdsConsent() { SetConsent(CONSENT_NON_PERSONALIZED_ADS); }

void EUCookieConsentManager::SetPersonalizedAdsConsent() { SetConsent(CONSENT_PERSONALIZED_ADS); }

void EUCookieConsentManager::ClearConsent() { SetConsent(NO_CONSENT); }

}  // namespace game
