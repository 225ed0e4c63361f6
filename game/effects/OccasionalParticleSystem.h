#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// Plays the particle system on its object now and then: after waiting start seconds of game time,
/// once every random minDelay to maxDelay seconds, a fresh delay drawn for each burst. Without a
/// particle system it disables itself.
class OccasionalParticleSystem final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "OccasionalParticleSystem";
    static void Describe(engine::TypeBuilder<OccasionalParticleSystem>& type);

    float start = 0.0f;
    float minDelay = 1.0f;
    float maxDelay = 3.0f;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    void DrawDelay();

    engine::Ref<render::ParticleSystem> particle_;
    float elapsed_ = 0.0f;
    float delay_ = 0.0f;
    float elapsedDelay_ = 0.0f;
};

}  // namespace game
