#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/desktop/HouseAdArt.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Math.h"
#include "platform/ui/Layout.h"

namespace ads {
class OfflineAdNetwork;
}  // namespace ads

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace desktop {

/// What the ad network has on screen, drawn as an interface of its own above everything else: a
/// full-screen house ad (its creative's card) with its countdown and close control, the consent
/// form's dialog, and the banner as a strip along the top with its creative's line. Full-screen ads
/// and the form take the pointer (the input layer holds it from the game meanwhile); the banner lets
/// it through.
class AdOverlay {
public:
    enum class Control { CloseAd, Personalised, NotNow };

    /// Matches the overlay to what the network shows now; once a frame, before drawing.
    void Sync(engine::World& world, const ads::OfflineAdNetwork& network);
    /// The control a press at position (screen pixels, y up) lands on.
    std::optional<Control> Hit(ui::ScreenSize screen, engine::Vector3 position) const;
    /// The control Esc (or a phone's back key) presses: a full-screen ad's close, the consent
    /// form's "Not now"; none when neither is shown.
    std::optional<Control> EscapeControl() const;
    /// Passes a press on a control to the network as the player's close or answer.
    static void Press(Control control, ads::OfflineAdNetwork& network);

private:
    enum class Shown { Nothing, Rewarded, Interstitial, Form };

    void Rebuild(engine::World& world, Shown shown, bool banner);

    engine::GameObject* root_ = nullptr;
    engine::GameObject* countdown_ = nullptr;
    engine::GameObject* closeLabel_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
    engine::GameObject* personalisedButton_ = nullptr;
    engine::GameObject* notNowButton_ = nullptr;
    Shown shown_ = Shown::Nothing;
    bool banner_ = false;
    std::shared_ptr<const ads::HouseAdCreative> creative_;
    std::shared_ptr<const ads::HouseAdCreative> bannerCreative_;
    HouseAdArt art_;
    double shownSince_ = 0.0;
};

}  // namespace desktop
