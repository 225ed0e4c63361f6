#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace game {

/// Moves its object through the world at a constant velocity, in units per second of game time.
class Move final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Move";
    static void Describe(engine::TypeBuilder<Move>& type);

    float speedX = 0.0f;
    float speedY = 0.0f;
    float speedZ = 0.0f;

protected:
    void OnFrame() override;
};

/// Spins its object about its own axes at constant speeds, in degrees per second of game time,
/// on physics steps.
class Rotate final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Rotate";
    static void Describe(engine::TypeBuilder<Rotate>& type);

    float speedX = 0.0f;
    float speedY = 0.0f;
    float speedZ = 0.0f;

protected:
    void OnPhysicsStep() override;

private:
    // A step's turn, built again only when the speeds change: a coin spins every step.
    engine::Vector3 turnSpeeds_;
    engine::Quaternion turn_ = engine::Quaternion::Identity();
};

}  // namespace game
