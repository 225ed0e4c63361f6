/*
 * Runs two consent flows against the ad SDK. Both first update the consent information, save the
 * resulting status, and then turn to the form. The automatic flow ends in ContinueToMenu on
 * success and on error alike, while the one the user asked for ends in its error or its finish
 * event. The steps are chained callbacks, each wrapped in CallOnce so that a repeated delivery
 * cannot run the rest of a flow twice.
 */
#include "game/ads/AdmobUMPManager.h"

#include "game/ads/CallOnce.h"
#include "game/state/EUCookieConsentManager.h"
#include "platform/ads/Bind.h"
#include "platform/ads/Sdk.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

void AdmobUMPManager::Describe(engine::TypeBuilder<AdmobUMPManager>& type) {
    type.Field("flowchart", &AdmobUMPManager::flowchart)
        .Field("onErrorForUserRequestedShow", &AdmobUMPManager::onErrorForUserRequestedShow)
        .Field("onFinishForUserRequestedShow", &AdmobUMPManager::onFinishForUserRequestedShow)
        .Field("onFinishForShowIfNeeded", &AdmobUMPManager::onFinishForShowIfNeeded)
        .Operation("ShowConsentIfHaventOrShowMenu", &AdmobUMPManager::ShowConsentIfHaventOrShowMenu)
        .Operation("ShowConsentRequestedByUser", &AdmobUMPManager::ShowConsentRequestedByUser)
        .Validation(&AdmobUMPManager::Validate);
}

engine::Problem AdmobUMPManager::Validate() const {
    if (!flowchart) return std::string("field \"flowchart\": must name the scene's flowchart");
    return std::nullopt;
}

void AdmobUMPManager::ShowConsentIfHaventOrShowMenu() {
    ads::Sdk().UpdateConsentInfo(
        GetConsentRequest(),
        CallOnce(ads::WhileAlive(*this, [](AdmobUMPManager& self, std::optional<ads::AdError> error) {
            // A failed update leaves the saved consent as it was and still opens the menu, so an
            // SDK error does not hold the player here.
            if (error) {
                self.ContinueToMenu();
                return;
            }
            // Saved before the form is requested, so the updated status is kept even if the form
            // then fails.
            UpdateEUCookieConsentManager();
            ads::Sdk().LoadAndShowConsentFormIfRequired(
                CallOnce(ads::WhileAlive(self, [](AdmobUMPManager& again, std::optional<ads::AdError> dismissal) {
                    // On a form error the consent saved before the form stands; the menu follows
                    // either way.
                    if (!dismissal) UpdateEUCookieConsentManager();
                    again.ContinueToMenu();
                })));
        })));
}

void AdmobUMPManager::ShowConsentRequestedByUser() {
    ads::Sdk().UpdateConsentInfo(
        GetConsentRequest(),
        CallOnce(ads::WhileAlive(*this, [](AdmobUMPManager& self, std::optional<ads::AdError> error) {
            if (error) {
                self.onErrorForUserRequestedShow.Invoke();
                return;
            }
            UpdateEUCookieConsentManager();
            ads::Sdk().LoadConsentForm(
                CallOnce(ads::WhileAlive(self, [](AdmobUMPManager& again, std::shared_ptr<ads::ConsentForm> form,
                                                  std::optional<ads::AdError> loadError) {
                    // A missing form counts as a failure even without an error, because
                    // ShowLoadedForm dereferences it unchecked.
                    if (!form || loadError) {
                        again.onErrorForUserRequestedShow.Invoke();
                        return;
                    }
                    again.ShowLoadedForm(std::move(form));
                })));
        })));
}

// Needs a non-null form. The member keeps a share of it after this method returns, since the
// dismissal arrives through a callback.
void AdmobUMPManager::ShowLoadedForm(std::shared_ptr<ads::ConsentForm> form) {
    formOnScreen_ = form;
    form->Show(CallOnce(ads::WhileAlive(*this, [](AdmobUMPManager& self, std::optional<ads::AdError> error) {
        // Let go before the events fire: a listener that starts the flow again could store a new
        // form here, which a later reset would drop.
        self.formOnScreen_.reset();
        if (error) {
            self.onErrorForUserRequestedShow.Invoke();
            return;
        }
        UpdateEUCookieConsentManager();
        self.onFinishForUserRequestedShow.Invoke();
    })));
}

ads::ConsentRequest AdmobUMPManager::GetConsentRequest() {
    return ads::ConsentRequest{.tagForUnderAgeOfConsent = false};
}

void AdmobUMPManager::UpdateEUCookieConsentManager() {
    switch (ads::Sdk().GetConsentStatus()) {
        case ads::ConsentStatus::NotRequired:
        case ads::ConsentStatus::Obtained:
            EUCookieConsentManager::SetPersonalizedAdsConsent();
            break;
        // Unknown is handled like Required: consent saved earlier is cleared, not kept.
        case ads::ConsentStatus::Unknown:
        case ads::ConsentStatus::Required:
            EUCookieConsentManager::ClearConsent();
            break;
    }
}

// Listeners of the event run before the flowchart gets its message; without a flowchart only the
// event fires.
void AdmobUMPManager::ContinueToMenu() {
    onFinishForShowIfNeeded.Invoke();
    if (flowchart) flowchart->SendMessage("ShowMenu");
}

}  // namespace game
