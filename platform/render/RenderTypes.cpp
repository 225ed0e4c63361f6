/*
 * Registers the six component types included here with the global registry in one call. A new
 * rendering component needs its own line in RegisterRenderTypes to be registered along with them.
 */
#include "platform/render/RenderTypes.h"

#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TemplatePreview.h"

namespace render {

void RegisterRenderTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<MeshRenderer>();
    registry.Register<Light>();
    registry.Register<LightRoom>();
    registry.Register<ParticleSystem>();
    registry.Register<Camera>();
    registry.Register<TemplatePreview>();
}

}  // namespace render
