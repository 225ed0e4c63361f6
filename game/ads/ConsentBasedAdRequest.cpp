/*
 * Turns the saved consent into an ad request; personalised consent is tested first and wins if
 * both tests pass.
 */
#include "game/ads/ConsentBasedAdRequest.h"

#include "game/state/EUCookieConsentManager.h"

namespace game {

std::optional<ads::AdRequest> ConsentBasedAdRequest() {
    if (EUCookieConsentManager::CanLoadPersonalizedAds()) return ads::AdRequest::Plain();
    if (EUCookieConsentManager::CanLoadNonPersonalizedAds()) return ads::AdRequest::WithExtra("npa", "1");
    return std::nullopt;
}

}  // namespace game
