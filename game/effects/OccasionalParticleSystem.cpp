/*
 * Two clocks run in turn on physics steps: elapsed_ until the initial wait is over, then
 * elapsedDelay_ towards a randomly drawn delay_. Each burst restarts the second clock and draws
 * again.
 */
#include "game/effects/OccasionalParticleSystem.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"

namespace game {

void OccasionalParticleSystem::Describe(engine::TypeBuilder<OccasionalParticleSystem>& type) {
    type.Field("start", &OccasionalParticleSystem::start)
        .Field("minDelay", &OccasionalParticleSystem::minDelay)
        .Field("maxDelay", &OccasionalParticleSystem::maxDelay)
        .Validation(&OccasionalParticleSystem::Validate);
}

engine::Problem OccasionalParticleSystem::Validate() const {
    return checks::NotBelow(maxDelay, "maxDelay", minDelay, "minDelay");
}

void OccasionalParticleSystem::DrawDelay() {
    delay_ = engine::Service<engine::RandomSource>::Get().Range(minDelay, maxDelay);
}

void OccasionalParticleSystem::OnFirstFrame() {
    DrawDelay();
    particle_ = Object().GetComponent<render::ParticleSystem>();
    if (!particle_) {
        SetEnabled(false);
    }
}

void OccasionalParticleSystem::OnPhysicsStep() {
    constexpr float kStep = engine::FrameTime::kPhysicsStep;
    // The first delay is counted after this wait, not within it: with start 2 and a drawn delay of
    // 1.5, the first burst comes about 3.5 seconds in.
    if (elapsed_ < start) {
        elapsed_ += kStep;
        return;
    }
    elapsedDelay_ += kStep;
    if (elapsedDelay_ >= delay_ && particle_) {
        particle_->Play();
        // Restarts from zero, dropping any overshoot, so gaps are whole numbers of physics steps.
        elapsedDelay_ = 0.0f;
        DrawDelay();
    }
}

}  // namespace game
