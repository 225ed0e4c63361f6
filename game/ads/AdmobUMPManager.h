#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace flowchart {
class Flowchart;
}

namespace game {

/// The main menu's two consent flows through the SDK's consent form; each saves the SDK's answer.
class AdmobUMPManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdmobUMPManager";
    static void Describe(engine::TypeBuilder<AdmobUMPManager>& type);

    /// Receives "ShowMenu" when the automatic flow ends.
    engine::Ref<flowchart::Flowchart> flowchart;
    engine::SceneEvent onErrorForUserRequestedShow;
    engine::SceneEvent onFinishForUserRequestedShow;
    /// Just before "ShowMenu", however the automatic flow ended.
    engine::SceneEvent onFinishForShowIfNeeded;

    /// Shows the form only if the SDK says consent is required, then lets the menu show.
    void ShowConsentIfHaventOrShowMenu();
    /// Always loads and shows the form; never shows the menu.
    void ShowConsentRequestedByUser();

    /// Saves the SDK's current status: consent not needed or obtained counts as personalised ads.
    static void UpdateEUCookieConsentManager();

    engine::Problem Validate() const;

private:
    static ads::ConsentRequest GetConsentRequest();
    void ContinueToMenu();
    void ShowLoadedForm(std::shared_ptr<ads::ConsentForm> form);

    // The form on screen, kept until its dismissal arrives.
    std::shared_ptr<ads::ConsentForm> formOnScreen_;
};

}  // namespace game
