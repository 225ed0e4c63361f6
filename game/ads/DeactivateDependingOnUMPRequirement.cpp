/*
 * Switches its own object off on the first frame, with one flag for each side of the consent
 * requirement.
 */
#include "game/ads/DeactivateDependingOnUMPRequirement.h"

#include "platform/ads/Sdk.h"
#include "platform/engine/GameObject.h"

namespace game {

void DeactivateDependingOnUMPRequirement::Describe(engine::TypeBuilder<DeactivateDependingOnUMPRequirement>& type) {
    type.Field("deactivateIfUMPNotRequired", &DeactivateDependingOnUMPRequirement::deactivateIfUMPNotRequired)
        .Field("deactivateIfUMPRequired", &DeactivateDependingOnUMPRequirement::deactivateIfUMPRequired);
}

void DeactivateDependingOnUMPRequirement::OnFirstFrame() {
    // With the default flags, NotRequired hides the object, while Unknown, Required and Obtained
    // leave it as it is.
    const bool required = ads::Sdk().GetConsentStatus() != ads::ConsentStatus::NotRequired;
    if (required ? deactivateIfUMPRequired : deactivateIfUMPNotRequired) Object().SetActive(false);
}

}  // namespace game
