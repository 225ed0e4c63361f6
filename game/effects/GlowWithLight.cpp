/*
 * Polls the light each frame and passes changes of its state on to the renderers, with shown_
 * holding the state last applied.
 */
#include "game/effects/GlowWithLight.h"

#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void GlowWithLight::Describe(engine::TypeBuilder<GlowWithLight>& type) {
    type.Field("light", &GlowWithLight::light).Validation(&GlowWithLight::Validate);
}

engine::Problem GlowWithLight::Validate() const { return engine::checks::RequireObject(light, "light"); }

// Applied without comparing, since shown_ starts as true whatever state the renderers are in. An
// empty light reference counts as dark.
void GlowWithLight::OnFirstFrame() { Show(light && light->IsShining()); }

void GlowWithLight::OnFrame() {
    const bool shining = light && light->IsShining();
    if (shining != shown_) {
        Show(shining);
    }
}

void GlowWithLight::Show(bool shown) {
    for (render::MeshRenderer* renderer : Object().GetComponentsInChildren<render::MeshRenderer>(true)) {
        renderer->SetEnabled(shown);
    }
    shown_ = shown;
}

}  // namespace game
