/*
 * Describes a mesh renderer's fields and hands out its first material colour, adding one if the
 * list is empty.
 */
#include "platform/render/MeshRenderer.h"

namespace render {

void MeshRenderer::Describe(engine::TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .ModelNameField("model", &MeshRenderer::model)
        .Field("materialColors", &MeshRenderer::materialColors);
}

engine::Color& MeshRenderer::GetMaterial() {
    if (materialColors.empty()) {
        materialColors.emplace_back();
    }
    // The reference is into the vector, so resizing materialColors can leave it dangling.
    return materialColors.front();
}

}  // namespace render
