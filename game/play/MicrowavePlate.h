#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// The turntable: turns its object about its own vertical axis while enabled (the play controller
/// switches it with the oven), rotationSpeed × 50 degrees per second of game time.
class MicrowavePlate final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MicrowavePlate";
    static void Describe(engine::TypeBuilder<MicrowavePlate>& type);

    float rotationSpeed = 5.0f;

protected:
    void OnPhysicsStep() override;
};

/// Lets its object ride on the turntable: while a collider tagged "MicrowavePlate" stays in the
/// object's trigger volume the object hangs under that collider's parent (the turning plate), and
/// when it leaves the object goes back to the scene root; world placement is kept both ways.
class SpinOnMicrowavePlate final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SpinOnMicrowavePlate";
    static constexpr std::string_view kPlateTag = "MicrowavePlate";

protected:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
