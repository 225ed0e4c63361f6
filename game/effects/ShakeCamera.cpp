/*
 * Finds the first live camera shake in the world and starts it at the set strength whenever the
 * component is enabled.
 */
#include "game/effects/ShakeCamera.h"

#include "game/effects/CameraShake.h"
#include "game/effects/EffectChecks.h"
#include "platform/engine/World.h"

namespace game {

void ShakeCamera::Describe(engine::TypeBuilder<ShakeCamera>& type) {
    type.Field("strength", &ShakeCamera::strength).Validation(&ShakeCamera::Validate);
}

engine::Problem ShakeCamera::Validate() const { return checks::Positive(strength, "strength"); }

void ShakeCamera::OnEnable() {
    CameraShake* shake = nullptr;
    GetWorld().ForEachLive<CameraShake>([&shake](CameraShake& found) {
        // Later finds must not replace the first, so a single shake starts however many are live.
        if (shake == nullptr) shake = &found;
    });
    if (shake != nullptr) {
        shake->Shake(strength);
    }
}

}  // namespace game
