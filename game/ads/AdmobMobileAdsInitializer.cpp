/*
 * Starts the ad SDK on a scene's first frame, or reports it ready, choosing by two process-wide
 * flags in AdmobStatic: one for a start under way, one for a finished start.
 */
#include "game/ads/AdmobMobileAdsInitializer.h"

#include "game/ads/AdmobStatic.h"
#include "game/ads/CallOnce.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"

namespace game {

void AdmobMobileAdsInitializer::Describe(engine::TypeBuilder<AdmobMobileAdsInitializer>& type) {
    type.Field("runIfWasntInitialized", &AdmobMobileAdsInitializer::runIfWasntInitialized)
        .Field("runIfAlreadyInitialized", &AdmobMobileAdsInitializer::runIfAlreadyInitialized)
        .Field("alwaysRun", &AdmobMobileAdsInitializer::alwaysRun);
}

void AdmobMobileAdsInitializer::OnFirstFrame() {
    if (AdmobStatic::mobileAdsInitializing) {
        AdmobStatic::mobileAdsInitializing = false;
        return;
    }
    if (AdmobStatic::mobileAdsInitialized) {
        runIfAlreadyInitialized.Invoke();
    } else {
        // Set before Initialize, so a completion that arrives inside the call clears the flag for
        // good.
        AdmobStatic::mobileAdsInitializing = true;
        auto report =
            ads::WhileAlive(*this, [](AdmobMobileAdsInitializer& self) { self.runIfWasntInitialized.Invoke(); });
        // The flags are the process's: they record the completion even when this scene is gone.
        ads::Sdk().Initialize(CallOnce([report]() {
            AdmobStatic::mobileAdsInitialized = true;
            AdmobStatic::mobileAdsInitializing = false;
            report();
        }));
    }
    // Does not wait for Initialize, so on a fresh start it can fire before runIfWasntInitialized.
    alwaysRun.Invoke();
}

}  // namespace game
