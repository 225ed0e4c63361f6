#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}
namespace physics {
class Collider;
class RigidBody;
}  // namespace physics

namespace game {

/// One object the broken oven creates: a copy of the template at the world position and orientation
/// of the `at` object. Authored as its own component so the oven can list several.
class ObjectToInstantiate final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ObjectToInstantiate";
    static void Describe(engine::TypeBuilder<ObjectToInstantiate>& type);

    /// Authored as "template", which C++ keeps for itself.
    engine::TemplateRef objectTemplate;
    engine::Ref<engine::GameObject> at;

    engine::Problem Validate() const;
};

/// Turns the oven into loose pieces, once, when its object is first activated: colliders off, other
/// colliders on, bodies handed to the simulation, pieces created, sounds switched on, in that order.
class OnMicrowaveBroken final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "OnMicrowaveBroken";
    static void Describe(engine::TypeBuilder<OnMicrowaveBroken>& type);

    std::vector<engine::Ref<physics::Collider>> toDisable;
    std::vector<engine::Ref<physics::Collider>> toEnable;
    std::vector<engine::Ref<physics::RigidBody>> toNonKinematic;
    std::vector<engine::Ref<ObjectToInstantiate>> toInstantiate;
    std::vector<engine::Ref<audio::AudioSource>> audioSourceToEnable;

protected:
    void OnFirstFrame() override;
};

}  // namespace game
