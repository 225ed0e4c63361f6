/*
 * Registers the seven ad and consent component types with the global registry. A new component of
 * this kind needs its own line here before content files can use it.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdmobMobileAdsInitializer.h"
#include "game/ads/AdmobRewardedAdLoadAd.h"
#include "game/ads/AdmobRewardedAdManager.h"
#include "game/ads/AdmobUMPManager.h"
#include "game/ads/DeactivateDependingOnUMPRequirement.h"
#include "game/ads/EUCookieConsentMenu.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterAdsTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<AdmobMobileAdsInitializer>();
    registry.Register<AdmobRewardedAdManager>();
    // Has no Describe of its own, yet scenes place it, so it must be registered too.
    registry.Register<AdmobRewardedAdLoadAd>();
    registry.Register<AdmobUMPManager>();
    registry.Register<EUCookieConsentMenu>();
    registry.Register<EUCookieConsentPersonalizedAdsToggle>();
    registry.Register<DeactivateDependingOnUMPRequirement>();
}

}  // namespace game
