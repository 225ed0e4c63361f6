/*
 * Counts game time up to duration, then turns off both the light and itself.
 */
#include "game/effects/LightDisabler.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"

namespace game {

void LightDisabler::Describe(engine::TypeBuilder<LightDisabler>& type) {
    type.Field("duration", &LightDisabler::duration).Validation(&LightDisabler::Validate);
}

engine::Problem LightDisabler::Validate() const { return checks::OnObject<render::Light>(*this); }

void LightDisabler::OnFrame() {
    elapsed_ += GetWorld().Time().deltaTime;
    if (elapsed_ < duration) {
        return;
    }
    if (auto* light = Object().GetComponent<render::Light>()) {
        light->SetEnabled(false);
    }
    // Stops the counting, but elapsed_ keeps its value: enabled again, the component switches the
    // light off on its next frame.
    SetEnabled(false);
}

}  // namespace game
