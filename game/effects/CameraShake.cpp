/*
 * Moves a camera's view offset along two sine waves whose reach shrinks with the time since the
 * shake began. Shake sets the starting strength and resets the clock, OnFrame advances it, and
 * both draw through Place. A strength_ of 0 means idle, and then the offset is not written.
 */
#include "game/effects/CameraShake.h"

#include <cmath>
#include <numbers>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

// Two unrelated rates across and up, so the view wobbles rather than swings along a line.
constexpr float kAcrossHz = 17.0f;
constexpr float kUpHz = 23.0f;

}  // namespace

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& type) {
    type.Field("duration", &CameraShake::duration)
        .Field("amplitude", &CameraShake::amplitude)
        .Operation("Shake", &CameraShake::Shake)
        .Validation(&CameraShake::Validate);
}

engine::Problem CameraShake::Validate() const {
    engine::Problem amplitudeProblem;
    // Written as a negated test so that NaN is refused too; an amplitude of 0 passes.
    if (!(amplitude >= 0.0f)) {
        amplitudeProblem = "field \"amplitude\": must not be negative, got " + std::to_string(amplitude);
    }
    return checks::First(
        {checks::OnObject<render::Camera>(*this), checks::Positive(duration, "duration"), amplitudeProblem});
}

void CameraShake::Shake(float strength) {
    // Compared with what is left, not with the starting strength. Halfway through a shake of 1,
    // 0.25 is left, so a new 0.3 takes over and a 0.2 is ignored.
    if (!(strength > Strength())) {
        return;
    }
    strength_ = strength;
    elapsed_ = 0.0f;
    Place();
}

float CameraShake::Strength() const {
    if (!(duration > 0.0f) || elapsed_ >= duration) {
        return 0.0f;
    }
    const float left = 1.0f - elapsed_ / duration;
    // Squared, so the shake drops fast at first and eases out to zero.
    return strength_ * left * left;
}

void CameraShake::OnFrame() {
    if (strength_ <= 0.0f) {
        return;
    }
    elapsed_ += GetWorld().Time().deltaTime;
    // Placing comes before the idle check: once the duration is over, Strength is 0 and this call
    // writes the zero offset that leaves the view still.
    Place();
    if (Strength() <= 0.0f) {
        strength_ = 0.0f;
    }
}

void CameraShake::OnDisable() {
    strength_ = 0.0f;
    if (auto* camera = Object().GetComponent<render::Camera>()) {
        camera->SetViewOffset({});
    }
}

void CameraShake::Place() {
    auto* camera = Object().GetComponent<render::Camera>();
    if (camera == nullptr) {
        return;
    }
    const float reach = amplitude * Strength();
    const float turn = 2.0f * std::numbers::pi_v<float> * elapsed_;
    // Across starts at its widest, so the first frame already moves.
    const float across = std::cos(turn * kAcrossHz) * reach;
    const float up = std::sin(turn * kUpHz) * reach;
    // The offset is built along the camera's own right and up, then rotated into world axes.
    camera->SetViewOffset(GetTransform().Rotation() * engine::Vector3{across, up, 0.0f});
}

}  // namespace game
