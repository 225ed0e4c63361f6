/*
 * Links the saved ad consent to the menu's flowchart and toggle. One operation chooses the
 * flowchart message by whether consent is saved, and another writes the toggle's state back as one
 * of two kinds of consent. A separate component presets the toggle on its own object from the same
 * saved state.
 */
#include "game/ads/EUCookieConsentMenu.h"

#include "game/state/EUCookieConsentManager.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Toggle.h"

namespace game {

void EUCookieConsentMenu::Describe(engine::TypeBuilder<EUCookieConsentMenu>& type) {
    type.Field("flowchart", &EUCookieConsentMenu::flowchart)
        .Field("personalizedAdsToggle", &EUCookieConsentMenu::personalizedAdsToggle)
        .Operation("ShowConsentIfHaventOrShowMenu", &EUCookieConsentMenu::ShowConsentIfHaventOrShowMenu)
        .Operation("SaveConsent", &EUCookieConsentMenu::SaveConsent)
        .Validation(&EUCookieConsentMenu::Validate);
}

engine::Problem EUCookieConsentMenu::Validate() const {
    if (!flowchart) return std::string("field \"flowchart\": must name the scene's flowchart");
    return std::nullopt;
}

void EUCookieConsentMenu::ShowConsentIfHaventOrShowMenu() {
    if (!flowchart) return;
    flowchart->SendMessage(EUCookieConsentManager::HasConsent() ? "ShowMenu" : "ShowEUCookieConsent");
}

// A toggle that is off still saves a consent, the non-personalised kind; nothing is cleared here.
void EUCookieConsentMenu::SaveConsent() {
    if (!personalizedAdsToggle) return;
    if (personalizedAdsToggle->isOn) {
        EUCookieConsentManager::SetPersonalizedAdsConsent();
    } else {
        EUCookieConsentManager::SetNonPersonalizedAdsConsent();
    }
}

// Without a toggle on the same object this does nothing.
void EUCookieConsentPersonalizedAdsToggle::OnCreate() {
    if (auto* toggle = Object().GetComponent<ui::Toggle>()) {
        toggle->SetIsOn(EUCookieConsentManager::HasPersonalizaedAdsConsent());
    }
}

}  // namespace game
