#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Shakes the view of the camera on its object for a moment, across the screen, dying away over
/// duration seconds of game time on a fixed pattern, so that runs repeat. Only the view moves
/// (the camera's view offset): the object stays where its movers put it, and nothing that aims
/// from the camera or collides sees the shake.
class CameraShake final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "CameraShake";
    static void Describe(engine::TypeBuilder<CameraShake>& type);

    /// Seconds a shake takes to die away.
    float duration = 0.25f;
    /// The largest offset, in world units, of a shake of strength 1.
    float amplitude = 0.04f;

    /// Starts a shake of that strength (1: amplitude), unless the one going on is still stronger.
    void Shake(float strength);
    /// What is left of the shake going on, 0 when still.
    float Strength() const;

    /// Needs a camera on its object, a duration above 0 and an amplitude not below 0.
    engine::Problem Validate() const;

protected:
    void OnFrame() override;
    /// A disabled shake leaves the view still.
    void OnDisable() override;

private:
    void Place();

    float strength_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace game
