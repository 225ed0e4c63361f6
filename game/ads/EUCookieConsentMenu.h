#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}
namespace ui {
class Toggle;
}

namespace game {

/// The in-game consent dialog: one toggle for personalised ads.
class EUCookieConsentMenu final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EUCookieConsentMenu";
    static void Describe(engine::TypeBuilder<EUCookieConsentMenu>& type);

    engine::Ref<flowchart::Flowchart> flowchart;
    /// May be unset; then SaveConsent does nothing.
    engine::Ref<ui::Toggle> personalizedAdsToggle;

    /// "ShowMenu" with consent, else "ShowEUCookieConsent".
    void ShowConsentIfHaventOrShowMenu();
    /// Saves personalised ads with the toggle on, non-personalised with it off.
    void SaveConsent();

    engine::Problem Validate() const;
};

/// Presets the toggle on its own object to whether personalised ads are allowed.
class EUCookieConsentPersonalizedAdsToggle final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EUCookieConsentPersonalizedAdsToggle";

protected:
    void OnCreate() override;
};

}  // namespace game
