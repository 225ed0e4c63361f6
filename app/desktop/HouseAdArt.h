#pragma once

#include <vector>

#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace desktop {

/// A house ad's card, drawn from its creative by one set of rules: a gradient in its colours, its
/// backdrop (rays, stripes or bubbles), its product's picture moving as it says, the title, the
/// tagline, a pulsing price tag and the fine print. Built of canvas widgets under a page, which
/// they cover; widgets added to the page later stay above them.
class HouseAdArt {
public:
    /// Builds the card for creative under page, replacing any card built before.
    void Build(engine::World& world, engine::GameObject& page, const ads::HouseAdCreative& creative);
    /// Poses the moving parts for the seconds since the card appeared; nothing without a card.
    void Animate(double seconds);
    /// Forgets the card; its widgets went with their page.
    void Clear();

private:
    // A widget moved about the place it was built at.
    struct Mover {
        engine::GameObject* object = nullptr;
        engine::Vector3 offsetMin;
        engine::Vector3 offsetMax;
    };

    bool built_ = false;
    ads::HouseAdMotion motion_ = ads::HouseAdMotion::Bob;
    engine::Color accent_;
    Mover picture_;
    Mover priceTag_;
    Mover rays_;
    std::vector<Mover> stripes_;
    std::vector<Mover> bubbles_;
};

}  // namespace desktop
