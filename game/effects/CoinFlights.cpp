/*
 * Runs short flights of pictures across the interface and swells the target widget when they land.
 * Launch turns a world point into a screen point and adds an entry to flights_. OnFrame ages the
 * entries, drops lost pictures, destroys the landed ones, moves the rest and then fades the
 * swelling. Launch and OnFrame share Place, which works out a position purely from the start point
 * and the elapsed time, so no position is accumulated between frames.
 */
#include "game/effects/CoinFlights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/effects/EffectChecks.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CoinFlights::Describe(engine::TypeBuilder<CoinFlights>& type) {
    type.Field("counter", &CoinFlights::counter)
        .Field("piece", &CoinFlights::piece)
        .Field("duration", &CoinFlights::duration)
        .Field("maxFlying", &CoinFlights::maxFlying)
        .Field("arc", &CoinFlights::arc)
        .Field("pop", &CoinFlights::pop)
        .Field("popSeconds", &CoinFlights::popSeconds)
        .Validation(&CoinFlights::Validate);
}

engine::Problem CoinFlights::Validate() const {
    if (!counter) return std::string("field \"counter\": must name the widget the coins fly to");
    if (!piece) return std::string("field \"piece\": must name the template of the flying picture");
    // Place moves each picture through this component, so a template without it would never leave
    // its spot.
    if (piece->Root().GetComponent<ui::RectTransform>() == nullptr) {
        return std::string("field \"piece\": its template must be a widget with a RectTransform");
    }
    if (maxFlying < 0) return "field \"maxFlying\": must not be negative, got " + std::to_string(maxFlying);
    // Both values are divisors, in Place and in the fading of the pop, so zero must be refused.
    return checks::First({checks::Positive(duration, "duration"), checks::Positive(popSeconds, "popSeconds")});
}

void CoinFlights::Launch(engine::Vector3 worldPoint) {
    if (!GetWorld().PlayerWatching() || !piece || !counter || Flying() >= maxFlying) return;
    const render::Camera* camera = nullptr;
    GetWorld().ForEachLive<render::Camera>([&camera](const render::Camera& found) {
        // Keeps the first live camera visited and ignores the others.
        if (camera == nullptr) camera = &found;
    });
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    if (camera == nullptr || events == nullptr) return;
    const ui::ScreenSize screen = events->Screen();
    const auto from = camera->WorldToScreen(worldPoint, screen.width, screen.height);
    // With no screen point for the coin there is nowhere to start from, so no picture is made.
    if (!from) return;
    engine::GameObject* picture = GetWorld().Instantiate(*piece, Object());
    if (picture == nullptr) return;
    flights_.push_back({picture, {from->x, from->y, 0.0f}, 0.0f});
    // Placed at once, so that the picture does not wait at the template's own position until the
    // next OnFrame.
    Place(flights_.back());
}

void CoinFlights::OnFrame() {
    const float step = GetWorld().Time().realDeltaTime;
    for (Flight& flight : flights_) {
        flight.elapsed += step;
    }
    // Must run before the landing step, which dereferences each picture to destroy it. A picture
    // removed by the scene also causes no pop.
    std::erase_if(flights_, [](const Flight& flight) { return !flight.picture; });
    // Moves the landed flights to the tail and keeps the others in launch order.
    const auto landed = std::stable_partition(flights_.begin(), flights_.end(),
                                              [this](const Flight& flight) { return flight.elapsed < duration; });
    if (landed != flights_.end()) {
        for (auto at = landed; at != flights_.end(); ++at) {
            GetWorld().Destroy(*at->picture);
        }
        flights_.erase(landed, flights_.end());
        // Restarts the pop instead of adding to it, so several coins landing in one frame give a
        // single pop of normal size.
        popLeft_ = popSeconds;
    }
    for (const Flight& flight : flights_) {
        Place(flight);
    }
    if (popLeft_ > 0.0f) {
        // Stopping at exactly 0 makes the last scale written exactly 1. With the defaults, 0.075 s
        // left gives 1 + 0.25 * 0.5 = 1.125.
        popLeft_ = std::max(popLeft_ - step, 0.0f);
        Pop(1.0f + pop * popLeft_ / popSeconds);
    }
}

void CoinFlights::OnDisable() {
    for (const Flight& flight : flights_) {
        if (flight.picture) GetWorld().Destroy(*flight.picture);
    }
    flights_.clear();
    if (popLeft_ > 0.0f) {
        popLeft_ = 0.0f;
        Pop(1.0f);
    }
}

void CoinFlights::Place(const Flight& flight) const {
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    auto* rect = flight.picture ? flight.picture->GetComponent<ui::RectTransform>() : nullptr;
    if (events == nullptr || rect == nullptr || !counter) return;
    const ui::ScreenSize screen = events->Screen();
    // Read afresh on each call, so flights still reach a counter that moves or a screen that
    // changes size.
    const ui::Rect target = ui::ScreenRect(*counter, screen);
    const engine::Vector3 to{(target.xMin + target.xMax) * 0.5f, (target.yMin + target.yMax) * 0.5f, 0.0f};
    const float t = std::clamp(flight.elapsed / duration, 0.0f, 1.0f);
    // Slow to leave, quick to land, bowing up on the way.
    const float eased = t * t;
    engine::Vector3 centre = ui::AnchorOffsetAt(*flight.picture, flight.from + (to - flight.from) * eased, screen);
    // The bow is added after the conversion to canvas units, and is zero at both ends. At t = 0.5
    // the picture is a quarter of the way along and lifted by the full arc.
    centre.y += arc * std::sin(std::numbers::pi_v<float> * t);
    rect->MoveOffsetCentreTo(centre);
}

void CoinFlights::Pop(float scale) {
    // Sets an absolute scale, so the counter's resting x and y scale is taken to be 1.
    if (counter) counter->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
