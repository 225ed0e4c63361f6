#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

/// Flies a picture of each counted coin from where the coin shows on the screen to the coin counter
/// of the interface, over duration seconds of real time; the counter pops as each one lands. The
/// pictures are copies of piece (a widget anchored at a point) made under this object, which must
/// sit in a canvas. Only a watching player sees them: with nobody watching (headless runs, the
/// bots) nothing flies, and nothing here counts or pays.
class CoinFlights final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "CoinFlights";
    static void Describe(engine::TypeBuilder<CoinFlights>& type);

    /// The widget the coins fly to.
    engine::Ref<engine::GameObject> counter;
    /// The flying picture: a widget with its own rectangle, anchored at one point.
    engine::TemplateRef piece;
    float duration = 0.55f;
    /// Most coins in the air at once; a coin counted beyond it does not fly.
    int maxFlying = 16;
    /// How far, in canvas units, a flight bows up on its way.
    float arc = 120.0f;
    /// How much larger the counter shows as a coin lands, dying away over popSeconds.
    float pop = 0.25f;
    float popSeconds = 0.15f;

    /// A coin was counted at that world point: flies its picture from where the scene's camera
    /// shows it.
    void Launch(engine::Vector3 worldPoint);
    /// Pictures in the air.
    int Flying() const { return static_cast<int>(flights_.size()); }

    engine::Problem Validate() const;

protected:
    void OnFrame() override;
    /// Flights end with the object: their pictures go, and the counter shows at its own size.
    void OnDisable() override;

private:
    struct Flight {
        engine::Ref<engine::GameObject> picture;  // reads null should the scene take it first
        engine::Vector3 from;                     // screen pixels
        float elapsed = 0.0f;
    };

    void Place(const Flight& flight) const;
    void Pop(float scale);

    std::vector<Flight> flights_;
    float popLeft_ = 0.0f;
};

}  // namespace game
